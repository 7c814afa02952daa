/*
 * Feeds synthetic key presses to two functions: one turns a press into a single byte code or
 * nothing, the other tells whether a press neither types nor edits. Each check is a table of rows,
 * built by a slot ending in _data, and a slot that Qt Test runs once per row. The rows carry key,
 * modifiers and text separately, because the answer may hang on any of them. The events are built
 * directly, so no window, focus or keyboard layout affects the result.
 */
#include <QKeyEvent>
#include <QTest>

#include "ui/input/typedcharacter.h"

class TypedCharacterTest : public QObject {
    Q_OBJECT
private slots:
    void typedCharacter_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("text");
        // Codes are bytes from 0 to 255, so -1 cannot collide with a real one.
        QTest::addColumn<int>("expected");  // -1: no character

        // A cell must have exactly its column's type, so a lone modifier is wrapped in
        // Qt::KeyboardModifiers below; two joined with | already have that type.
        const Qt::KeyboardModifiers none;
        QTest::newRow("Enter") << int(Qt::Key_Return) << none << "\r" << 13;
        QTest::newRow("keypad Enter")
            << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "\r" << 13;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << none << "\b" << 8;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << none << "\x1b" << 27;
        // Ctrl with a letter gives the letter's place in the alphabet: A is 1, C is 3, V is 22, Z
        // is 26. Shift held as well changes nothing.
        QTest::newRow("Ctrl+A") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << "\x01" << 1;
        QTest::newRow("Ctrl+V is typed, not pasted")
            << int(Qt::Key_V) << Qt::KeyboardModifiers(Qt::ControlModifier) << "\x16" << 22;
        QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << "" << 26;
        QTest::newRow("Ctrl+Shift+C")
            << int(Qt::Key_C) << (Qt::ControlModifier | Qt::ShiftModifier) << "\x03" << 3;
        QTest::newRow("digit") << int(Qt::Key_7) << none << "7" << int('7');
        QTest::newRow("keypad digit")
            << int(Qt::Key_7) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "7" << int('7');
        // Both rows for V have the same key code, so the case has to come from the text.
        QTest::newRow("lower-case v") << int(Qt::Key_V) << none << "v" << int('v');
        QTest::newRow("upper-case V")
            << int(Qt::Key_V) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "V" << int('V');
        QTest::newRow("blank") << int(Qt::Key_Space) << none << " " << int(' ');
        // Characters beyond ASCII are expected as their Windows-1252 bytes: U+00E8 is 0xE8, but
        // U+20AC is 0x80, so cutting the code point down to its low byte would give 0xAC for the
        // euro.
        QTest::newRow("e grave") << int(Qt::Key_Egrave) << none << "\u00e8" << 0xE8;
        // Windows reports AltGr as Ctrl+Alt. Taken as plain Ctrl this press would give 5, for the
        // letter E, and taken as plain Alt it would give nothing.
        QTest::newRow("euro sign")
            << int(Qt::Key_E) << (Qt::ControlModifier | Qt::AltModifier) << "\u20ac" << 0x80;
        QTest::newRow("Shift+Enter is Enter")
            << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "\r" << 13;
        QTest::newRow("Ctrl+Enter is a line feed")
            << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << "\n"
            << 10;
        QTest::newRow("Shift+Backspace is Backspace")
            << int(Qt::Key_Backspace) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "\b" << 8;
        // The same text, 0x7F, comes with Delete further down, where no character is expected, so
        // the text alone cannot decide.
        QTest::newRow("Ctrl+Backspace is 127")
            << int(Qt::Key_Backspace) << Qt::KeyboardModifiers(Qt::ControlModifier) << "\x7f"
            << 127;
        QTest::newRow("Ctrl+Shift+Enter is a line feed")
            << int(Qt::Key_Return) << (Qt::ControlModifier | Qt::ShiftModifier) << "\n"
            << 10;
        QTest::newRow("AltGr on X11 types its text")
            << int(Qt::Key_E) << Qt::KeyboardModifiers(Qt::GroupSwitchModifier) << "\u20ac" << 0x80;
        QTest::newRow("AltGr+Q on an Italian keyboard is @")
            << int(Qt::Key_At) << Qt::KeyboardModifiers(Qt::GroupSwitchModifier) << "@" << int('@');
        // Greek alpha has no Windows-1252 byte and becomes a question mark instead of being
        // dropped.
        QTest::newRow("no byte for it") << int(Qt::Key_unknown) << none << "\u03b1" << int('?');
        // This character takes two UTF-16 units in a QString, yet one question mark is expected
        // for the pair.
        QTest::newRow("no byte, outside the BMP")
            << int(Qt::Key_unknown) << none << "\U0001F600" << int('?');

