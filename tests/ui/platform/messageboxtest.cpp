#include <functional>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

#include "ui/platform/messagebox.h"
#include "ui/platform/messagedialog.h"
#include "ui/platform/modalsession.h"

namespace {

// How the player tries to reach the window behind a box.
enum class Input { Keys, Click, WindowClick, Wheel };

// What the player or the desktop does to the main window while a box is open.
enum class Change { MoveFiveTimes, UnMaximize, Maximize, Minimize, ShowAgain };

// What the player sees of an open box.
struct BoxView {
    QString caption;
    QStringList lines;
    Qt::Alignment alignment;
    QFont font;
    QRect textRect;
    int iconCount = 0;
    QStringList buttons;
    QRect buttonRect;
    QRect clientRect;
    QRect frame;
    QScreen *screen = nullptr;
};

BoxView viewOf(const QDialog *box) {
    BoxView view;
    view.caption = box->windowTitle();
    view.clientRect = box->rect();
    view.frame = box->frameGeometry();
    view.screen = box->screen();
    for (const QLabel *label : box->findChildren<QLabel *>()) {
        if (!label->isVisible()) {
            continue;
        }
        if (!label->pixmap().isNull()) {
            ++view.iconCount;
        }
        if (!label->text().isEmpty()) {
            view.lines = label->text().split(QLatin1Char('\n'));
            view.alignment = label->alignment();
            view.font = label->font();
            view.textRect = label->geometry();
        }
    }
    for (const QAbstractButton *button : box->findChildren<QAbstractButton *>()) {
        if (button->isVisible()) {
            view.buttons << button->text();
            view.buttonRect = button->geometry();
        }
    }
    return view;
}

// A main window with a text field that has the focus, on the screen given by its position.
class MainWindow : public QWidget {
public:
    explicit MainWindow(const QPoint &position) {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(m_edit);
        layout->addWidget(m_button);
        connect(m_button, &QPushButton::clicked, [this] { ++clicks; });
        setGeometry(QRect(position, QSize(300, 200)));
        show();
        activateWindow();
        m_edit->setFocus();
    }

    QLineEdit *edit() const { return m_edit; }
    QPushButton *button() const { return m_button; }
    int clicks = 0;
    int closeRequests = 0;

protected:
    void closeEvent(QCloseEvent *event) override {
        ++closeRequests;
        event->ignore();
    }

private:
    QLineEdit *m_edit = new QLineEdit(this);
    QPushButton *m_button = new QPushButton(QStringLiteral("Avanti"), this);
};

// The screen of the last box's window as the box was shown.
class ScreenAtShow : public QObject {
public:
    ScreenAtShow() { qApp->installEventFilter(this); }
    QScreen *screen = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (const auto *box = qobject_cast<QDialog *>(watched);
            box != nullptr && event->type() == QEvent::Show && box->windowHandle() != nullptr) {
            screen = box->windowHandle()->screen();
        }
        return false;
    }
};

// The box that is open in front, if any.
QDialog *openBox() {
    auto *box = qobject_cast<QDialog *>(QApplication::activeWindow());
    return box != nullptr && box->isVisible() ? box : nullptr;
}

void press(QDialog *box, Qt::Key key) {
    QTest::keyClick(box->windowHandle(), key);
}

}  // namespace

Q_DECLARE_METATYPE(Input)
Q_DECLARE_METATYPE(Change)

