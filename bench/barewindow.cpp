// The floor the game's start-up is measured against: a plain Qt Widgets window of sixteen ordinary
// widgets with short texts, in Qt's own style, palette and font, that fills the same screen area
// as the game's window and is activated the same way. It links nothing of the game.
//
// The middle of the window is left empty, so that the screen's centre shows the window's own
// background colour once the first frame is there.
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

namespace {

// Whether an EWMH window manager announces itself on the X server's root window; on another
// platform the window system places and activates windows itself.
bool windowManagerRunning() {
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) {
        return true;
    }
    xcb_connection_t *connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const char name[] = "_NET_SUPPORTING_WM_CHECK";
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name),
                              nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE) {
        return false;
    }
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> check(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1),
            nullptr),
        &std::free);
    return check && xcb_get_property_value_length(check.get()) >= 4;
}

}  // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Esercizi"));
    auto *column = new QVBoxLayout(&window);
    column->addWidget(new QLabel(QStringLiteral("Quante operazioni?"), &window));

    auto *operations = new QGroupBox(QStringLiteral("Operazione"), &window);
    auto *choices = new QVBoxLayout(operations);
    QRadioButton *first = nullptr;
    for (const char *text : {"Addizione", "Sottrazione", "Moltiplicazione", "Divisione"}) {
        auto *choice = new QRadioButton(QString::fromLatin1(text), operations);
        choices->addWidget(choice);
        if (first == nullptr) {
            first = choice;
        }
    }
    first->setChecked(true);
    column->addWidget(operations);
    column->addStretch();

    auto *fields = new QGridLayout;
    const char *const rows[][2] = {{"Minimo", "0"},
                                   {"Massimo", "12"},
                                   {"Domanda", "3 + 4"},
                                   {"Risposta", ""},
                                   {"Tempo", "60"}};
    for (int row = 0; row < int(std::size(rows)); ++row) {
        fields->addWidget(new QLabel(QString::fromLatin1(rows[row][0]), &window), row, 0);
        fields->addWidget(new QLineEdit(QString::fromLatin1(rows[row][1]), &window), row, 1);
    }
    column->addLayout(fields);

    // A radio button rather than a line edit holds the focus, so that no blinking caret repaints
    // the window after its first frame.
    first->setFocus();

    window.showMaximized();
    if (!windowManagerRunning()) {
        window.setGeometry(window.screen()->availableGeometry());
        window.activateWindow();
    }
    return QApplication::exec();
}
