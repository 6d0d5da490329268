/*
 * Serialises a skin by appending each part to one byte vector, with no separators, so the order of
 * the calls in SkinBytes is the file format.
 */
#include "skin_bytes.h"

#include <stdexcept>

namespace zorp::tools {

namespace {

void PutText(std::vector<std::uint8_t> &out, const std::string &text) {
    if (text.size() > 155)
        throw std::length_error("a skin's text holds at most 155 bytes: " + text);
    // The 155-byte limit keeps this within one byte, as 100 + 155 = 255. "Meadow" is stored as 106
    // and then its six letters.
    out.push_back(static_cast<std::uint8_t>(100 + text.size()));
    for (char c : text)
        out.push_back(static_cast<std::uint8_t>(c));
}

void PutColour(std::vector<std::uint8_t> &out, Rgb colour) {
    out.push_back(colour.r);
    out.push_back(colour.g);
    out.push_back(colour.b);
}

} // namespace

std::vector<std::uint8_t> SkinBytes(const std::string &title,
                                    const std::array<std::string, 4> &pictureNames, Rgb background,
                                    Rgb font) {
    std::vector<std::uint8_t> bytes;
    PutText(bytes, title);
    for (const std::string &name : pictureNames)
        PutText(bytes, name);
    PutColour(bytes, background);
    PutColour(bytes, font);
    return bytes;
}

} // namespace zorp::tools
