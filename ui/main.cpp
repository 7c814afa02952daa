#include <QApplication>
#include <QScreen>
#include <cstdio>

#include "ui/application.h"
#include "ui/platform/canberraalertplayer.h"
#include "ui/platform/modalsession.h"
#include "ui/platform/windowmanager.h"
#include "ui/platform/windowsystem.h"
#include "ui/tform1.h"

int main(int argc, char *argv[]) {
    if (const auto problem = chooseWindowSystem()) {
        std::fputs(problem->c_str(), stderr);
        return 1;
    }
    prepareApplication();
    QApplication app(argc, argv);
    configureApplication();
    // Before the first window: from now on a message box holds the program's input.
    ModalSession modalSession;

    CanberraAlertPlayer alerts;
    TForm1 Form1(alerts);
    const bool managed = windowManagerRunning();
    if (!managed) {
        // On a bare X server nobody maximizes the window: it takes the screen's size before it is
        // shown, so that it is laid out and drawn once, at that size.
        Form1.setGeometry(Form1.screen()->availableGeometry());
    }
    showFirstMaximized(Form1);
    if (!managed) {
        // Nor does anybody hand it the focus.
        Form1.activateWindow();
    }
    return QApplication::exec();
}
