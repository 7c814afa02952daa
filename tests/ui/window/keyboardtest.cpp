/*
 * Plays a window's game through key events sent to the widget with the focus, then reads back
 * field texts, message boxes, alert sounds and the countdown's state. Each test opens its own
 * ShownWindow, so no score or setting carries over, and a test that expects boxes keeps a
 * BoxCloser whose records it checks afterwards. Time is moved by calling Timer1Timer directly, one
 * call for one second off the clock. A stop request takes effect at the next such call, so a test
 * must make that call before it looks for the summary box.
 */
#include <QClipboard>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

#include "ui/controls/editfield.h"
#include "ui/controls/label.h"
#include "ui/controls/radiogroup.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/statictext.h"
#include "ui/platform/modalsession.h"
#include "windowtestsupport.h"

using engine::Alert;

// Lets a list of alerts be a test-data column, which addColumn, the row's << and QTEST in the
// keysWithModifiers pair rely on.
Q_DECLARE_METATYPE(std::vector<engine::Alert>)

namespace {

// Compared letter for letter with the box that a refused character brings up in the answer field
// during a game. The range fields refuse with a sound alone.
const QString OnlyDigits = QStringLiteral("Only numbers 0,1,2,3,4,5,6,7,8,9 are allowed");
const QString EnterANumber = QStringLiteral("Enter a number");

// A key as the keyboard sends it: the key, its modifiers and the text it produces. AltGr is sent
// as Ctrl+Alt, as Windows keyboards report it; on X11 it carries no Ctrl or Alt at all.
struct Keystroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

// Passes the text separately from the key, because the two need not agree: Ctrl+Backspace is sent
// as the Backspace key with character 127. Click sends a press and then a release, both to the
// widget that has the focus at the call, so the focus must be set first.
void send(const Keystroke &stroke) {
    QTest::sendKeyEvent(QTest::Click, focusedWidget(), stroke.key, stroke.text, stroke.modifiers);
}

// Where a key is typed: the answer field or the "Massimo" field, before a game or during one.
enum class Place { AnswerBeforeGame, AnswerInGame, RangeBeforeGame, RangeInGame };

QString number(int value) {
    return QString::number(value);
}

}  // namespace

// The macro specializes a Qt template, so it has to stand outside the unnamed namespace that holds
// the type.
Q_DECLARE_METATYPE(Place)
Q_DECLARE_METATYPE(Keystroke)

class KeyboardTest : public QObject {
    Q_OBJECT
    // The program's message boxes, set up as at start-up.
    ModalSession m_modalSession;

private slots:
    // Qt Test runs this once before the first test, so the style is in place before a window is
    // built.
    void initTestCase() { ClassicStyle::apply(); }

    void wholeGameFromTheKeyboard();
    // Qt Test pairs a slot with the one of the same name plus _data and runs the test once per
    // row; renaming one without the other breaks the pair.
    void startKeyWorksFromEveryFocusStop_data();
    void startKeyWorksFromEveryFocusStop();
    void refusedCharacterPausesTheCountdown_data();
    void refusedCharacterPausesTheCountdown();
    void emptyAnswerAsksForANumber();
    void lowerCaseVAndSInTheAnswerField();
    void stopKeyInARangeFieldIsNotTyped();
    void keysBeforeTheFirstGameOnlyBeep();
    void escapeClosesEveryBoxLikeOk();
    void firstActivationRunsOnce();
    void gameThatRunsOutShowsTheSummary();
    void clicksLeaveTheFocusWhereItWas();
    void altLettersAreBoundToNothing();
    void keysWithModifiers_data();
    void keysWithModifiers();
    void failedStartConsumesItsKey_data();
    void failedStartConsumesItsKey();
    void pastedAnswerSkipsTheFilterAndScores();
    void rangeFieldRefusesLettersWithTheDefaultAlert();
};

