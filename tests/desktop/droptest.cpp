#include <QDrag>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QProcess>
#include <QTest>

#include "ui/controls/classiclook.h"
#include "ui/controls/editbox.h"
#include "ui/controls/spinedit.h"
#include "ui/platform/modalsession.h"
#include "ui/platform/silentalertplayer.h"
#include "ui/tform1.h"

namespace {

// A window that starts dragging a text when pressed, like a text selected in another program.
class DragSource : public QWidget {
public:
    explicit DragSource(QString text) : m_text(std::move(text)) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        setGeometry(900, 20, 120, 60);
    }

protected:
    void mousePressEvent(QMouseEvent *) override {
        auto *drag = new QDrag(this);
        auto *data = new QMimeData;
        data->setText(m_text);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction | Qt::MoveAction);
    }

private:
    QString m_text;
};

// Presses the mouse on from, moves it to to and releases it there, as the X server's pointer.
bool dragWithThePointer(const QPoint &from, const QPoint &to) {
    const auto at = [](const QPoint &p) {
        return QStringList{QString::number(p.x()), QString::number(p.y())};
    };
    QStringList steps = QStringList{"mousemove"} + at(from + QPoint(1, 1));
    steps << "mousemove" << at(from) << "mousedown"
          << "1"
          << "sleep"
          << "0.3";
    steps << "mousemove" << at((from + to) / 2) << "sleep"
          << "0.2";
    steps << "mousemove" << at(to + QPoint(1, 0)) << "sleep"
          << "0.2";
    steps << "mousemove" << at(to) << "sleep"
          << "0.3"
          << "mouseup"
          << "1";
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), steps);
    return QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 15000) &&
           xdotool.exitCode() == 0;
}

}  // namespace

// On a real X server, where Qt delivers a drag and drop between its own windows as the window
// system reports the pointer.
class DropTest : public QObject {
    Q_OBJECT
    // The program's message boxes, set up as at start-up.
    ModalSession m_modalSession;

private slots:
    void initTestCase() { ClassicLook::apply(); }
    void boxesTakeNoDroppedText_data();
    void boxesTakeNoDroppedText();
};

void DropTest::boxesTakeNoDroppedText_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("takesDrops");
    // Shows that the drag reaches a box at all: a plain line edit takes the text.
    QTest::newRow("a plain line edit, for comparison") << ""
                                                       << "7x" << true;
    QTest::newRow("answer box before a game") << "AnsEdt"
                                              << "7x" << false;
    QTest::newRow("the Massimo box without the focus") << "HighEdt"
                                                       << "500" << false;
}

void DropTest::boxesTakeNoDroppedText() {
    // Catches dropped text that passes by the character filters and by the rules applied
    // when a range box is left.
    QFETCH(QString, target);
    QFETCH(QString, text);
    SilentAlertPlayer alerts;
    TForm1 form(alerts);
    form.move(0, 0);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QLineEdit plain;
    plain.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    plain.setGeometry(900, 200, 200, 40);
    plain.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plain));
    DragSource source(text);
    source.show();
    QVERIFY(QTest::qWaitForWindowExposed(&source));
    QLineEdit *const box = target.isEmpty() ? &plain : form.findChild<EditBox *>(target);
    QVERIFY(box);
    const QString before = box->text();
    const QPoint to = box->mapToGlobal(QPoint(box->width() / 3, box->height() / 2));

    QVERIFY(dragWithThePointer(source.mapToGlobal(source.rect().center()), to));
    QTest::qWait(300);

    QFETCH(bool, takesDrops);
    QCOMPARE(box->text().contains(text), takesDrops);
    if (!takesDrops) {
        QCOMPARE(box->text(), before);
    }
}

QTEST_MAIN(DropTest)
#include "droptest.moc"
