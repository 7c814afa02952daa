#pragma once

#include <QString>

#include "config.h"

// The program's title, the caption of every message box. It is not given to Qt as the
// application's display name: Qt would append that to the caption of every window.
inline QString applicationTitle() {
    return QString::fromLatin1(config::DisplayName);
}