// Goes through one game in order: right answer, wrong answer, right answer with leading zeros, one
// tick, stop. The later counts build on the earlier steps, so a step put in between changes the
// numbers expected further down.
void KeyboardTest::wholeGameFromTheKeyboard() {
    ShownWindow shown;
    TForm1 &form = *shown.form;
    BoxCloser closer(form, shown.alerts);

    typeKey(Qt::Key_V);
    QVERIFY(form.Timer1->isActive());
    QCOMPARE(QApplication::focusWidget(), form.AnsEdt);
    QCOMPARE(form.EqEdt->text().indexOf(QLatin1Char('V')), -1);

    // Right: the count goes up silently and a new problem comes.
    typeText(number(form.game().answer()));
    typeKey(Qt::Key_Return);
    QCOMPARE(form.RightEdt->text(), QStringLiteral("1"));
    QCOMPARE(form.AnsEdt->text(), QString());
    QVERIFY(closer.boxes.empty());
    QVERIFY(shown.alerts.alerts.empty());

    // Wrong: the exclamation alert, then the correction with the countdown standing still.
    const QString equation = form.EqEdt->text();
    // Equation and answer are read before the reply is sent, because the correction names the
    // problem that was on screen then and the game may hold another one afterwards.
    const int answer = form.game().answer();
    typeText(number(answer + 1));
    // This is the keypad's Enter; the other answers here go in with Key_Return, so both keys are
    // covered.
    typeKey(Qt::Key_Enter);
    QCOMPARE(form.WrongEdt->text(), QStringLiteral("1"));
    QCOMPARE(closer.boxes.size(), std::size_t(1));
    // The two escaped bytes are the UTF-8 form of the accented e. For a problem whose answer is 12
    // the test types 13 and expects the text to end in " = 12".
    QCOMPARE(closer.boxes[0].text, QString::fromUtf8("Mi spiace, la risposta corretta \xC3\xA8 ") +
                                       equation + QStringLiteral(" = ") + number(answer));
    QVERIFY(!closer.boxes[0].countdownOnWhileOpen);
    // One alert had already been recorded when the box opened, so the sound comes first and does
    // not wait for the box to be closed.
    QCOMPARE(closer.boxes[0].alertsBeforeBox, std::size_t(1));
    QCOMPARE(shown.alerts.alerts, std::vector<Alert>{Alert::Exclamation});
    QVERIFY(form.Timer1->isActive());
    QCOMPARE(focusedWidget(), form.AnsEdt);

    // Leading zeros count.
    typeText(QStringLiteral("00") + number(form.game().answer()));
    typeKey(Qt::Key_Return);
    QCOMPARE(form.RightEdt->text(), QStringLiteral("2"));

    form.Timer1Timer();
    QCOMPARE(form.TimeLeftEdt->text(), QStringLiteral("59"));
    // S only asks for the end. The countdown is still active until the next tick, which stops it
    // and opens the summary.
    typeKey(Qt::Key_S);
    form.Timer1Timer();
    QVERIFY(!form.Timer1->isActive());
    QCOMPARE(closer.boxes.size(), std::size_t(2));
    // Two right answers were given, the plain one and the one with zeros. The list's last alert is
    // the summary's; the Exclamation from the wrong answer is still in front of it.
    QVERIFY(closer.boxes[1].text.startsWith(QStringLiteral("Hai dato 2 risposte corrette")));
    QCOMPARE(shown.alerts.alerts.back(), Alert::Asterisk);
}

void KeyboardTest::startKeyWorksFromEveryFocusStop_data() {
    // Holds object names, which the test looks up with findChild; they must match the names set on
    // the window's widgets.
    QTest::addColumn<QString>("stop");
    QTest::newRow("answer field") << "AnsEdt";
    QTest::newRow("range field") << "LowEdt";
    QTest::newRow("operation button") << "OperatorBox";
    QTest::newRow("read-only field") << "WrongEdt";
}

void KeyboardTest::startKeyWorksFromEveryFocusStop() {
    QFETCH(QString, stop);
    ShownWindow shown;
    TForm1 &form = *shown.form;
    auto *target = form.findChild<QWidget *>(stop);
    // The radio group stands for its selected button, since that button is the widget expected to
    // hold the focus.
    if (auto *group = qobject_cast<RadioGroup *>(target)) {
        target = group->buttons().at(group->itemIndex());
    }
    target->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), target);
    const QString textBefore = form.LowEdt->text();

    // Shift makes this a capital V. It must start the game and move the focus without being typed
    // into the range field or changing the selected operation.
    typeKey(Qt::Key_V, Qt::ShiftModifier);
    QVERIFY(form.Timer1->isActive());
    QCOMPARE(QApplication::focusWidget(), form.AnsEdt);
    QCOMPARE(form.LowEdt->text(), textBefore);
    QCOMPARE(form.OperatorBox->itemIndex(), 0);
}