class MessageBoxTest : public QObject {
    Q_OBJECT
    // The program's message boxes, set up as at start-up.
    ModalSession m_modalSession;

private slots:
    void initTestCase();
    void looks_data();
    void looks();
    void fitsAndCentresOnTheScreenOfTheMainWindow_data();
    void fitsAndCentresOnTheScreenOfTheMainWindow();
    void closes_data();
    void closes();
    void theMainWindowTakesNoInputWhileTheBoxIsOpen_data();
    void theMainWindowTakesNoInputWhileTheBoxIsOpen();
    void bringingTheWindowForwardBringsTheBoxForward();
    void theWindowUnderABox_data();
    void theWindowUnderABox();
    void theMainWindowStillReceivesItsCloseRequest();
    void theBoxBelongsToTheMainWindow();
    void aRunningTimerKeepsTicking();
    void errorBox();
    void errorBoxText_data();
    void errorBoxText();

private:
    // Runs show(), which opens a box; hands the box to inspect() once it is the active window
    // and its button has the focus; returns once show() has returned. A box still open
    // after a long while is closed, so that a box that ignores its keys fails the test instead
    // of hanging it.
    void whileOpen(const std::function<void()> &show,
                   const std::function<void(QDialog *)> &inspect);
};

void MessageBoxTest::initTestCase() {
    QCOMPARE(QGuiApplication::screens().size(), 2);
}

void MessageBoxTest::whileOpen(const std::function<void()> &show,
                               const std::function<void(QDialog *)> &inspect) {
    bool inspected = false;
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(openBox());
        auto *box = openBox();
        QTRY_VERIFY(QApplication::focusWidget() && box->isAncestorOf(QApplication::focusWidget()));
        inspected = true;
        inspect(box);
    });
    bool stuck = false;
    QTimer rescue;
    rescue.setSingleShot(true);
    connect(&rescue, &QTimer::timeout, [&] {
        if (auto *box = openBox()) {
            stuck = true;
            box->done(QDialog::Rejected);
        }
    });
    rescue.start(30000);

    show();

    QVERIFY(inspected);
    QVERIFY2(!stuck, "the box did not close");
    QVERIFY(!openBox());
}

void MessageBoxTest::looks_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("one line") << "Enter a number" << QStringList{"Enter a number"};
    QTest::newRow("carriage return") << "Risposte giuste: 3\rRisposte sbagliate: 1"
                                     << QStringList{"Risposte giuste: 3", "Risposte sbagliate: 1"};
    QTest::newRow("two carriage returns")
        << "Sbagliato!\r\r7 x 3 = 21" << QStringList{"Sbagliato!", "", "7 x 3 = 21"};
    QTest::newRow("carriage return and line feed")
        << "Tempo scaduto\r\nRisposte giuste: 0"
        << QStringList{"Tempo scaduto", "Risposte giuste: 0"};
}

// Catches a box with the wrong caption, an icon, extra buttons, or a carriage return shown as
// a glyph instead of a new line.
void MessageBoxTest::looks() {
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    MainWindow window({100, 100});
    QVERIFY(QTest::qWaitForWindowActive(&window));

    BoxView view;
    whileOpen([&] { showMessageBox(&window, text); },
              [&](QDialog *box) {
                  view = viewOf(box);
                  press(box, Qt::Key_Return);
              });

    QCOMPARE(view.caption, QStringLiteral("Calcolampo"));
    QCOMPARE(view.lines, lines);
    const QFontMetrics metrics(view.font);
    QVERIFY(view.textRect.height() >= lines.size() * metrics.height());
    QVERIFY(view.textRect.height() < (lines.size() + 1) * metrics.height());
    QVERIFY(view.alignment & Qt::AlignLeft);
    QCOMPARE(view.font, QApplication::font("QMessageBox"));
    QCOMPARE(view.iconCount, 0);
    QCOMPARE(view.buttons, QStringList{"OK"});
    QVERIFY(view.buttonRect.top() >= view.textRect.bottom());
    QVERIFY(qAbs(view.buttonRect.center().x() - view.clientRect.center().x()) <= 1);
}

void MessageBoxTest::fitsAndCentresOnTheScreenOfTheMainWindow_data() {
    QTest::addColumn<QPoint>("windowPosition");
    QTest::addColumn<QString>("screenName");

    QTest::newRow("left screen") << QPoint(100, 100) << "left";
    QTest::newRow("right screen") << QPoint(1500, 600) << "right";
}

