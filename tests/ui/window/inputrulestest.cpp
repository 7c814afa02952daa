// Every way in to the window meets the same rules: keys, an input method's committed text, a
// screen reader's text and actions, clicks and presses, before a game, during one and under a
// message box.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QRadioButton>
#include <QTest>

#include "ui/accessibility/accessibleinterfaces.h"
#include "ui/controls/editfield.h"
#include "ui/controls/radiogroup.h"
#include "ui/controls/spinbutton.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/statictext.h"
#include "ui/layout/tnobderesizerpanel.h"
#include "ui/platform/messagebox.h"
#include "ui/platform/modalsession.h"
#include "windowtestsupport.h"

using engine::Alert;

Q_DECLARE_METATYPE(std::vector<engine::Alert>)

namespace {

const QString OnlyDigits = QStringLiteral("Only numbers 0,1,2,3,4,5,6,7,8,9 are allowed");

// How a character reaches a field.
enum class Channel {
    // Key presses, as the keyboard sends them to the field that has the focus.
    Key,
    // Committed text, as an input method sends it (a dead key and a letter, IBus).
    InputMethod,
    // A screen reader's text inserted at the caret, or written over the whole text.
    ScreenReaderInsert,
    ScreenReaderSetText,
};

// When it arrives.
enum class State { NoGame, Game };

QAccessibleInterface *interfaceOf(QWidget *widget) {
    return QAccessible::queryAccessibleInterface(widget);
}

// Delivers text to `target` as `channel` does, and lets the event loop run what it posted.
void deliver(Channel channel, QWidget *target, const QString &text) {
    switch (channel) {
        case Channel::Key:
            for (const QChar c : text) {
                QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
            }
            break;
        case Channel::InputMethod: {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QCoreApplication::sendEvent(target, &commit);
            break;
        }
        case Channel::ScreenReaderInsert: {
            QAccessibleInterface *iface = interfaceOf(target);
            iface->editableTextInterface()->insertText(iface->textInterface()->cursorPosition(),
                                                       text);
            break;
        }
        case Channel::ScreenReaderSetText:
            interfaceOf(target)->setText(QAccessible::Value, text);
            break;
    }
    QCoreApplication::sendPostedEvents();
}

// Where a click on `widget` lands in its window, as the window system sends it.
QPoint windowPoint(QWidget *widget) {
    return widget->mapTo(widget->window(), widget->rect().center());
}

void pressThroughTheWindow(QWidget *widget) {
    QTest::mousePress(widget->window()->windowHandle(), Qt::LeftButton, {}, windowPoint(widget));
}

void releaseThroughTheWindow(QWidget *widget) {
    QTest::mouseRelease(widget->window()->windowHandle(), Qt::LeftButton, {}, windowPoint(widget));
}

void clickThroughTheWindow(QWidget *widget) {
    pressThroughTheWindow(widget);
    releaseThroughTheWindow(widget);
}

// What the player sees of the game.
struct Seen {
    QString equation;
    QString answer;
    int caret = 0;
    QString low;
    QString high;
    int operation = -1;
    bool running = false;
    QString right;
    QString wrong;
    QString time;

    bool operator==(const Seen &) const = default;
};

Seen seen(const TForm1 &form) {
    return {form.EqEdt->text(),      form.AnsEdt->text(),   form.AnsEdt->cursorPosition(),
            form.LowEdt->text(),     form.HighEdt->text(),  form.OperatorBox->itemIndex(),
            form.Timer1->isActive(), form.RightEdt->text(), form.WrongEdt->text(),
            form.TimeLeftEdt->text()};
}

QString describe(const Seen &s) {
    return QStringLiteral(
               "equation \"%1\", answer \"%2\", range \"%3\"-\"%4\", operation %5, "
               "%6, counts %7/%8, time %9")
        .arg(s.equation, s.answer, s.low, s.high)
        .arg(s.operation)
        .arg(s.running ? QStringLiteral("running") : QStringLiteral("idle"))
        .arg(s.right, s.wrong, s.time);
}

}  // namespace

