// The file system's local 8-bit text to and from Unicode.

#pragma once

#include <QString>
#include <string>

namespace zorp::ui {

// The rules and the files keep text in the system's local 8-bit encoding; widgets in Unicode.
inline std::string Local(const QString &text) {
    return text.toLocal8Bit().toStdString();
}

inline QString FromLocal(const std::string &text) {
    return QString::fromLocal8Bit(text);
}

} // namespace zorp::ui
