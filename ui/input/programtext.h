#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "runtime/cp1252.h"

// The program keeps its texts in Windows-1252; Qt shows Unicode.
inline QString fromProgramText(std::string_view cp1252Text) {
    return QString::fromStdString(runtime::cp1252::toUtf8(cp1252Text));
}

inline std::string toProgramText(const QString &text) {
    return runtime::cp1252::fromUtf8(text.toStdString());
}
