#include "ui/name_text.h"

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

QString NameFromFile(const std::string &bytes) {
    // Stateless: a cut sequence at the end is an error too. A leading byte order mark is part
    // of the name.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    if (utf8.hasError()) {
        text = FromWindows1252(bytes);
    }
    return WithoutControls(text);
}

QString WithoutControls(const QString &text) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() != QChar::Other_Control) {
            kept.append(c);
        }
    }
    return kept;
}

} // namespace zorp::ui
