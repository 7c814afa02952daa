#include <climits>

#include <QImage>
#include <QTest>

#include "ui/controls/classiclook.h"
#include "ui/controls/editfield.h"

namespace {

// A window with two boxes, the first one focused.
struct TwoBoxes {
    QWidget window;
    EditBox *first = new EditBox(&window);
    EditBox *second = new EditBox(&window);

    TwoBoxes() {
        window.setFont(ClassicLook::designFont("Arial", 16, true));
        first->setGeometry(10, 10, 129, 37);
        second->setGeometry(10, 60, 129, 37);
        first->setText("12");
        second->setText("34");
        window.show();
    }
};

}  // namespace

class EditBoxTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ClassicLook::apply(); }

    void heightFollowsTheFont_data() {
        QTest::addColumn<QFont>("font");
        QTest::newRow("Arial 24 bold") << ClassicLook::designFont("Arial", 24, true);
        QTest::newRow("Arial 16 bold") << ClassicLook::designFont("Arial", 16, true);
        QTest::newRow("Arial 11") << ClassicLook::designFont("Arial", 11);
    }
    void heightFollowsTheFont() {
        QFETCH(QFont, font);
        EditBox box;
        box.setGeometry(40, 320, 129, 37);
        box.setFont(font);
        QCOMPARE(box.geometry(), QRect(40, 320, 129, ClassicLook::cellHeight(font) + 8));
    }

    void hasNoLengthLimit() {
        EditBox box;
        QCOMPARE(box.maxLength(), INT_MAX);
        box.setText(QString(100000, '7'));
        QCOMPARE(box.text().size(), 100000);
    }

    void textIsFlushLeft() {
        EditBox box;
        box.setFont(ClassicLook::designFont("Arial", 24, true));
        box.setGeometry(0, 0, 129, 37);
        box.setText("1");
        const QImage image = box.grab().toImage();
        const QColor base = box.color();
        int firstInk = -1;
        for (int x = 2; x < image.width() && firstInk < 0; ++x) {
            for (int y = 4; y < image.height() - 4; ++y) {
                if (image.pixelColor(x, y) != base) {
                    firstInk = x;
                    break;
                }
            }
        }
        const int leftBearing = QFontMetrics(box.font()).leftBearing('1');
        QCOMPARE(firstInk, 2 + leftBearing);
    }

    void entering_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("allSelected");
        QTest::newRow("Tab") << "tab" << true;
        QTest::newRow("Backtab") << "backtab" << true;
        QTest::newRow("program") << "program" << true;
        QTest::newRow("mouse click") << "click" << false;
    }
    void entering() {
        QFETCH(QString, how);
        QFETCH(bool, allSelected);
        TwoBoxes boxes;
        QVERIFY(QTest::qWaitForWindowActive(&boxes.window));
        boxes.first->setFocus();
        if (how == "tab") {
            QTest::keyClick(boxes.first, Qt::Key_Tab);
        } else if (how == "backtab") {
            QTest::keyClick(boxes.first, Qt::Key_Backtab, Qt::ShiftModifier);
        } else if (how == "program") {
            boxes.second->setFocus();
        } else {
            QTest::mouseClick(boxes.second, Qt::LeftButton, {}, QPoint(5, 10));
        }
        QVERIFY(boxes.second->hasFocus());
        QCOMPARE(boxes.second->selectedText(), allSelected ? QString("34") : QString());
    }

    void selectionIsHiddenWithoutFocus() {
        TwoBoxes boxes;
        QVERIFY(QTest::qWaitForWindowActive(&boxes.window));
        boxes.first->setFocus();
        QCOMPARE(boxes.first->selectedText(), QString("12"));
        boxes.second->setFocus();
        QVERIFY(!boxes.first->hasSelectedText());
    }

    // Catches a box selecting all of its text again when its window gets the focus back, so that
    // the next key typed after a message box replaces the answer.
    void windowComingBackKeepsTheCaret() {
        TwoBoxes boxes;
        QVERIFY(QTest::qWaitForWindowActive(&boxes.window));
        boxes.first->setFocus();
        QTest::keyClick(boxes.first, Qt::Key_End);
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        boxes.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&boxes.window));
        QVERIFY(boxes.first->hasFocus());
        QVERIFY(!boxes.first->hasSelectedText());
        QTest::keyClicks(boxes.first, "5");
        QCOMPARE(boxes.first->text(), QString("125"));
    }

    void readOnlyKeepsItsTextColourAndFocus() {
        TwoBoxes boxes;
        boxes.second->setReadOnly(true);
        boxes.second->setColor(ClassicLook::systemColor(ClassicLook::clScrollBar));
        QVERIFY(QTest::qWaitForWindowActive(&boxes.window));
        const QImage before = boxes.second->grab().toImage();
        boxes.first->setFocus();
        QTest::keyClick(boxes.first, Qt::Key_Tab);
        QVERIFY(boxes.second->hasFocus());
        QTest::keyClick(boxes.second, Qt::Key_End);
        QTest::keyClicks(boxes.second, "9");
        QTest::keyClick(boxes.second, Qt::Key_Backspace);
        QCOMPARE(boxes.second->text(), QString("34"));
        const QImage after = boxes.second->grab().toImage();
        QCOMPARE(after.pixelColor(after.width() - 5, after.height() / 2),
                 ClassicLook::systemColor(ClassicLook::clScrollBar));

        // The only change focus brings is the caret: a one-pixel column after the text.
        QSet<int> changedColumns;
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                if (after.pixel(x, y) != before.pixel(x, y)) {
                    changedColumns.insert(x);
                }
            }
        }
        QCOMPARE(changedColumns.size(), 1);
        QCOMPARE(*changedColumns.begin(),
                 2 + QFontMetrics(boxes.second->font()).horizontalAdvance("34"));
    }
};

QTEST_MAIN(EditBoxTest)
#include "editfieldtest.moc"
