#include <QApplication>
#include <cstdio>

#include "ui/application.h"
#include "ui/platform/canberraalertplayer.h"
#include "ui/platform/modalsession.h"
#include "ui/platform/windowsystem.h"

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
    const std::unique_ptr<QWidget> window = startGameWindow(alerts);
    return QApplication::exec();
}