void KeyboardTest::refusedCharacterPausesTheCountdown_data() {
    // Key and modifiers travel as plain int, so each row casts them and the test turns the
    // modifiers back into Qt flags.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("letter") << int(Qt::Key_A) << int(Qt::NoModifier);
    QTest::newRow("blank") << int(Qt::Key_Space) << int(Qt::NoModifier);
    QTest::newRow("escape") << int(Qt::Key_Escape) << int(Qt::NoModifier);
    QTest::newRow("ctrl+v is a character, not a paste")
        << int(Qt::Key_V) << int(Qt::ControlModifier);
    QTest::newRow("minus") << int(Qt::Key_Minus) << int(Qt::NoModifier);
}

void KeyboardTest::refusedCharacterPausesTheCountdown() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    ShownWindow shown;
    TForm1 &form = *shown.form;
    BoxCloser closer(form, shown.alerts);
    // Makes a paste visible: if Ctrl+V pasted, the field would read 1299 instead of 12.
    QApplication::clipboard()->setText(QStringLiteral("99"));

    typeKey(Qt::Key_V);
    typeText(QStringLiteral("12"));
    typeKey(key, Qt::KeyboardModifiers(modifiers));

    QCOMPARE(closer.boxes.size(), std::size_t(1));
    QCOMPARE(closer.boxes[0].text, OnlyDigits);
    QVERIFY(!closer.boxes[0].countdownOnWhileOpen);
    QCOMPARE(shown.alerts.alerts, std::vector<Alert>{Alert::Asterisk});
    QVERIFY(form.Timer1->isActive());
    QCOMPARE(form.AnsEdt->text(), QStringLiteral("12"));
    // A refused character is not an answer, so it costs time for the box but no point.
    QCOMPARE(form.WrongEdt->text(), QStringLiteral("0"));
}

// Enter on an empty field brings a box without an alert sound, counts neither as right nor as
// wrong, and leaves the game running.
void KeyboardTest::emptyAnswerAsksForANumber() {
    ShownWindow shown;
    TForm1 &form = *shown.form;
    BoxCloser closer(form, shown.alerts);
    typeKey(Qt::Key_V);
    const QString first = form.EqEdt->text();
    form.random().setState(12345);  // the next problem differs from the first
    typeKey(Qt::Key_Return);
    QCOMPARE(closer.boxes.size(), std::size_t(1));
    QCOMPARE(closer.boxes[0].text, QStringLiteral("Enter a number"));
    QVERIFY(!closer.boxes[0].countdownOnWhileOpen);
    QVERIFY(shown.alerts.alerts.empty());
    QCOMPARE(form.RightEdt->text(), QStringLiteral("0"));
    QCOMPARE(form.WrongEdt->text(), QStringLiteral("0"));
    QVERIFY(form.Timer1->isActive());
    QVERIFY(!form.EqEdt->text().isEmpty());
}

void KeyboardTest::lowerCaseVAndSInTheAnswerField() {
    ShownWindow shown;
    TForm1 &form = *shown.form;
    BoxCloser closer(form, shown.alerts);
    typeKey(Qt::Key_V);
    typeText(QStringLiteral("4"));
    const QString equation = form.EqEdt->text();
    // With a game already running, v neither gets typed nor brings a new problem nor opens a box.
    typeText(QStringLiteral("v"));
    QCOMPARE(form.AnsEdt->text(), QStringLiteral("4"));
    QCOMPARE(form.EqEdt->text(), equation);
    QVERIFY(closer.boxes.empty());

    typeText(QStringLiteral("s"));
    QCOMPARE(form.AnsEdt->text(), QStringLiteral("4"));
    QVERIFY(form.Timer1->isActive());
    // The tick after s does not take one second off: the time goes straight to 0 and the summary
    // opens.
    form.Timer1Timer();
    QCOMPARE(form.TimeLeftEdt->text(), QStringLiteral("0"));
    QVERIFY(!form.Timer1->isActive());
    QCOMPARE(closer.boxes.size(), std::size_t(1));
}

