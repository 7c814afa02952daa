/*
 * Checks SpinEdit, a number field with two arrow buttons: which characters get in, how stepping
 * and limits work, what leaving the field does, and how the buttons are placed and drawn. Tests of
 * text and size use a bare field, while those about focus build a RangeWindow and wait until it is
 * active, because hasFocus() is true only then. Text that is typed or set may lie outside the
 * limits and value() reports it as it stands; setValue(), a step and leaving the field bring it
 * back within them. The tests of characters and clipboard keys bind a handler through
 * refuseUntaken(), which counts what the field does not take.
 */
#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include "ui/controls/spinbutton.h"
#include "ui/controls/spinedit.h"
#include "ui/look/classicstyle.h"

namespace {

// A range field from 1 to 100 and another field to take the focus.
struct RangeWindow {
    // Must stay the first member, since both fields are created with its address as their parent;
    // it deletes them when it goes.
    QWidget window;
    SpinEdit *field = new SpinEdit({1, 100}, &window);
    QLineEdit *other = new QLineEdit(&window);

    RangeWindow() {
        window.setFont(ClassicStyle::designFont("Arial", 16));
        field->setGeometry(496, 149, 49, 28);
        // The arrow tests build on this value: 12 becomes 13 or 11 after a step and stays 12 where
        // none may happen.
        field->setValue(12);
        other->move(0, 0);
        window.resize(634, 451);
        window.show();
    }
};

// The pixels of a button's text colour inside its 2-pixel edge: its arrow.
struct Arrow {
    // Smallest rectangle around the ink; it stays empty if no pixel matches.
    QRect bounds;
    int pixels = 0;
};

Arrow arrowOf(SpinButton *button) {
    const QImage image = button->grab().toImage();
    // Compared exactly and as an opaque colour, so blended shades at an edge would not count as
    // part of the arrow.
    const QRgb ink = button->palette().color(QPalette::ButtonText).rgb();
    Arrow arrow;
    for (int y = 2; y < image.height() - 2; ++y) {
        for (int x = 2; x < image.width() - 2; ++x) {
            if (image.pixel(x, y) == ink) {
                // Uniting a null rectangle with another gives the other one, so the first match
                // starts the bounds and later ones stretch them.
                arrow.bounds |= QRect(x, y, 1, 1);
                ++arrow.pixels;
            }
        }
    }
    return arrow;
}

// Binds the field's own handler as its window does: a character the field does not take is
// consumed, and counted.
void refuseUntaken(SpinEdit &field, int &refusals) {
    // The handler keeps references to both arguments, so it may run only while the field and the
    // counter are alive. It gets the character by reference as well: writing 0 into it is what
    // makes the field drop the character.
    field.setOnKeyPress([&field, &refusals](unsigned char &key) {
        if (!field.takes(key)) {
            key = 0;
            ++refusals;
        }
    });
}

}  // namespace

class SpinEditTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ClassicStyle::apply(); }
    // Qt Test calls this after each data row, so the Italian default set by typing() does not
    // reach the next one.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void typing_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("keys");  // "<" stands for Backspace, "^" for Enter, "!" for Esc
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("refused");
        const QLocale c = QLocale::c();
        const QLocale italian(QLocale::Italian, QLocale::Italy);
        QTest::newRow("digits") << c << "1234567890"
                                << "1234567890" << 0;
        // Characters are judged one at a time and not as a number, so "+-5" gets in whole.
        QTest::newRow("signs") << c << "+-5"
                               << "+-5" << 0;
        QTest::newRow("letter") << c << "1a2"
                                << "12" << 1;
        QTest::newRow("V and S") << c << "VvSs"
                                 << "" << 4;
        QTest::newRow("blank") << c << " "
                               << "" << 1;
        // Enter comes to the handler as a character and is refused like a letter, whereas
        // Backspace and Esc below add nothing to the count.
        QTest::newRow("Enter") << c << "12^"
                               << "12" << 1;
        QTest::newRow("Backspace") << c << "12<"
                                   << "1" << 0;
        QTest::newRow("Esc is a control character") << c << "1!"
                                                    << "1" << 0;
        QTest::newRow("point, the C separator") << c << "1.5"
                                                << "1.5" << 0;
        QTest::newRow("comma outside Italy") << c << "1,5"
                                             << "15" << 1;
        // The separator follows the default locale: in Italian the comma gets in, while the point
        // of "1.5" in the next row is dropped, leaving "15" and one refusal.
        QTest::newRow("comma, the Italian separator") << italian << "1,5"
                                                      << "1,5" << 0;
        QTest::newRow("point in Italy") << italian << "1.5"
                                        << "15" << 1;
    }
    void typing() {
        QFETCH(QLocale, locale);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, refused);
        // Set before the field exists, so it applies whether the field reads the locale when
        // created or at each key.
        QLocale::setDefault(locale);
        SpinEdit field;
        // Clears whatever a new field shows, so the text compared at the end comes from the typed
        // keys alone.
        field.setText("");
        int refusals = 0;
        refuseUntaken(field, refusals);
        for (const QChar key : keys) {
            if (key == '<') {
                QTest::keyClick(&field, Qt::Key_Backspace);
            } else if (key == '^') {
                QTest::keyClick(&field, Qt::Key_Return);
            } else if (key == '!') {
                QTest::keyClick(&field, Qt::Key_Escape);
            } else {
                QTest::keyClicks(&field, QString(key));
            }
        }
        QCOMPARE(field.text(), text);
        QCOMPARE(refusals, refused);
    }

    void refusesCharactersWithoutAsciiKeys_data() {
        QTest::addColumn<QString>("character");
        QTest::newRow("e grave") << "\u00e8";
        QTest::newRow("multiplication sign") << "\u00d7";
        // The first two fit into one Latin-1 byte, 0xE8 and 0xD7, but U+03B1 does not, and the
        // handler takes a single unsigned char. It still has to be called once and refuse.
        QTest::newRow("no byte for it") << "\u03b1";
    }
    void refusesCharactersWithoutAsciiKeys() {
        QFETCH(QString, character);
        SpinEdit field;
        field.setText("7");
        int refusals = 0;
        refuseUntaken(field, refusals);
        // The event carries the character as its text with no known key code, so the field has to
        // go by the text.
        QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, character, Qt::NoModifier);
        QCOMPARE(field.text(), QString("7"));
        QCOMPARE(refusals, 1);
    }

    // Catches Ctrl with a letter refused as a character, so the clipboard keys stop working.
    void clipboardKeysWork() {
        SpinEdit field;
        field.setText("12");
        int refusals = 0;
        refuseUntaken(field, refusals);
        QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&field, Qt::Key_C, Qt::ControlModifier);
        // Drops the selection and puts the cursor behind "12", so the paste appends and gives
        // "1212". With everything still selected it would replace the text and leave "12".
        QTest::keyClick(&field, Qt::Key_End);
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field.text(), QString("1212"));
        QTest::keyClick(&field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&field, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(field.text(), QString());
        QCOMPARE(refusals, 0);
    }

    void stepping_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("stepped");
        QTest::newRow("up") << "12" << int(Qt::Key_Up) << "13";
        QTest::newRow("down") << "12" << int(Qt::Key_Down) << "11";
        QTest::newRow("up at the upper limit") << "100" << int(Qt::Key_Up) << "100";
        QTest::newRow("down at the lower limit") << "1" << int(Qt::Key_Down) << "1";
        // A plain step would give 149, still too high, so the result is the limit 100. The next
        // row is the same from below: -4 becomes 1.
        QTest::newRow("down from above the limits") << "150" << int(Qt::Key_Down) << "100";
        QTest::newRow("up from below the limits") << "-5" << int(Qt::Key_Up) << "1";
        // Counts from the minimum: 1 + 1 = 2.
        QTest::newRow("empty reads as the minimum") << "" << int(Qt::Key_Up) << "2";
        // A step writes the number afresh, so the sign and the zero go: "+05" reads as 5 and
        // becomes "6".
        QTest::newRow("plus sign and leading zero") << "+05" << int(Qt::Key_Up) << "6";
    }
    void stepping() {
        QFETCH(QString, text);
        QFETCH(int, key);
        QFETCH(QString, stepped);
        SpinEdit field({1, 100});
        field.setText(text);
        QTest::keyClick(&field, Qt::Key(key));
        QCOMPARE(field.text(), stepped);
    }

    void valueRules() {
        SpinEdit field({1, 100});
        // setValue() limits at once, 500 to 100, whereas setText() below lets 150 through and
        // value() returns it unchanged.
        field.setValue(500);
        QCOMPARE(field.text(), QString("100"));
        field.setText("150");
        QCOMPARE(field.value(), 150);
        field.setText("");
        QCOMPARE(field.value(), 1);
        field.setText("1,5");
        QCOMPARE(field.value(), 1);
    }

    void leaving_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("left");
        QTest::addColumn<int>("value");
        QTest::newRow("above the limits") << "150"
                                          << "100" << 100;
        QTest::newRow("below the limits") << "-5"
                                          << "1" << 1;
        QTest::newRow("within the limits") << "50"
                                           << "50" << 50;
        // Leaving rewrites the text only when the number is outside the limits, so "+5" is not
        // shortened to "5".
        QTest::newRow("plus sign stays") << "+5"
                                         << "+5" << 5;
        QTest::newRow("leading zero stays") << "05"
                                            << "05" << 5;
        QTest::newRow("empty stays and reads as the minimum") << ""
                                                              << "" << 1;
        // No number can be read from it, so value() falls back to the minimum while the text stays
        // as typed.
        QTest::newRow("sign alone stays") << "-"
                                          << "-" << 1;
    }
    void leaving() {
        QFETCH(QString, typed);
        QFETCH(QString, left);
        QFETCH(int, value);
        RangeWindow w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.field->setFocus();
        // One Delete clears the 12 only because taking the focus selects the whole text. If it did
        // not, part of the old value would remain and the check of the typed text would fail.
        QTest::keyClick(w.field, Qt::Key_Delete);
        QTest::keyClicks(w.field, typed);
        QCOMPARE(w.field->text(), typed);
        // Goes to the other edit field and not to an arrow button, as those take no focus.
        QTest::keyClick(w.field, Qt::Key_Tab);
        QVERIFY(w.other->hasFocus());
        QCOMPARE(w.field->text(), left);
        QCOMPARE(w.field->value(), value);
    }

    // Catches the field limiting itself before the shared exit handler has seen the typed value.
    void exitHandlerRunsFirst() {
        RangeWindow w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.field->setFocus();
        // Replaces the selected 12, so the field holds 150, which is above its limit of 100.
        QTest::keyClicks(w.field, "150");
        QStringList seen;
        connect(w.field, &SpinEdit::exited, w.field, [&] { seen << w.field->text(); });
        // Moving the focus runs the handler and then the limiting before setFocus() returns: the
        // handler records "150", and afterwards the field shows "100".
        w.other->setFocus();
        QCOMPARE(seen, QStringList{"150"});
        QCOMPARE(w.field->text(), QString("100"));
    }

    void exitHandlerMayWriteTheField() {
        RangeWindow w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.field->setFocus();
        QTest::keyClicks(w.field, "7");
        // The handler writes while the field is being left: its 500 is limited to 100 and has to
        // outlast the exit rules instead of giving way to the typed 7.
        connect(w.field, &SpinEdit::exited, w.field, [&] { w.field->setValue(500); });
        w.other->setFocus();
        QCOMPARE(w.field->text(), QString("100"));
    }

    void otherWindowTakingTheFocusIsNoExit() {
        RangeWindow w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.field->setFocus();
        QTest::keyClicks(w.field, "150");
        QSignalSpy exits(w.field, &SpinEdit::exited);
        // Without a parent this is a window of its own, so activating it takes the keyboard from
        // the first window without moving the focus inside it.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(exits.count(), 0);
        // With no exit there is no limiting either: the 150 stays as typed.
        QCOMPARE(w.field->text(), QString("150"));
    }

    void minimumHeight_data() {
        QTest::addColumn<int>("pixelHeight");
        QTest::addColumn<int>("height");
        // 18 + min(18, 16) div 4 + 6
        QTest::newRow("Arial 16") << 16 << 28;
        // 27 + min(27, 16) div 4 + 6
        QTest::newRow("Arial 24") << 24 << 37;
        // 13 + 13 div 4 + 6
        QTest::newRow("Arial 11") << 11 << 22;
    }
    void minimumHeight() {
        QFETCH(int, pixelHeight);
        QFETCH(int, height);
        SpinEdit field;
        field.setFont(ClassicStyle::designFont("Arial", pixelHeight));
        QCOMPARE(field.minimumContentHeight(), height);
        // A height below the minimum is raised to it, while a greater one is kept until
        // fitToContent() brings the field back down.
        field.setGeometry(336, 149, 49, 10);
        QCOMPARE(field.geometry(), QRect(336, 149, 49, height));
        field.setGeometry(336, 149, 49, height + 20);
        QCOMPARE(field.height(), height + 20);
        field.fitToContent();
        QCOMPARE(field.height(), height);
    }

    void arrowButtons_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("up");
        QTest::addColumn<QRect>("down");
        // Inside the 2-pixel edge: x = width - 20, column height = height - 5, upper half.
        QTest::newRow("designed") << QSize(49, 28) << QRect(31, 2, 15, 11) << QRect(31, 13, 15, 12);
        // x = 98 - 20 + 2 = 80, and 56 - 5 = 51 splits into 25 and 26.
        QTest::newRow("larger") << QSize(98, 56) << QRect(80, 2, 15, 25) << QRect(80, 27, 15, 26);
    }
    void arrowButtons() {
        QFETCH(QSize, size);
        QFETCH(QRect, up);
        QFETCH(QRect, down);
        RangeWindow w;
        w.field->resize(size);
        QCOMPARE(w.field->upButton()->geometry(), up);
        QCOMPARE(w.field->downButton()->geometry(), down);
        QCOMPARE(w.field->upButton()->parentWidget(), w.field);
        QCOMPARE(w.field->upButton()->focusPolicy(), Qt::NoFocus);
    }

    void arrowsOfEqualSize_data() {
        QTest::addColumn<QSize>("field");
        QTest::addColumn<QSize>("buttons");  // set on both buttons afterwards, if valid
        QTest::addColumn<QSize>("arrow");
        // Each expected arrow of h rows is 2h - 1 pixels wide, so a solid one has h * h pixels: 5
        // x 3 gives 1 + 3 + 5 = 9.
        QTest::newRow("designed") << QSize(49, 28) << QSize() << QSize(5, 3);
        QTest::newRow("taller field") << QSize(98, 56) << QSize() << QSize(7, 4);
        // The window's layout scales the buttons itself, the lower one a pixel taller.
        QTest::newRow("buttons scaled by the layout")
            << QSize(98, 56) << QSize(30, 22) << QSize(9, 5);
    }
    // Catches each arrow sized from its own button's height and its last row left out, so the
    // up arrow comes out 3 x 2 pixels and the down arrow 5 x 3.
    void arrowsOfEqualSize() {
        QFETCH(QSize, field);
        QFETCH(QSize, buttons);
        QFETCH(QSize, arrow);
        RangeWindow w;
        w.field->resize(field);
        // A default QSize is invalid, which leaves the buttons where the field's own resize put
        // them.
        if (buttons.isValid()) {
            SpinButton *up = w.field->upButton();
            up->setGeometry(QRect(up->pos(), buttons));
            // bottomLeft() is the last row inside the upper button, so one more pixel makes the
            // two touch without overlapping: the upper one covers rows 2 to 23, the lower one
            // starts at 24 and is 23 high.
            w.field->downButton()->setGeometry(
                QRect(up->geometry().bottomLeft() + QPoint(0, 1), buttons + QSize(0, 1)));
        }
        const Arrow up = arrowOf(w.field->upButton());
        const Arrow down = arrowOf(w.field->downButton());
        QCOMPARE(up.bounds.size(), arrow);
        QCOMPARE(down.bounds.size(), arrow);
        // Solid: one pixel in the tip row, two more in each row below it.
        QCOMPARE(up.pixels, arrow.height() * arrow.height());
        QCOMPARE(down.pixels, arrow.height() * arrow.height());
    }

    void clickOnAnArrowStepsOnceAndFocusesTheField_data() {
        QTest::addColumn<bool>("upper");
        QTest::addColumn<QString>("text");
        QTest::newRow("up") << true << "13";
        QTest::newRow("down") << false << "11";
    }
    void clickOnAnArrowStepsOnceAndFocusesTheField() {
        QFETCH(bool, upper);
        QFETCH(QString, text);
        RangeWindow w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        // The focus starts elsewhere, so the press itself has to bring it to the field.
        w.other->setFocus();
        SpinButton *button = upper ? w.field->upButton() : w.field->downButton();
        QTest::mousePress(button, Qt::LeftButton);
        QVERIFY(w.field->hasFocus());
        // The press alone has not stepped yet; a short click steps on release.
        QCOMPARE(w.field->text(), QString("12"));
        QTest::mouseRelease(button, Qt::LeftButton);
        QCOMPARE(w.field->text(), text);
    }

    void releaseOffTheArrowDoesNotStep() {
        RangeWindow w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QTest::mousePress(w.field->upButton(), Qt::LeftButton);
        // The point is relative to the button, so -30 lies left of it, and the release counts as a
        // cancelled click.
        QTest::mouseRelease(w.field->upButton(), Qt::LeftButton, {}, QPoint(-30, 5));
        QCOMPARE(w.field->text(), QString("12"));
    }

    // Catches an arrow held while the focus moves on (Tab with the mouse button down): its
    // repeats and its release stepped a field that had already run its exit rules.
    void anArrowHeldEndsWhenTheFocusLeavesTheField() {
        RangeWindow w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        SpinButton *arrow = w.field->upButton();
        QTest::mousePress(arrow, Qt::LeftButton);
        QVERIFY(w.field->hasFocus());
        w.other->setFocus(Qt::TabFocusReason);
        QVERIFY(!arrow->isDown());
        // Long enough for the first repeat and two more, so a repeat timer left running would show
        // up as a changed text.
        QTest::qWait(SpinButton::firstRepeatMs + 2 * SpinButton::repeatMs);
        // This late release must neither step nor draw the focus back to the field.
        QTest::mouseRelease(arrow, Qt::LeftButton);
        QCOMPARE(w.field->text(), QString("12"));
        QVERIFY(w.other->hasFocus());
    }
};

QTEST_MAIN(SpinEditTest)
#include "spinedittest.moc"