Q_DECLARE_METATYPE(Channel)
Q_DECLARE_METATYPE(State)

class InputRulesTest : public QObject {
    Q_OBJECT
    // The program's message boxes, set up as at start-up.
    ModalSession m_modalSession;

private slots:
    void initTestCase() {
        ClassicStyle::apply();
        installAccessibleInterfaces();
    }

    void typedTextMeetsTheSameRulesOnEveryChannel_data();
    void typedTextMeetsTheSameRulesOnEveryChannel();
    void theRangeRuleHoldsForTextFromEveryChannel_data();
    void theRangeRuleHoldsForTextFromEveryChannel();
    void nothingReachesTheWindowUnderABox_data();
    void nothingReachesTheWindowUnderABox();
    void preeditTextIsNeverWrittenIntoAField();
    void ctrlHDeletesLikeBackspace_data();
    void ctrlHDeletesLikeBackspace();
    void aPressHeldWhenABoxOpensEndsThere_data();
    void aPressHeldWhenABoxOpensEndsThere();
    void onlyOneBoxIsEverOpen();
    void theRangeRuleRunsWhenTheFocusMovesInAnInactiveWindow_data();
    void theRangeRuleRunsWhenTheFocusMovesInAnInactiveWindow();
    void noFieldTakesAnInputMethod();
    void theWindowKeepsItsSizeUnderABox();
    void theWindowIsAsItWasOnceTheBoxCloses();
    void screenReaderActionsDoWhatClicksDo();
};

void InputRulesTest::typedTextMeetsTheSameRulesOnEveryChannel_data() {
    QTest::addColumn<Channel>("channel");
    QTest::addColumn<State>("state");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("answer");  // what the answer field shows afterwards
    QTest::addColumn<int>("low");         // and the lower bound
    QTest::addColumn<bool>("running");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<std::vector<Alert>>("alerts");

    const std::pair<Channel, const char *> channels[] = {
        {Channel::Key, "key"},
        {Channel::InputMethod, "input method"},
        {Channel::ScreenReaderInsert, "screen reader insert"},
        {Channel::ScreenReaderSetText, "screen reader text"},
    };
    const QString e = QString::fromUtf8("\xC3\xA9");  // é, composed from a dead key and e
    for (const auto &[channel, name] : channels) {
        const auto row = [name = name](const char *what) -> QTestData & {
            return QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(name, what)));
        };
        row("digits in a game") << channel << State::Game << "AnsEdt"
                                << "42"
                                << "42" << 0 << true << QStringList() << std::vector<Alert>();
        row("composed letter in a game")
            << channel << State::Game << "AnsEdt" << QStringLiteral("4") + e << "4" << 0 << true
            << QStringList{OnlyDigits} << std::vector<Alert>{Alert::Asterisk};
        // A refused character brings its box. Keys that come after the box each bring theirs;
        // text stops at the box, as keys typed while it is open would go to the box.
        const int refusals = channel == Channel::Key ? 3 : 1;
        row("letters in a game") << channel << State::Game << "AnsEdt"
                                 << "abc"
                                 << "" << 0 << true << QStringList(refusals, OnlyDigits)
                                 << std::vector<Alert>(refusals, Alert::Asterisk);
        row("digit before a game")
            << channel << State::NoGame << "AnsEdt"
            << "7"
            << " " << 0 << false << QStringList() << std::vector<Alert>{Alert::Asterisk};
        row("v in a range field starts")
            << channel << State::NoGame << "LowEdt"
            << "v"
            << "" << 0 << true << QStringList() << std::vector<Alert>();
        row("s in a range field stops") << channel << State::Game << "LowEdt"
                                        << "s"
                                        << "" << 0 << true << QStringList() << std::vector<Alert>();
        row("composed letter in a range field")
            << channel << State::NoGame << "LowEdt" << e << " " << 0 << false << QStringList()
            << std::vector<Alert>{Alert::Default};
        row("digit in a range field") << channel << State::NoGame << "LowEdt"
                                      << "5"
                                      << " " << 5 << false << QStringList() << std::vector<Alert>();
    }
}