// The stop key works from a range field too, and the field keeps its starting 0 instead of taking
// the letter.
void KeyboardTest::stopKeyInARangeFieldIsNotTyped() {
    ShownWindow shown;
    TForm1 &form = *shown.form;
    BoxCloser closer(form, shown.alerts);
    typeKey(Qt::Key_V);
    form.LowEdt->setFocus(Qt::TabFocusReason);
    typeKey(Qt::Key_S, Qt::ShiftModifier);
    QCOMPARE(form.LowEdt->text(), QStringLiteral("0"));
    form.Timer1Timer();
    QVERIFY(!form.Timer1->isActive());
    QCOMPARE(closer.boxes.size(), std::size_t(1));
}

void KeyboardTest::keysBeforeTheFirstGameOnlyBeep() {
    ShownWindow shown;
    TForm1 &form = *shown.form;
    BoxCloser closer(form, shown.alerts);
    form.AnsEdt->setFocus(Qt::TabFocusReason);
    // Puts the caret behind the field's one blank, so a digit let through would show as a blank
    // followed by 7.
    form.AnsEdt->setCursorPosition(1);
    typeText(QStringLiteral("7"));
    typeKey(Qt::Key_Return);
    QCOMPARE(form.AnsEdt->text(), QStringLiteral(" "));
    // One Asterisk is for the digit and one for Enter. The outer parentheses keep the comma inside
    // the braces from splitting the macro's arguments.
    QCOMPARE(shown.alerts.alerts, (std::vector<Alert>{Alert::Asterisk, Alert::Asterisk}));
    QVERIFY(closer.boxes.empty());
    QVERIFY(!form.Timer1->isActive());
}

void KeyboardTest::escapeClosesEveryBoxLikeOk() {
    ShownWindow shown;
    TForm1 &form = *shown.form;
    // The third argument is the key used to close the boxes, Escape here.
    BoxCloser closer(form, shown.alerts, Qt::Key_Escape);
    typeKey(Qt::Key_V);
    typeKey(Qt::Key_Return);  // "Enter a number"
    // The answer is read only now, after the empty reply, so it belongs to the problem currently
    // in play.
    typeText(number(form.game().answer() + 1));
    typeKey(Qt::Key_Return);  // the correction
    typeKey(Qt::Key_X);       // only digits
    typeKey(Qt::Key_S);
    form.Timer1Timer();  // the summary
    QCOMPARE(closer.boxes.size(), std::size_t(4));
    QVERIFY(!form.Timer1->isActive());
    // Of the four boxes only the correction stands for a wrong answer, and closing it with Escape
    // does not take the point back.
    QCOMPARE(form.WrongEdt->text(), QStringLiteral("1"));
    QCOMPARE(openBox(), nullptr);
}

void KeyboardTest::firstActivationRunsOnce() {
    ShownWindow shown;
    TForm1 &form = *shown.form;
    BoxCloser closer(form, shown.alerts);
    // These two changes are the markers: if the first-activation work ran again and reset the
    // window, the checks at the end would find them gone.
    form.OperatorBox->setItemIndex(3);
    form.RangeLbl->setText(QStringLiteral("changed"));
    typeKey(Qt::Key_V);
    typeText(number(form.game().answer() + 1));
    // The wrong answer opens a box over the window, so closing it activates the window once more.
    typeKey(Qt::Key_Return);
    QCOMPARE(closer.boxes.size(), std::size_t(1));
    QVERIFY(QTest::qWaitForWindowActive(&form));

    // Switching away and back, and minimizing, are no first activation either.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.showMinimized();
    form.showNormal();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    QCOMPARE(form.OperatorBox->itemIndex(), 3);
    QCOMPARE(form.RangeLbl->text(), QStringLiteral("changed"));
    // Character 0xF7 is the division sign, so the problem really came from the operation chosen by
    // index 3.
    QVERIFY(form.EqEdt->text().contains(QChar(0xF7)));
}

