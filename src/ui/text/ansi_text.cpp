// 8-bit text from the game's files turned into Unicode.

#include "ui/text/ansi_text.h"

#include "store/code_page_1252.h"

#include <QStringDecoder>

namespace zorp::ui {

namespace {

QString FromWindows1252(const std::string &bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char c : bytes) {
        text.append(QChar::fromUcs4(FromCodePage1252(static_cast<unsigned char>(c))));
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