// Catches a character that passes a filter on one channel and not on another: a composed é in the
// answer field, a screen reader's letters, a v typed by an input method that starts nothing.
void InputRulesTest::typedTextMeetsTheSameRulesOnEveryChannel() {
    QFETCH(Channel, channel);
    QFETCH(State, state);
    QFETCH(QString, target);
    QFETCH(QString, text);
    QFETCH(QString, answer);
    QFETCH(int, low);
    QFETCH(bool, running);
    QFETCH(QStringList, boxes);
    QFETCH(std::vector<Alert>, alerts);

    ShownWindow shown;
    TForm1 &form = *shown.form;
    BoxCloser closer(form, shown.alerts);
    if (state == State::Game) {
        typeKey(Qt::Key_V);
    }
    auto *field = form.findChild<EditField *>(target);
    field->setFocus(Qt::TabFocusReason);
    const int alertsBefore = int(shown.alerts.alerts.size());

    deliver(channel, field, text);

    QCOMPARE(form.AnsEdt->text(), answer);
    QCOMPARE(form.LowEdt->value(), low);
    QCOMPARE(form.Timer1->isActive(), running);
    if (text == QLatin1String("s")) {
        QCOMPARE(form.game().timeLeft(), 1);  // the next tick ends the game
    }
    QStringList shownBoxes;
    for (const ShownBox &b : closer.boxes) {
        shownBoxes << b.text;
    }
    QCOMPARE(shownBoxes, boxes);
    const std::vector<Alert> heard(shown.alerts.alerts.begin() + alertsBefore,
                                   shown.alerts.alerts.end());
    QCOMPARE(heard, alerts);
    if (running && state == State::NoGame) {
        QCOMPARE(focusedWidget(), form.AnsEdt);
    }
}

void InputRulesTest::theRangeRuleHoldsForTextFromEveryChannel_data() {
    QTest::addColumn<Channel>("channel");
    QTest::newRow("key") << Channel::Key;
    QTest::newRow("input method") << Channel::InputMethod;
    QTest::newRow("screen reader insert") << Channel::ScreenReaderInsert;
    QTest::newRow("screen reader text") << Channel::ScreenReaderSetText;
}

// Catches a lower bound of 500 from a screen reader that a game then starts with.
void InputRulesTest::theRangeRuleHoldsForTextFromEveryChannel() {
    QFETCH(Channel, channel);
    ShownWindow shown;
    TForm1 &form = *shown.form;
    form.AnsEdt->setFocus(Qt::TabFocusReason);
    form.LowEdt->setFocus(Qt::TabFocusReason);  // selects "0"
    deliver(channel, form.LowEdt, QStringLiteral("500"));
    QCOMPARE(form.LowEdt->value(), 500);

    typeKey(Qt::Key_V);
    QVERIFY(form.Timer1->isActive());
    QCOMPARE(form.LowEdt->text(), QStringLiteral("12"));
    QCOMPARE(form.HighEdt->text(), QStringLiteral("100"));
}

void InputRulesTest::nothingReachesTheWindowUnderABox_data() {
    QTest::addColumn<QString>("action");
    for (const char *action :
         {"key v to the answer field", "key 7 to the answer field", "input method v",
          "input method 7", "screen reader inserts 7", "screen reader writes 500 into Minimo",
          "screen reader presses the start text", "screen reader presses the stop text",
          "screen reader toggles Divisione", "screen reader presses an arrow",
          "screen reader moves the focus to Minimo", "screen reader moves the caret",
          "click on the start text", "click on Divisione", "click on an arrow",
          "paste into the answer field", "wheel over Minimo"}) {
        QTest::newRow(action) << QString::fromLatin1(action);
    }
}