void KeyboardTest::gameThatRunsOutShowsTheSummary() {
    ShownWindow shown;
    TForm1 &form = *shown.form;
    BoxCloser closer(form, shown.alerts);
    typeKey(Qt::Key_V);
    typeText(number(form.game().answer()));
    typeKey(Qt::Key_Return);
    // The clock starts at 60, so 59 ticks leave 1 with no box yet, and the sixtieth ends the game.
    for (int tick = 0; tick < 59; ++tick) {
        form.Timer1Timer();
    }
    QCOMPARE(form.TimeLeftEdt->text(), QStringLiteral("1"));
    QVERIFY(closer.boxes.empty());
    form.Timer1Timer();
    QCOMPARE(closer.boxes.size(), std::size_t(1));
    QVERIFY(!closer.boxes[0].countdownOnWhileOpen);
    QCOMPARE(closer.boxes[0].text,
             QStringLiteral("Hai dato 1 risposte corrette \n e 0 risposte sbagliate\nPremi V per "
                            "iniziare una nuova gara"));
    // The end of a game clears the equation and the answer, while the score stays readable.
    QCOMPARE(form.EqEdt->text(), QString());
    QCOMPARE(form.AnsEdt->text(), QString());
    QCOMPARE(form.TimeLeftEdt->text(), QStringLiteral("0"));
    QCOMPARE(form.RightEdt->text(), QStringLiteral("1"));
}

void KeyboardTest::clicksLeaveTheFocusWhereItWas() {
    ShownWindow shown;
    TForm1 &form = *shown.form;
    BoxCloser closer(form, shown.alerts);
    form.HighEdt->setFocus(Qt::TabFocusReason);
    // Before a game, a click on the stop text neither starts anything nor takes the focus from the
    // range field.
    QTest::mouseClick(form.StopMsg, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), form.HighEdt);
    QVERIFY(!form.Timer1->isActive());

    // A click on the start text does move the focus, to the answer field, just as V does. The stop
    // click then leaves it there, and the next tick brings the summary.
    QTest::mouseClick(form.Startmsg, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), form.AnsEdt);
    QTest::mouseClick(form.StopMsg, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), form.AnsEdt);
    form.Timer1Timer();
    QCOMPARE(closer.boxes.size(), std::size_t(1));
}

void KeyboardTest::altLettersAreBoundToNothing() {
    ShownWindow shown;
    TForm1 &form = *shown.form;
    typeKey(Qt::Key_V, Qt::AltModifier);
    QVERIFY(!form.Timer1->isActive());
    typeKey(Qt::Key_V);
    typeKey(Qt::Key_S, Qt::AltModifier);
    // Shows that Alt+S asked for no stop: the tick is an ordinary one from 60 to 59, where a
    // pending stop would have ended the game at 0.
    form.Timer1Timer();
    QVERIFY(form.Timer1->isActive());
    QCOMPARE(form.TimeLeftEdt->text(), QStringLiteral("59"));
}