// Catches a box placed on the wrong monitor, or shown on one and moved to the other, or a long
// text that runs across the whole screen.
void MessageBoxTest::fitsAndCentresOnTheScreenOfTheMainWindow() {
    QFETCH(QPoint, windowPosition);
    QFETCH(QString, screenName);
    MainWindow window(windowPosition);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.screen()->name(), screenName);
    const QString text = QStringLiteral("parola ").repeated(80).trimmed();
    const ScreenAtShow shown;

    BoxView view;
    whileOpen([&] { showMessageBox(&window, text); },
              [&](QDialog *box) {
                  view = viewOf(box);
                  press(box, Qt::Key_Return);
              });

    const QRect screen = window.screen()->geometry();
    const int halfWidth = screen.width() / 2;
    const QFontMetrics metrics(view.font);
    QVERIFY2(view.textRect.width() <= halfWidth,
             qPrintable(QString::number(view.textRect.width())));
    QVERIFY(view.textRect.width() >
            halfWidth - metrics.horizontalAdvance(QStringLiteral("parola ")));
    QVERIFY(view.textRect.height() >= 3 * metrics.height());
    QCOMPARE(shown.screen, window.screen());
    QCOMPARE(view.screen, window.screen());
    QVERIFY2(
        (view.frame.center() - window.screen()->availableGeometry().center()).manhattanLength() <=
            2,
        qPrintable(QStringLiteral("box at %1, %2").arg(view.frame.x()).arg(view.frame.y())));
}

void MessageBoxTest::closes_data() {
    QTest::addColumn<int>("key");

    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("close button") << 0;
}

// Catches a box that only its button can close.
void MessageBoxTest::closes() {
    QFETCH(int, key);
    MainWindow window({100, 100});
    QVERIFY(QTest::qWaitForWindowActive(&window));

    whileOpen([&] { showMessageBox(&window, QStringLiteral("Enter a number")); },
              [&](QDialog *box) {
                  if (key != 0) {
                      press(box, Qt::Key(key));
                  } else {
                      box->windowHandle()->close();
                  }
              });
}

// Catches a box that lets typing or clicking reach the game behind it.
void MessageBoxTest::theMainWindowTakesNoInputWhileTheBoxIsOpen_data() {
    QTest::addColumn<Input>("input");
    QTest::newRow("keys") << Input::Keys;
    QTest::newRow("click") << Input::Click;
    QTest::newRow("click through the window") << Input::WindowClick;
    QTest::newRow("wheel") << Input::Wheel;
}

void MessageBoxTest::theMainWindowTakesNoInputWhileTheBoxIsOpen() {
    QFETCH(Input, input);
    MainWindow window({100, 100});
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), window.edit());
    window.edit()->setText(QStringLiteral("5"));

    bool boxStillActive = false;
    whileOpen([&] { showMessageBox(&window, QStringLiteral("Enter a number")); },
              [&](QDialog *box) {
                  switch (input) {
                      case Input::Keys:
                          QTest::keyClick(window.windowHandle(), '1');
                          QTest::keyClick(window.windowHandle(), Qt::Key_Return);
                          break;
                      case Input::Click:
                          QTest::mouseClick(window.button(), Qt::LeftButton);
                          QTest::mouseClick(window.edit(), Qt::LeftButton);
                          break;
                      case Input::WindowClick:
                          // As the window system delivers it: Qt gives a clicked widget the focus
                          // before any event filter of the application sees the click.
                          QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                                            window.button()->geometry().center());
                          break;
                      case Input::Wheel: {
                          const QPointF at = window.edit()->rect().center();
                          QWheelEvent wheel(at, window.edit()->mapToGlobal(at), QPoint(),
                                            QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                                            Qt::NoScrollPhase, false);
                          QCoreApplication::sendEvent(window.edit(), &wheel);
                          break;
                      }
                  }
                  boxStillActive = QApplication::activeWindow() == box;
                  press(box, Qt::Key_Return);
              });

    QVERIFY(boxStillActive);
    QCOMPARE(window.edit()->text(), QStringLiteral("5"));
    QCOMPARE(window.clicks, 0);
    QTRY_COMPARE(QApplication::focusWidget(), window.edit());
}

