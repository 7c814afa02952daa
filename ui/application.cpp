#include "ui/application.h"

#include <QApplication>

#include "config.h"
#include "ui/accessibility/accessibleinterfaces.h"
#include "ui/look/classicstyle.h"

void prepareApplication() {
    // A desktop scale of 125 % or 175 % would give a fractional device pixel ratio, at which the
    // style's one-pixel lines (radio circles, focus frames) fall between device pixels. Rounded,
    // the ratio stays whole and Qt reports the rest as the screen's resolution, which the window
    // applies to its own fonts and layout once: at 125 % the ratio is 1 at 120 dpi, at 150 % it is
    // 2 at 72 dpi.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

void configureApplication() {
    // No display name: Qt would append it to the caption of every window.
    QApplication::setApplicationName(QString::fromLatin1(config::Name));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(config::ApplicationId));
    ClassicStyle::apply();
    installAccessibleInterfaces();
}