// Catches any way round the box: a game started or stopped under it, a second box, an operation
// or a range changed, text written into a field.
void InputRulesTest::nothingReachesTheWindowUnderABox() {
    QFETCH(QString, action);
    ShownWindow shown;
    TForm1 &form = *shown.form;
    BoxCloser closer(form, shown.alerts);
    QApplication::clipboard()->setText(QStringLiteral("99"));
    typeKey(Qt::Key_V);
    typeText(QStringLiteral("12"));

    Seen before;
    Seen after;
    QWidget *focusBefore = nullptr;
    QWidget *focusAfter = nullptr;
    int openBoxCount = 0;
    closer.whileOpen = [&] {
        before = seen(form);
        focusBefore = form.focusWidget();
        QRadioButton *division = form.OperatorBox->buttons().at(3);
        if (action == QLatin1String("key v to the answer field")) {
            QTest::keyClick(form.AnsEdt, Qt::Key_V);
        } else if (action == QLatin1String("key 7 to the answer field")) {
            QTest::keyClick(form.AnsEdt, Qt::Key_7);
        } else if (action == QLatin1String("input method v")) {
            deliver(Channel::InputMethod, form.AnsEdt, QStringLiteral("v"));
        } else if (action == QLatin1String("input method 7")) {
            deliver(Channel::InputMethod, form.AnsEdt, QStringLiteral("7"));
        } else if (action == QLatin1String("screen reader inserts 7")) {
            deliver(Channel::ScreenReaderInsert, form.AnsEdt, QStringLiteral("7"));
        } else if (action == QLatin1String("screen reader writes 500 into Minimo")) {
            deliver(Channel::ScreenReaderSetText, form.LowEdt, QStringLiteral("500"));
        } else if (action == QLatin1String("screen reader presses the start text")) {
            interfaceOf(form.Startmsg)
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::pressAction());
        } else if (action == QLatin1String("screen reader presses the stop text")) {
            interfaceOf(form.StopMsg)
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::pressAction());
        } else if (action == QLatin1String("screen reader toggles Divisione")) {
            interfaceOf(division)->actionInterface()->doAction(
                QAccessibleActionInterface::toggleAction());
        } else if (action == QLatin1String("screen reader presses an arrow")) {
            interfaceOf(form.LowEdt->upButton())
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::pressAction());
        } else if (action == QLatin1String("screen reader moves the focus to Minimo")) {
            interfaceOf(form.LowEdt)
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::setFocusAction());
        } else if (action == QLatin1String("screen reader moves the caret")) {
            interfaceOf(form.AnsEdt)->textInterface()->setCursorPosition(0);
        } else if (action == QLatin1String("click on the start text")) {
            clickThroughTheWindow(form.Startmsg);
        } else if (action == QLatin1String("click on Divisione")) {
            clickThroughTheWindow(division);
        } else if (action == QLatin1String("click on an arrow")) {
            clickThroughTheWindow(form.LowEdt->upButton());
        } else if (action == QLatin1String("paste into the answer field")) {
            QTest::keyClick(form.AnsEdt, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (action == QLatin1String("wheel over Minimo")) {
            QWheelEvent wheel(QPointF(5, 5), form.LowEdt->mapToGlobal(QPointF(5, 5)), QPoint(),
                              QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                              false);
            QCoreApplication::sendEvent(form.LowEdt, &wheel);
        }
        QCoreApplication::sendPostedEvents();
        QTest::qWait(50);
        after = seen(form);
        focusAfter = form.focusWidget();
        openBoxCount = int(openBoxes().size());
    };
    typeKey(Qt::Key_X);  // brings the "Only numbers" box

    QCOMPARE(closer.boxes.size(), std::size_t(1));
    QVERIFY2(after == before, qPrintable(describe(after)));
    QCOMPARE(focusAfter, focusBefore);
    QCOMPARE(openBoxCount, 1);
    // And once the box is closed, nothing of it comes late.
    QTest::qWait(50);
    QCOMPARE(closer.boxes.size(), std::size_t(1));
    QCOMPARE(form.AnsEdt->text(), QStringLiteral("12"));
    QCOMPARE(form.OperatorBox->itemIndex(), 0);
    QCOMPARE(form.LowEdt->text(), QStringLiteral("0"));
    QVERIFY(form.Timer1->isActive());
}

