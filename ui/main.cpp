#include <QApplication>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

#include "ui/application.h"
#include "ui/controls/classiclook.h"
#include "ui/platform/canberraalertplayer.h"
#include "ui/platform/windowmanager.h"
#include "ui/tform1.h"

namespace {

bool displayAvailable() {
    const auto set = [](const char *name) {
        const char *value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char *argv[]) {
    if (!displayAvailable()) {
        std::fputs("calcolampo: no display to show the window on (DISPLAY is not set)\n", stderr);
        return 1;
    }
    prepareApplication();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("calcolampo"));
    QApplication::setApplicationDisplayName(QStringLiteral("Calcolampo"));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.calcolampo.Calcolampo"));
    ClassicLook::apply();

    CanberraAlertPlayer alerts;
    TForm1 Form1(alerts);
    Form1.showMaximized();
    if (!windowManagerRunning()) {
        // On a bare X server nobody maximizes the window or hands it the focus.
        Form1.setGeometry(Form1.screen()->availableGeometry());
        Form1.activateWindow();
    }
    return QApplication::exec();
}