// Catches a box that falls behind its window when the player brings the window forward.
void MessageBoxTest::bringingTheWindowForwardBringsTheBoxForward() {
    MainWindow window({100, 100});
    QVERIFY(QTest::qWaitForWindowActive(&window));

    bool boxCameBack = false;
    whileOpen([&] { showMessageBox(&window, QStringLiteral("Enter a number")); },
              [&](QDialog *box) {
                  window.activateWindow();
                  boxCameBack = QTest::qWaitFor(
                      [&] { return QApplication::activeWindow() == box && box->isVisible(); });
                  press(box, Qt::Key_Return);
              });

    QVERIFY(boxCameBack);
}

// Catches a box that lets the player move, resize, maximize or un-maximize the window behind it,
// also after a few times, or that minimizes the window or shows it again against the desktop.
void MessageBoxTest::theWindowUnderABox_data() {
    QTest::addColumn<Qt::WindowStates>("atOpening");
    QTest::addColumn<Change>("change");
    QTest::addColumn<Qt::WindowStates>("afterwards");

    QTest::newRow("moved five times by the player")
        << Qt::WindowStates() << Change::MoveFiveTimes << Qt::WindowStates();
    QTest::newRow("un-maximized by the player")
        << Qt::WindowStates(Qt::WindowMaximized) << Change::UnMaximize
        << Qt::WindowStates(Qt::WindowMaximized);
    QTest::newRow("maximized by the player")
        << Qt::WindowStates() << Change::Maximize << Qt::WindowStates();
    QTest::newRow("minimized by the desktop")
        << Qt::WindowStates() << Change::Minimize << Qt::WindowStates(Qt::WindowMinimized);
    QTest::newRow("shown again by the desktop")
        << Qt::WindowStates(Qt::WindowMinimized) << Change::ShowAgain << Qt::WindowStates();
}

void MessageBoxTest::theWindowUnderABox() {
    QFETCH(Qt::WindowStates, atOpening);
    QFETCH(Change, change);
    QFETCH(Qt::WindowStates, afterwards);
    MainWindow window({100, 100});
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QRect normalPlace = window.geometry();
    window.setWindowState(atOpening);
    QTRY_COMPARE(window.windowState(), atOpening);

    QStringList notUndone;
    whileOpen(
        [&] { showMessageBox(&window, QStringLiteral("Tempo scaduto")); },
        [&](QDialog *box) {
            switch (change) {
                case Change::MoveFiveTimes:
                    for (int move = 1; move <= 5; ++move) {
                        window.setGeometry(QRect(10 * move, 10, 500, 400));
                        if (!QTest::qWaitFor([&] { return window.geometry() == normalPlace; })) {
                            notUndone << QStringLiteral("move %1").arg(move);
                        }
                    }
                    break;
                case Change::UnMaximize:
                case Change::ShowAgain:
                    window.setWindowState(Qt::WindowNoState);
                    break;
                case Change::Maximize:
                    window.setWindowState(Qt::WindowMaximized);
                    break;
                case Change::Minimize:
                    window.setWindowState(Qt::WindowMinimized);
                    break;
            }
            if (!QTest::qWaitFor([&] { return window.windowState() == afterwards; })) {
                notUndone << QStringLiteral("the state under the box");
            }
            press(box, Qt::Key_Return);
        });

    QCOMPARE(notUndone, QStringList());
    QCOMPARE(window.windowState(), afterwards);
    if (afterwards == Qt::WindowNoState) {
        QCOMPARE(window.geometry(), normalPlace);
    }
}