        // From here on nothing is typed, even where the event carries text, as Tab, Delete and the
        // Alt rows do.
        QTest::newRow("Tab") << int(Qt::Key_Tab) << none << "\t" << -1;
        QTest::newRow("Backtab") << int(Qt::Key_Backtab) << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                 << "\t" << -1;
        QTest::newRow("Left") << int(Qt::Key_Left) << none << "" << -1;
        QTest::newRow("Up") << int(Qt::Key_Up) << none << "" << -1;
        QTest::newRow("Home") << int(Qt::Key_Home) << none << "" << -1;
        QTest::newRow("End") << int(Qt::Key_End) << none << "" << -1;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << none << "\x7f" << -1;
        QTest::newRow("Insert") << int(Qt::Key_Insert) << none << "" << -1;
        QTest::newRow("Shift+Insert pastes")
            << int(Qt::Key_Insert) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "" << -1;
        QTest::newRow("F1") << int(Qt::Key_F1) << none << "" << -1;
        QTest::newRow("Shift alone")
            << int(Qt::Key_Shift) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "" << -1;
        QTest::newRow("Ctrl alone")
            << int(Qt::Key_Control) << Qt::KeyboardModifiers(Qt::ControlModifier) << "" << -1;
        QTest::newRow("Alt+V") << int(Qt::Key_V) << Qt::KeyboardModifiers(Qt::AltModifier) << "v"
                               << -1;
        // The Ctrl rule covers letters and not digits: the text is "1", but neither 49 nor a
        // control code may come out.
        QTest::newRow("Ctrl+digit")
            << int(Qt::Key_1) << Qt::KeyboardModifiers(Qt::ControlModifier) << "1" << -1;
        QTest::newRow("Meta+V") << int(Qt::Key_V) << Qt::KeyboardModifiers(Qt::MetaModifier) << "v"
                                << -1;
        QTest::newRow("Alt+Enter")
            << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::AltModifier) << "\r" << -1;
        QTest::newRow("Alt+Backspace")
            << int(Qt::Key_Backspace) << Qt::KeyboardModifiers(Qt::AltModifier) << "\b" << -1;
        QTest::newRow("Alt+Esc") << int(Qt::Key_Escape) << Qt::KeyboardModifiers(Qt::AltModifier)
                                 << "\x1b" << -1;
    }
    void typedCharacter() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, text);
        QFETCH(int, expected);
        const QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        // The leading :: is needed because the slot of the same name hides the function inside the
        // class.
        const auto c = ::typedCharacter(event);
        // An empty result becomes -1 before the comparison. The byte has to widen without a sign,
        // or 0xE8 would arrive as -24 instead of 232.
        QCOMPARE(c ? int(*c) : -1, expected);
    }

    // Having no character is not enough to count as meaningless: Alt+Left, Delete, Shift+Insert
    // and Tab expect false here, while Alt+Enter and Ctrl+1 expect true.
    void keysThatMeanNothing_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("meansNothing");

        const Qt::KeyboardModifiers alt(Qt::AltModifier);
        QTest::newRow("Alt+X") << int(Qt::Key_X) << alt << "x" << true;
        QTest::newRow("Alt+7") << int(Qt::Key_7) << alt << "7" << true;
        QTest::newRow("Alt+Enter") << int(Qt::Key_Return) << alt << "\r" << true;
        QTest::newRow("Alt+Backspace") << int(Qt::Key_Backspace) << alt << "\b" << true;
        QTest::newRow("Meta+X") << int(Qt::Key_X) << Qt::KeyboardModifiers(Qt::MetaModifier) << "x"
                                << true;
        QTest::newRow("Ctrl+1") << int(Qt::Key_1) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << "1" << true;
        QTest::newRow("a typed 7") << int(Qt::Key_7) << Qt::KeyboardModifiers() << "7" << false;
        // False because Backspace does type a character, code 8; with Alt held, two groups up, it
        // types none and the answer turns to true.
        QTest::newRow("Backspace")
            << int(Qt::Key_Backspace) << Qt::KeyboardModifiers() << "\b" << false;
        QTest::newRow("Alt+Left") << int(Qt::Key_Left) << alt << "" << false;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << Qt::KeyboardModifiers() << "\x7f"
                                << false;
        QTest::newRow("Shift+Insert")
            << int(Qt::Key_Insert) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "" << false;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers() << "\t" << false;
    }
    void keysThatMeanNothing() {
        // Catches Alt with a letter typing the letter, and editing keys lost.
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, text);
        const QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
        // QTEST reads the expected value from the named column of the current row, so that column
        // needs no QFETCH.
        QTEST(typesNothingAndEditsNothing(event), "meansNothing");
    }
};

QTEST_MAIN(TypedCharacterTest)
#include "typedcharactertest.moc"
