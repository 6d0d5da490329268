/*
 * Checks and cleans text bound for a settings line. Names go through a strict UTF-8 decoder first;
 * one ill-formed sequence rejects the whole decoding, and the name is then filtered again from its
 * first byte as Windows-1252. Either way the kept bytes are copied unchanged, so the result stays
 * in the encoding it came in.
 */
#include "store/setting_values.h"

#include "store/code_page_1252.h"
#include "store/name_characters.h"
#include "store/settings_file.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace zorp {

namespace {

bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}

// The length of the well-formed UTF-8 sequence at the start of `bytes`, with its code
// point; nothing for an ill-formed one (overlong, a surrogate, past U+10FFFF, cut short).
std::optional<std::size_t> SequenceAt(std::string_view bytes, char32_t &codePoint) {
    // Needs at least one byte; PrintableUtf8 calls this only while text is left.
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t lowest = 0;
    // 0xC0 and 0xC1 could only begin overlong forms, so two-byte leads start at 0xC2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, lowest = 0x80, codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, lowest = 0x800, codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, lowest = 0x10000, codePoint = lead & 0x07;
    } else {
        return std::nullopt;
    }
    if (bytes.size() < length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(bytes[i]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        // E2 80 AE goes 0x2, 0x80, 0x202E: an override, which the name then drops.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // The lead byte alone does not rule these out: E0 80 AF decodes to 0x2F, below 0x800.
    if (codePoint < lowest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return std::nullopt;
    return length;
}

// The UTF-8 name without the code points a name drops; nothing when it is not UTF-8.
std::optional<std::string> PrintableUtf8(std::string_view name) {
    std::string kept;
    while (!name.empty()) {
        char32_t codePoint = 0;
        const std::optional<std::size_t> length = SequenceAt(name, codePoint);
        if (!length)
            return std::nullopt;
        if (!NameDrops(codePoint))
            kept.append(name.substr(0, *length));
        name.remove_prefix(*length);
    }
    return kept;
}

} // namespace

bool FitsOnOneLine(std::string_view key, std::string_view value) {
    // A sum of exactly kLongestSettingLine fits, since the reader does not count the line end.
    return std::none_of(value.begin(), value.end(), IsLineBreak) &&
           key.size() + value.size() <= kLongestSettingLine;
}

std::string OneLine(std::string_view value) {
    std::string line;
    std::remove_copy_if(value.begin(), value.end(), std::back_inserter(line), IsLineBreak);
    return line;
}

std::string PrintableName(std::string_view name) {
    if (std::optional<std::string> utf8 = PrintableUtf8(name))
        return *utf8;
    std::string kept;
    std::copy_if(name.begin(), name.end(), std::back_inserter(kept), [](char c) {
        // A byte the page leaves undefined comes back as U+FFFD, which is not dropped, so it
        // stays.
        return !NameDrops(FromCodePage1252(static_cast<unsigned char>(c)));
    });
    return kept;
}

} // namespace zorp