void KeyboardTest::pastedAnswerSkipsTheFilterAndScores() {
    ShownWindow shown;
    TForm1 &form = *shown.form;
    BoxCloser closer(form, shown.alerts);
    typeKey(Qt::Key_V);
    // With an answer of 12 the field receives 12x7, and it still scores as right: the text from
    // the x on does not spoil the number before it.
    QApplication::clipboard()->setText(number(form.game().answer()) + QStringLiteral("x7"));
    // Shift+Insert does the pasting because Ctrl+V is refused as a character in this field.
    typeKey(Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(form.AnsEdt->text(), number(form.game().answer()) + QStringLiteral("x7"));
    typeKey(Qt::Key_Return);
    QVERIFY(closer.boxes.empty());
    QCOMPARE(form.RightEdt->text(), QStringLiteral("1"));
}

void KeyboardTest::rangeFieldRefusesLettersWithTheDefaultAlert() {
    ShownWindow shown;
    TForm1 &form = *shown.form;
    form.HighEdt->setFocus(Qt::TabFocusReason);
    // The field starts as 12. With the caret at its end, the 3 typed later gives 123, which also
    // shows that the two refusals left the text and the caret alone.
    typeKey(Qt::Key_End);
    typeText(QStringLiteral("a"));
    typeKey(Qt::Key_Return);
    QCOMPARE(form.HighEdt->text(), QStringLiteral("12"));
    QCOMPARE(shown.alerts.alerts, (std::vector<Alert>{Alert::Default, Alert::Default}));
    typeText(QStringLiteral("3"));
    QCOMPARE(form.HighEdt->text(), QStringLiteral("123"));
}

// Crosses ten keys with the four places for 40 rows, then adds one for Shift+Enter. For key 7 that
// means 127 in the range field either way and in the answer field during a game, but a blank and
// an Asterisk in the answer field before one.
void KeyboardTest::keysWithModifiers_data() {
    QTest::addColumn<Place>("place");
    QTest::addColumn<Keystroke>("stroke");
    // What the field shows after the key, starting from "12" with the caret at the end (the answer
    // field before a game shows its one blank).
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<std::vector<Alert>>("alerts");
    // Whether the countdown is active after the key, which depends on the place alone: none of
    // these keys may start or end a game.
    QTest::addColumn<bool>("running");

    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers shift(Qt::ShiftModifier);
    const Qt::KeyboardModifiers ctrl(Qt::ControlModifier);
    const Qt::KeyboardModifiers alt(Qt::AltModifier);
    const Qt::KeyboardModifiers altGr(Qt::ControlModifier | Qt::AltModifier);
    const std::vector<Alert> silent;
    const std::vector<Alert> asterisk{Alert::Asterisk};
    const std::vector<Alert> refusedInRange{Alert::Default};
    const QStringList noBox;
    const QStringList onlyDigits{OnlyDigits};
    const QString blank = QStringLiteral(" ");

    struct Row {
        const char *name;
        Keystroke stroke;
        // In the answer field during a game, and in the range field (either way).
        QString answerInGame;
        QStringList boxesInGame;
        std::vector<Alert> alertsInGame;
        QString range;
        // The range field has no column for boxes, because it refuses with the Default alert only.
        std::vector<Alert> alertsInRange;
        // The key gives a character: the answer field takes none before a game.
        bool character;
    };
    // The two fields differ most on Ctrl+Enter: character 10 is refused with box and Asterisk in
    // the answer field, but passes silently in the range field. Alt combinations count as no
    // character at all, so they stay silent even before a game.
    const Row rows[] = {
        {"7", {Qt::Key_7, none, "7"}, "127", noBox, silent, "127", silent, true},
        {"Alt+X types nothing", {Qt::Key_X, alt, "x"}, "12", noBox, silent, "12", silent, false},
        {"Alt+7 types nothing", {Qt::Key_7, alt, "7"}, "12", noBox, silent, "12", silent, false},
        {"Alt+V starts nothing", {Qt::Key_V, alt, "v"}, "12", noBox, silent, "12", silent, false},
        {"Alt+Enter is no Enter",
         {Qt::Key_Return, alt, "\r"},
         "12",
         noBox,
         silent,
         "12",
         silent,
         false},
        {"Alt+Backspace deletes nothing",
         {Qt::Key_Backspace, alt, "\b"},
         "12",
         noBox,
         silent,
         "12",
         silent,
         false},
        {"AltGr+E is the euro sign, a typed character",
         {Qt::Key_E, altGr, QStringLiteral("\u20ac")},
         "12",
         onlyDigits,
         asterisk,
         "12",
         refusedInRange,
         true},
        {"Shift+Backspace is Backspace",
         {Qt::Key_Backspace, shift, "\b"},
         "1",
         noBox,
         silent,
         "1",
         silent,
         true},
        {"Ctrl+Backspace is character 127, not a word deleted",
         {Qt::Key_Backspace, ctrl, "\x7f"},
         "12",
         onlyDigits,
         asterisk,
         "12",
         refusedInRange,
         true},
        {"Ctrl+Enter is character 10",
         {Qt::Key_Return, ctrl, "\n"},
         "12",
         onlyDigits,
         asterisk,
         "12",
         silent,
         true},
    };
    for (const Row &row : rows) {
        const auto add = [&](const char *where, Place place, const QString &shown,
                             const QStringList &boxes, const std::vector<Alert> &alerts) {
            QTest::addRow("%s, %s", row.name, where)
                << place << row.stroke << shown << boxes << alerts
                << (place == Place::AnswerInGame || place == Place::RangeInGame);
        };
        add("answer field in a game", Place::AnswerInGame, row.answerInGame, row.boxesInGame,
            row.alertsInGame);
        // Before a game the text is the blank for every key, and the character flag alone decides
        // between an Asterisk and silence.
        add("answer field before a game", Place::AnswerBeforeGame, blank, noBox,
            row.character ? asterisk : silent);
        add("range field in a game", Place::RangeInGame, row.range, noBox, row.alertsInRange);
        add("range field before a game", Place::RangeBeforeGame, row.range, noBox,
            row.alertsInRange);
    }
    // Kept out of the table because it starts from an empty field. Its empty expected text is also
    // what tells the test not to type 12 first.
    QTest::newRow("Shift+Enter is Enter, answer field in a game")
        << Place::AnswerInGame << Keystroke{Qt::Key_Return, shift, "\r"} << QString()
        << QStringList{EnterANumber} << silent << true;
}

void KeyboardTest::keysWithModifiers() {
    // Catches modified keys that type, answer or delete where their character says not.
    QFETCH(Place, place);
    QFETCH(Keystroke, stroke);
    QFETCH(QString, shown);
    ShownWindow window;
    TForm1 &form = *window.form;
    BoxCloser closer(form, window.alerts);
    const bool inGame = place == Place::AnswerInGame || place == Place::RangeInGame;
    const bool inAnswer = place == Place::AnswerInGame || place == Place::AnswerBeforeGame;
    // The game is started before the focus is set, since V moves the focus to the answer field and
    // would undo the choice of a range field.
    if (inGame) {
        typeKey(Qt::Key_V);
    }
    // The cast gives both branches one pointer type. HighEdt serves as the range field because it
    // already shows 12, so both fields start from the same text without typing there.
    EditField *const field = inAnswer ? static_cast<EditField *>(form.AnsEdt) : form.HighEdt;
    field->setFocus(Qt::TabFocusReason);
    // The Shift+Enter row checks an empty answer.
    if (inAnswer && inGame && !shown.isEmpty()) {
        typeText(QStringLiteral("12"));
    }
    // Drops any selection and puts the caret behind the text, so that 7 gives 127 and
    // Shift+Backspace gives 1.
    typeKey(Qt::Key_End);

    send(stroke);

    QCOMPARE(field->text(), shown);
    QStringList boxes;
    for (const ShownBox &b : closer.boxes) {
        boxes << b.text;
    }
    // QTEST compares with the current row's column of that name, so the strings must match the
    // addColumn calls.
    QTEST(boxes, "boxes");
    QTEST(window.alerts.alerts, "alerts");
    QTEST(form.Timer1->isActive(), "running");
    // No row may score a wrong answer; Alt+Enter taken for Enter would submit the 12 in the field.
    QCOMPARE(form.WrongEdt->text(), QStringLiteral("0"));
}

void KeyboardTest::failedStartConsumesItsKey_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("answer field") << "AnsEdt";
    QTest::newRow("range field") << "LowEdt";
    QTest::newRow("read-only field") << "EqEdt";
}