// Catches a box that keeps the window system's request to close the main window from reaching
// it, so that the program cannot be ended while a box is open.
void MessageBoxTest::theMainWindowStillReceivesItsCloseRequest() {
    MainWindow window({100, 100});
    QVERIFY(QTest::qWaitForWindowActive(&window));

    whileOpen([&] { showMessageBox(&window, QStringLiteral("Tempo scaduto")); },
              [&](QDialog *box) {
                  // As the window manager's close button or the compositor's would.
                  window.windowHandle()->close();
                  press(box, Qt::Key_Return);
              });

    QCOMPARE(window.closeRequests, 1);
}

// Catches a box that is a window of its own rather than one that belongs to the main window, which
// a window manager would let fall behind it or show apart in the taskbar.
void MessageBoxTest::theBoxBelongsToTheMainWindow() {
    MainWindow window({100, 100});
    QVERIFY(QTest::qWaitForWindowActive(&window));

    const QWindow *transientParent = nullptr;
    whileOpen([&] { showMessageBox(&window, QStringLiteral("Enter a number")); },
              [&](QDialog *box) {
                  transientParent = box->windowHandle()->transientParent();
                  press(box, Qt::Key_Return);
              });

    QCOMPARE(transientParent, window.windowHandle());
}

// Catches a box whose event loop holds back the timers of the program.
void MessageBoxTest::aRunningTimerKeepsTicking() {
    MainWindow window({100, 100});
    QVERIFY(QTest::qWaitForWindowActive(&window));
    int ticks = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(10);

    int ticksWhileOpen = 0;
    whileOpen([&] { showMessageBox(&window, QStringLiteral("Tempo scaduto")); },
              [&](QDialog *box) {
                  const int atOpen = ticks;
                  QTRY_VERIFY(ticks >= atOpen + 3);
                  ticksWhileOpen = ticks - atOpen;
                  press(box, Qt::Key_Return);
              });

    QVERIFY(ticksWhileOpen >= 3);
}

// Catches an error box without its stop icon or with the text left unfinished.
void MessageBoxTest::errorBox() {
    MainWindow window({100, 100});
    QVERIFY(QTest::qWaitForWindowActive(&window));

    BoxView view;
    whileOpen([&] { showErrorBox(&window, QStringLiteral("Not enough timers available")); },
              [&](QDialog *box) {
                  view = viewOf(box);
                  press(box, Qt::Key_Escape);
              });

    QCOMPARE(view.caption, QStringLiteral("Calcolampo"));
    QCOMPARE(view.lines, QStringList{"Not enough timers available."});
    QCOMPARE(view.iconCount, 1);
    QCOMPARE(view.buttons, QStringList{"OK"});
}

void MessageBoxTest::errorBoxText_data() {
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("shown");

    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("letter") << "Not enough timers available"
                            << "Not enough timers available.";
    QTest::newRow("full stop") << "Timer failed."
                               << "Timer failed.";
    QTest::newRow("digit") << "Error 5"
                           << "Error 5.";
    QTest::newRow("slash, just after the stop") << "a/"
                                                << "a/.";
    QTest::newRow("hyphen, just before the stop") << "a-"
                                                  << "a-";
    QTest::newRow("closing parenthesis") << "Errore (timer)"
                                         << "Errore (timer)";
    QTest::newRow("exclamation mark") << "Errore!"
                                      << "Errore!";
    QTest::newRow("question mark") << "Errore?"
                                   << "Errore?.";
    QTest::newRow("blank") << "Errore "
                           << "Errore ";
    QTest::newRow("accented letter") << QStringLiteral("Perché") << QStringLiteral("Perché.");
}

void MessageBoxTest::errorBoxText() {
    QFETCH(QString, error);
    QFETCH(QString, shown);
    QCOMPARE(::errorBoxText(error), shown);
}

// Two monitors side by side, so that a box can be checked against the screen of its window.
int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TWO_SCREENS_JSON);
    QApplication app(argc, argv);
    MessageBoxTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "messageboxtest.moc"