// Catches the pre-edit of a dead key or an input method shown as text of the answer field.
void InputRulesTest::preeditTextIsNeverWrittenIntoAField() {
    ShownWindow shown;
    TForm1 &form = *shown.form;
    typeKey(Qt::Key_V);
    typeText(QStringLiteral("4"));
    QInputMethodEvent preedit(QString::fromUtf8("\xC2\xB4"), {});
    QCoreApplication::sendEvent(form.AnsEdt, &preedit);
    QCOMPARE(form.AnsEdt->text(), QStringLiteral("4"));
    QCOMPARE(form.AnsEdt->displayText(), QStringLiteral("4"));
    const QImage before = form.AnsEdt->grab().toImage();
    QInputMethodEvent cancel;
    QCoreApplication::sendEvent(form.AnsEdt, &cancel);
    QCOMPARE(form.AnsEdt->grab().toImage(), before);
    typeText(QStringLiteral("2"));
    QCOMPARE(form.AnsEdt->text(), QStringLiteral("42"));
}

void InputRulesTest::ctrlHDeletesLikeBackspace_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("answer field") << "AnsEdt";
    QTest::newRow("range field") << "HighEdt";
}

// Catches Ctrl+H, which types the character Backspace types, deleting nothing.
void InputRulesTest::ctrlHDeletesLikeBackspace() {
    QFETCH(QString, target);
    ShownWindow shown;
    TForm1 &form = *shown.form;
    BoxCloser closer(form, shown.alerts);
    typeKey(Qt::Key_V);
    auto *field = form.findChild<EditField *>(target);
    field->setFocus(Qt::TabFocusReason);
    typeText(QStringLiteral("34"));
    typeKey(Qt::Key_H, Qt::ControlModifier);
    QCOMPARE(field->text(), QStringLiteral("3"));
    typeKey(Qt::Key_Backspace);
    QCOMPARE(field->text(), QString());
    QVERIFY(closer.boxes.empty());
}

void InputRulesTest::aPressHeldWhenABoxOpensEndsThere_data() {
    QTest::addColumn<QString>("held");
    QTest::newRow("a range field's arrow") << "arrow";
    QTest::newRow("the start text") << "start";
    QTest::newRow("an operation button") << "operation";
}

// Catches a press that outlives a box: an arrow held when the time runs out stepped the lower
// bound on its own after the box, far past the upper one; a text or a button kept pressed
// across the box clicked when released later.
void InputRulesTest::aPressHeldWhenABoxOpensEndsThere() {
    QFETCH(QString, held);
    ShownWindow shown;
    TForm1 &form = *shown.form;
    BoxCloser closer(form, shown.alerts);
    typeKey(Qt::Key_V);
    QWidget *target = held == QLatin1String("arrow")   ? form.LowEdt->upButton()
                      : held == QLatin1String("start") ? static_cast<QWidget *>(form.Startmsg)
                                                       : form.OperatorBox->buttons().at(2);
    pressThroughTheWindow(target);
    form.StopMsgClick();
    const QString lowBefore = form.LowEdt->text();
    closer.whileOpen = [&] {
        // Released while the box is open, over the control it was pressed on.
        releaseThroughTheWindow(target);
    };
    form.Timer1Timer();  // the time is up: the summary
    QCOMPARE(closer.boxes.size(), std::size_t(1));
    QVERIFY(!form.Timer1->isActive());

    QTest::qWait(SpinButton::firstRepeatMs + 3 * SpinButton::repeatMs);
    QCOMPARE(form.LowEdt->text(), lowBefore);
    QCOMPARE(form.OperatorBox->itemIndex(), 0);
    QVERIFY(!form.Timer1->isActive());
    QVERIFY(!form.LowEdt->upButton()->isDown());
    // A release that comes only now clicks nothing either.
    releaseThroughTheWindow(target);
    QVERIFY(!form.Timer1->isActive());
    QCOMPARE(form.OperatorBox->itemIndex(), 0);
    QCOMPARE(form.LowEdt->text(), lowBefore);
    // The next press is an ordinary one.
    clickThroughTheWindow(form.Startmsg);
    QVERIFY(form.Timer1->isActive());
}

