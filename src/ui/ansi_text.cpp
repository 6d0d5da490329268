#include "ui/ansi_text.h"

#include <QStringDecoder>
#include <array>

namespace zorp::ui {

namespace {

// Windows-1252 from 0x80 to 0x9F; the five bytes it leaves undefined show as U+FFFD.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

QString FromWindows1252(const std::string &bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text.append(byte >= 0x80 && byte <= 0x9F ? QChar(kWindows1252High[byte - 0x80])
                                                 : QChar(byte));
    }
    return text;
}

} // namespace

QString FromAnsi(const std::string &bytes) {
    // Stateless: a cut sequence at the end is an error too. A leading byte order mark is part
    // of the text.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return utf8.hasError() ? FromWindows1252(bytes) : text;
}

QString FromAnsiPath(const std::string &path) {
    QString shown;
    std::size_t start = 0;
    for (;;) {
        const std::size_t stop = path.find_first_of("/\\", start);
        shown += FromAnsi(path.substr(start, stop - start));
        if (stop == std::string::npos) {
            return shown;
        }
        shown += QChar(path[stop]);
        start = stop + 1;
    }
}

} // namespace zorp::ui