void KeyboardTest::failedStartConsumesItsKey() {
    // Catches a start that fails, whose key then goes on to the answer field's filter and
    // brings a second error.
    QFETCH(QString, focus);
    ShownWindow shown;
    TForm1 &form = *shown.form;
    BoxCloser closer(form, shown.alerts);
    auto *field = form.findChild<EditField *>(focus);
    field->setFocus(Qt::TabFocusReason);
    typeKey(Qt::Key_End);
    const QString before = field->text();
    // A timer that lives in another thread cannot be started from this one.
    QThread elsewhere;
    // Qt refuses to move an object that has a parent to another thread, so the timer is detached
    // first. The thread is never started; belonging to it is enough to make the start fail.
    form.Timer1->setParent(nullptr);
    form.Timer1->moveToThread(&elsewhere);
    // Gone before the window, also when a check below fails: the window cannot stop it.
    const auto dropTimer = qScopeGuard([&form] {
        delete form.Timer1;
        form.Timer1 = nullptr;
    });

    typeKey(Qt::Key_V);

    QStringList boxes;
    for (const ShownBox &b : closer.boxes) {
        boxes << b.text;
    }
    // Exactly one box may appear. A key that went on to the filter would add a second box or an
    // alert, or put a V into the field.
    QCOMPARE(boxes, QStringList{"Not enough timers available."});
    QCOMPARE(field->text(), before);
    QVERIFY(shown.alerts.alerts.empty());
}

// Supplies main with a QApplication and runs the slots. The moc file is included here because the
// Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(KeyboardTest)
#include "keyboardtest.moc"