// Catches two boxes open at once, which could then not be closed, and an ended game that a box
// closed from code started again.
void InputRulesTest::onlyOneBoxIsEverOpen() {
    ShownWindow shown;
    TForm1 &form = *shown.form;
    BoxCloser closer(form, shown.alerts);
    typeKey(Qt::Key_V);
    form.StopMsgClick();
    bool secondReturnedAtOnce = false;
    std::size_t openDuringSecond = 0;
    closer.whileOpen = [&] {
        showMessageBox(&form, QStringLiteral("second"));
        secondReturnedAtOnce = true;
        openDuringSecond = std::size_t(openBoxes().size());
        // The game has ended under the summary: nothing starts its countdown again.
        form.StartmsgClickClick();
    };
    form.Timer1Timer();
    QVERIFY(secondReturnedAtOnce);
    QCOMPARE(openDuringSecond, std::size_t(1));
    QCOMPARE(closer.boxes.size(), std::size_t(1));
    QVERIFY(!form.Timer1->isActive());
    QTest::qWait(1200);
    QVERIFY(form.TimeLeftEdt->text().toInt() >= 0);
}

void InputRulesTest::theRangeRuleRunsWhenTheFocusMovesInAnInactiveWindow_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("high");  // what Massimo shows afterwards
    // Leaving Minimo at 5 raises Massimo from 5 to 6; an arrow then steps it.
    QTest::newRow("click on the answer field") << "click answer field"
                                               << "6";
    QTest::newRow("click on an operation button") << "click operation"
                                                  << "6";
    QTest::newRow("click on Massimo's arrow") << "click arrow"
                                              << "7";
    QTest::newRow("screen reader presses Massimo's arrow") << "reader arrow"
                                                           << "7";
    QTest::newRow("screen reader moves the focus") << "reader focus"
                                                   << "6";
}

// Catches a focus move while the player is in another program, where Qt sends no focus events,
// that skipped the range rule: with both bounds at 5, every problem of the next game was 5 + 5.
void InputRulesTest::theRangeRuleRunsWhenTheFocusMovesInAnInactiveWindow() {
    QFETCH(QString, action);
    QFETCH(QString, high);
    ShownWindow shown;
    TForm1 &form = *shown.form;
    form.HighEdt->setFocus(Qt::TabFocusReason);
    typeText(QStringLiteral("5"));
    form.LowEdt->setFocus(Qt::BacktabFocusReason);
    typeText(QStringLiteral("5"));
    QCOMPARE(form.HighEdt->text(), QStringLiteral("5"));
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));

    if (action == QLatin1String("click answer field")) {
        clickThroughTheWindow(form.AnsEdt);
    } else if (action == QLatin1String("click operation")) {
        clickThroughTheWindow(form.OperatorBox->buttons().at(1));
    } else if (action == QLatin1String("click arrow")) {
        clickThroughTheWindow(form.HighEdt->upButton());
    } else if (action == QLatin1String("reader arrow")) {
        interfaceOf(form.HighEdt->upButton())
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
    } else {
        interfaceOf(form.AnsEdt)
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::setFocusAction());
    }
    QCoreApplication::sendPostedEvents();
    QVERIFY(!form.isActiveWindow());
    QVERIFY(form.focusWidget() != form.LowEdt);
    QCOMPARE(form.LowEdt->text(), QStringLiteral("5"));
    QCOMPARE(form.HighEdt->text(), high);

    // V, where keys still reach the window (under the pointer, with no window manager), plays in
    // the range the fields show.
    QTest::keyClick(form.focusWidget(), Qt::Key_V);
    QVERIFY(form.Timer1->isActive());
    const QStringList operands = form.EqEdt->text().split(QLatin1Char(' '));
    QCOMPARE(operands.size(), 3);
    for (const QString &operand : {operands.front(), operands.back()}) {
        QVERIFY2(operand.toInt() >= 5 && operand.toInt() <= high.toInt(),
                 qPrintable(form.EqEdt->text()));
    }
}

