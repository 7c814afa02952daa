// The modal session and its pieces, each on its own: what the session tells as a box opens and
// closes, and that every hold a box puts on the program ends with it.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>

#include "ui/platform/messagedialog.h"
#include "ui/platform/modalsession.h"

namespace {

// A window with a text field that has the focus and a button.
class Window : public QWidget {
public:
    Window() {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(edit);
        layout->addWidget(button);
        connect(button, &QPushButton::clicked, [this] { ++clicks; });
        setGeometry(100, 100, 300, 200);
        show();
        activateWindow();
        edit->setFocus();
    }

    QLineEdit *edit = new QLineEdit(this);
    QPushButton *button = new QPushButton(QStringLiteral("Avanti"), this);
    int clicks = 0;
};

// Runs `box`, calls `whileOpen` once it has the keyboard, then closes it by Enter. The box
// outlives its run, as a caller's may.
bool runBox(MessageDialog &box, const std::function<void()> &whileOpen = {}) {
    box.setText(QStringLiteral("Inserire un numero"));
    QTimer::singleShot(0, [&] {
        const bool active = QTest::qWaitFor([&] { return QApplication::activeWindow() == &box; });
        if (active && whileOpen) {
            whileOpen();
        }
        QTest::keyClick(box.windowHandle(), Qt::Key_Return);
    });
    QTimer rescue;
    rescue.setSingleShot(true);
    QObject::connect(&rescue, &QTimer::timeout, [&] { box.done(QDialog::Rejected); });
    rescue.start(30000);
    return ModalSession::run(box);
}

}  // namespace

class ModalSessionTest : public QObject {
    Q_OBJECT
    ModalSession m_session;

private slots:
    void toldAsABoxOpensAndCloses();
    void everyHoldEndsWithTheBox_data();
    void everyHoldEndsWithTheBox();
};

// Catches a listener told of a box that is not yet, or no longer, the open one (the game's
// countdown and its announcements go by these signals), and a refused second box that is told.
void ModalSessionTest::toldAsABoxOpensAndCloses() {
    Window window;
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QStringList told;
    connect(&m_session, &ModalSession::opened, this, [&](MessageDialog *box, QWidget *owner) {
        told << QStringLiteral("opened, owned by the window: %1, open: %2")
                    .arg(owner == &window)
                    .arg(ModalSession::openBox() == box);
    });
    connect(&m_session, &ModalSession::closed, this, [&] {
        told << QStringLiteral("closed, open: %1").arg(ModalSession::openBox() != nullptr);
    });
    const int before = ModalSession::boxesOpened();
    bool secondShown = true;
    MessageDialog box(&window);
    QVERIFY(runBox(box, [&] {
        MessageDialog second(&window);
        secondShown = ModalSession::run(second);
    }));
    disconnect(&m_session, nullptr, this, nullptr);

    QCOMPARE(told, QStringList({QStringLiteral("opened, owned by the window: 1, open: 1"),
                                QStringLiteral("closed, open: 0")}));
    QVERIFY(!secondShown);
    QCOMPARE(ModalSession::boxesOpened(), before + 1);
}

enum class Hold { Input, Press, Window, Focus };

// Catches a piece of the session that does not let go as the box closes: the window behind it
// would stay deaf, its button stuck or its size fixed; or that keeps the keyboard from it.
void ModalSessionTest::everyHoldEndsWithTheBox_data() {
    QTest::addColumn<Hold>("hold");
    QTest::newRow("keys and clicks") << Hold::Input;
    QTest::newRow("a press under way") << Hold::Press;
    QTest::newRow("the window's size") << Hold::Window;
    QTest::newRow("the keyboard") << Hold::Focus;
}

void ModalSessionTest::everyHoldEndsWithTheBox() {
    QFETCH(Hold, hold);
    Window window;
    QVERIFY(QTest::qWaitForWindowActive(&window));
    if (hold == Hold::Press) {
        // Held down as the box opens, released while it is open.
        QTest::mousePress(window.button, Qt::LeftButton);
        QVERIFY(window.button->isDown());
    }
    MessageDialog box(&window);
    QVERIFY(runBox(box, [&] {
        if (hold == Hold::Press) {
            QTest::mouseRelease(window.button, Qt::LeftButton);
        }
    }));
    QTRY_COMPARE(QApplication::activeWindow(), &window);

    switch (hold) {
        case Hold::Input:
            QTest::keyClicks(window.edit, QStringLiteral("12"));
            QCOMPARE(window.edit->text(), QStringLiteral("12"));
            QTest::mouseClick(window.button, Qt::LeftButton);
            QCOMPARE(window.clicks, 1);
            break;
        case Hold::Press:
            QVERIFY(!window.button->isDown());
            QCOMPARE(window.clicks, 0);
            QTest::mouseClick(window.button, Qt::LeftButton);
            QCOMPARE(window.clicks, 1);
            break;
        case Hold::Window: {
            const QRect changed(140, 120, 420, 260);
            window.setGeometry(changed);
            QTest::qWait(50);
            QCOMPARE(window.geometry(), changed);
            // The layout follows the window again.
            QTRY_COMPARE(window.edit->width(),
                         changed.width() - 2 * window.layout()->contentsMargins().left());
            break;
        }
        case Hold::Focus:
            // Typed as the keyboard sends it: to the window that has the focus.
            QTest::keyClick(QGuiApplication::focusWindow(), '7');
            QCOMPARE(window.edit->text(), QStringLiteral("7"));
            break;
    }
}

QTEST_MAIN(ModalSessionTest)
#include "modalsessiontest.moc"
