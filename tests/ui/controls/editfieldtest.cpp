/*
 * Checks how an edit field sizes itself, limits and draws its text, and treats selection, caret
 * and keys as focus comes and goes. Questions of drawing are settled by grabbing the field and
 * reading pixels; questions of focus use a pair of fields in a shown window. Those tests wait for
 * the window to become active first, because keyboard focus depends on it. The classic style is
 * applied once, before the first test.
 */
#include <QImage>
#include <QTest>

#include "ui/controls/editfield.h"
#include "ui/look/classicstyle.h"

namespace {

// A window with two fields, the first one focused.
struct TwoFields {
    // Declared before the fields because they are created as its children; it also deletes them
    // when the struct goes.
    QWidget window;
    EditField *first = new EditField(&window);
    EditField *second = new EditField(&window);

    TwoFields() {
        window.setFont(ClassicStyle::designFont("Arial", 16, true));
        first->setGeometry(10, 10, 129, 37);
        second->setGeometry(10, 60, 129, 37);
        first->setText("12");
        second->setText("34");
        // Activation follows later, from the window system, so each test waits for it before it
        // relies on focus.
        window.show();
    }
};

}  // namespace

class EditFieldTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ClassicStyle::apply(); }

    void heightFollowsTheFont_data() {
        QTest::addColumn<QFont>("font");
        QTest::newRow("Arial 24 bold") << ClassicStyle::designFont("Arial", 24, true);
        QTest::newRow("Arial 16 bold") << ClassicStyle::designFont("Arial", 16, true);
        QTest::newRow("Arial 11") << ClassicStyle::designFont("Arial", 11);
    }
    void heightFollowsTheFont() {
        QFETCH(QFont, font);
        EditField field;
        // The height of 37 is there to be replaced: setting the font afterwards must change the
        // height alone and keep position and width. A cell height of 20, for example, would give a
        // field 28 high.
        field.setGeometry(40, 320, 129, 37);
        field.setFont(font);
        QCOMPARE(field.geometry(), QRect(40, 320, 129, ClassicStyle::cellHeight(font) + 8));
    }

    // Far above any number the game reads, and short enough for Qt to lay the line out at every
    // blink of the caret and every typed character: a paste of megabytes kept a core busy.
    void holdsAThousandCharacters() {
        EditField field;
        // All the characters are alike, so this checks how many are kept, not which end is cut.
        field.setText(QString(100000, '7'));
        QCOMPARE(field.text(), QString(1000, '7'));
    }

    void textIsFlushLeft() {
        EditField field;
        field.setFont(ClassicStyle::designFont("Arial", 24, true));
        field.setGeometry(0, 0, 129, 37);
        field.setText("1");
        const QImage image = field.grab().toImage();
        const QColor base = field.color();
        int firstInk = -1;
        // Goes column by column from the left, so the first hit is the leftmost ink. Starting at
        // column 2 and leaving out four rows at the top and bottom keeps the field's edge from
        // passing for text.
        for (int x = 2; x < image.width() && firstInk < 0; ++x) {
            for (int y = 4; y < image.height() - 4; ++y) {
                if (image.pixelColor(x, y) != base) {
                    firstInk = x;
                    break;
                }
            }
        }
        // The glyph's own bearing is added because its ink need not start where its cell does:
        // with a bearing of 1, the first ink belongs in column 3.
        const int leftBearing = QFontMetrics(field.font()).leftBearing('1');
        QCOMPARE(firstInk, 2 + leftBearing);
    }

    // Every way in selects the whole text except the click.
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
        TwoFields fields;
        QVERIFY(QTest::qWaitForWindowActive(&fields.window));
        fields.first->setFocus();
        if (how == "tab") {
            QTest::keyClick(fields.first, Qt::Key_Tab);
        } else if (how == "backtab") {
            // Going back from the first field wraps round to the second, the only other field in
            // the window.
            QTest::keyClick(fields.first, Qt::Key_Backtab, Qt::ShiftModifier);
        } else if (how == "program") {
            // Called without a reason, setFocus passes Qt::OtherFocusReason, so selecting
            // everything must not depend on the Tab key.
            fields.second->setFocus();
        } else {
            QTest::mouseClick(fields.second, Qt::LeftButton, {}, QPoint(5, 10));
        }
        QVERIFY(fields.second->hasFocus());
        QCOMPARE(fields.second->selectedText(), allSelected ? QString("34") : QString());
    }

    void selectionIsHiddenWithoutFocus() {
        TwoFields fields;
        QVERIFY(QTest::qWaitForWindowActive(&fields.window));
        fields.first->setFocus();
        // Makes sure that there was a selection to lose; without it the last check could pass for
        // nothing.
        QCOMPARE(fields.first->selectedText(), QString("12"));
        fields.second->setFocus();
        QVERIFY(!fields.first->hasSelectedText());
    }

    // Catches a field selecting all of its text again when its window gets the focus back, so that
    // the next key typed after a message box replaces the answer.
    void windowComingBackKeepsTheCaret() {
        TwoFields fields;
        QVERIFY(QTest::qWaitForWindowActive(&fields.window));
        fields.first->setFocus();
        // Drops the selection made on entering and puts the caret after "12". The typed 5 then
        // gives "125", whereas a text selected anew would be replaced and leave "5".
        QTest::keyClick(fields.first, Qt::Key_End);
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        fields.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&fields.window));
        QVERIFY(fields.first->hasFocus());
        QVERIFY(!fields.first->hasSelectedText());
        QTest::keyClicks(fields.first, "5");
        QCOMPARE(fields.first->text(), QString("125"));
    }

    void readOnlyKeepsItsTextColourAndFocus() {
        TwoFields fields;
        fields.second->setReadOnly(true);
        fields.second->setColor(ClassicStyle::systemColor(ClassicStyle::clScrollBar));
        QVERIFY(QTest::qWaitForWindowActive(&fields.window));
        // Taken before the second field gets the focus, as the picture to compare with.
        const QImage before = fields.second->grab().toImage();
        fields.first->setFocus();
        QTest::keyClick(fields.first, Qt::Key_Tab);
        QVERIFY(fields.second->hasFocus());
        // Clears the selection that Tab made, which would otherwise colour many columns, and puts
        // the caret after the text.
        QTest::keyClick(fields.second, Qt::Key_End);
        // Typing and deleting are both tried, since a read-only field must refuse each.
        QTest::keyClicks(fields.second, "9");
        QTest::keyClick(fields.second, Qt::Key_Backspace);
        QCOMPARE(fields.second->text(), QString("34"));
        const QImage after = fields.second->grab().toImage();
        QCOMPARE(after.pixelColor(after.width() - 5, after.height() / 2),
                 ClassicStyle::systemColor(ClassicStyle::clScrollBar));

        // The only change focus brings is the caret: a one-pixel column after the text.
        QSet<int> changedColumns;
        // The set keeps columns, not pixels, so a caret many rows high still counts once.
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                if (after.pixel(x, y) != before.pixel(x, y)) {
                    changedColumns.insert(x);
                }
            }
        }
        // A failed comparison leaves the test here, so the next one reads the set only when it has
        // its single entry.
        QCOMPARE(changedColumns.size(), 1);
        // The caret stands two pixels in plus the width of the text: if "34" were 18 pixels wide,
        // in column 20.
        QCOMPARE(*changedColumns.begin(),
                 2 + QFontMetrics(fields.second->font()).horizontalAdvance("34"));
    }
};

QTEST_MAIN(EditFieldTest)
#include "editfieldtest.moc"