// Catches a field that takes an input method: IBus answers for each key later, and under load a
// key it had held back reached the game after the next one (an Enter before the last digit).
// Asked as input methods ask the focus, by event and by name.
void InputRulesTest::noFieldTakesAnInputMethod() {
    ShownWindow shown;
    TForm1 &form = *shown.form;
    for (EditField *field : form.findChildren<EditField *>()) {
        field->setFocus(Qt::TabFocusReason);
        QCOMPARE(QGuiApplication::focusObject(), field);
        QInputMethodQueryEvent query(Qt::ImEnabled);
        QCoreApplication::sendEvent(field, &query);
        QVERIFY2(!query.value(Qt::ImEnabled).toBool(), qPrintable(field->objectName()));
        QVERIFY2(!QInputMethod::queryFocusObject(Qt::ImEnabled, QVariant()).toBool(),
                 qPrintable(field->objectName()));
    }
}

// Catches a window resized, and its layout rescaled, by the window system while a box is open.
void InputRulesTest::theWindowKeepsItsSizeUnderABox() {
    ShownWindow shown;
    TForm1 &form = *shown.form;
    BoxCloser closer(form, shown.alerts);
    const QSize size = form.size();
    QSize panelWhileOpen;
    QSize windowWhileOpen;
    closer.whileOpen = [&] {
        form.resize(size + QSize(300, 200));
        panelWhileOpen = form.Schermo->size();
        QTest::qWait(50);
        windowWhileOpen = form.size();
    };
    typeKey(Qt::Key_V);
    typeKey(Qt::Key_X);
    QCOMPARE(closer.boxes.size(), std::size_t(1));
    QCOMPARE(panelWhileOpen, size);
    QCOMPARE(windowWhileOpen, size);
    QCOMPARE(form.Schermo->size(), size);
    // Outside a box the layout follows the window.
    form.resize(size + QSize(300, 200));
    QCOMPARE(form.Schermo->size(), size + QSize(300, 200));
}

// Catches a window that the window system changed more often under one box than the program puts
// it back at once (KWin ignores the request to keep it still): the change after the last one put
// back stuck once the box had closed.
void InputRulesTest::theWindowIsAsItWasOnceTheBoxCloses() {
    ShownWindow shown;
    TForm1 &form = *shown.form;
    BoxCloser closer(form, shown.alerts);
    const QRect geometry = form.geometry();
    const Qt::WindowStates state = form.windowState();
    closer.whileOpen = [&] {
        const auto settle = [] { QTest::qWait(20); };
        form.move(form.pos() + QPoint(40, 30));
        settle();
        form.resize(form.size() + QSize(120, 80));
        settle();
        form.setWindowState(Qt::WindowMaximized);
        settle();
        form.setWindowState(Qt::WindowNoState);
        settle();
        form.move(form.pos() + QPoint(-20, 50));
        settle();
    };
    typeKey(Qt::Key_V);
    typeKey(Qt::Key_X);
    QCOMPARE(closer.boxes.size(), std::size_t(1));
    QTRY_COMPARE(form.windowState(), state);
    QTRY_COMPARE(form.geometry(), geometry);
    QCOMPARE(form.Schermo->size(), form.size());
}

// Catches a screen reader's press or toggle that does less, or more, than a click.
void InputRulesTest::screenReaderActionsDoWhatClicksDo() {
    ShownWindow shown;
    TForm1 &form = *shown.form;
    interfaceOf(form.OperatorBox->buttons().at(3))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::toggleAction());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(form.OperatorBox->itemIndex(), 3);

    interfaceOf(form.HighEdt->upButton())
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(form.HighEdt->text(), QStringLiteral("13"));

    interfaceOf(form.Startmsg)
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(!form.Timer1->isActive());  // only once the screen reader has its answer
    QCoreApplication::sendPostedEvents();
    QVERIFY(form.Timer1->isActive());
    QVERIFY(form.EqEdt->text().contains(QChar(0x00F7)));
    QCOMPARE(form.focusWidget(), form.AnsEdt);
}

QTEST_MAIN(InputRulesTest)
#include "inputrulestest.moc"
