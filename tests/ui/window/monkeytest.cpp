// A seeded monkey: tens of thousands of random keys, input-method text, clicks, presses held
// across message boxes, screen readers' actions, pastes, resizes and countdown ticks sent to the
// real window, also while a message box is open, with the game's invariants checked after every
// one of them.
//
// CALCOLAMPO_MONKEY_SEED=N reruns the run of seed N (each run prints its seed);
// CALCOLAMPO_MONKEY_EVENTS=N sets the number of events (default 20000).
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QInputMethodEvent>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <utility>

#include "runtime/integerconversion.h"
#include "ui/controls/editfield.h"
#include "ui/controls/radiogroup.h"
#include "ui/controls/spinbutton.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/statictext.h"
#include "ui/input/programtext.h"
#include "ui/platform/modalsession.h"
#include "windowtestsupport.h"

namespace {

constexpr int GameTicks = 60;
constexpr QChar Times(0x00D7);
constexpr QChar Divide(0x00F7);

std::uint64_t environmentNumber(const char *name, std::uint64_t fallback) {
    const char *value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtoull(value, nullptr, 10) : fallback;
}

// The game's pseudo-random generator written anew: each draw advances the 32-bit state and
// returns the upper half of n times the state.
struct ReplicaGenerator {
    std::uint32_t state = 0;

    std::int32_t draw(std::int32_t n) {
        state = state * 134775813u + 1u;
        return static_cast<std::int32_t>((std::uint64_t(std::uint32_t(n)) * state) >> 32);
    }
};

// A problem as the window must show it.
struct Problem {
    QString equation;
    std::int32_t answer = 0;
};

// Draws the next problem from the range and the operation the window shows.
Problem replayProblem(ReplicaGenerator &random, std::int32_t low, std::int32_t high, int index) {
    const std::int32_t span = high - low + 1;
    std::int32_t left = low + random.draw(span);
    std::int32_t right = low + random.draw(span);
    const int operation = index == 4 ? random.draw(4) : std::max(index, 0);
    const QChar signs[] = {u'+', u'-', Times, Divide};
    std::int32_t answer = 0;
    switch (operation) {
        case 0:
            answer = left + right;
            break;
        case 1:
            if (right > left) {
                std::swap(left, right);
            }
            answer = left - right;
            break;
        case 2:
            answer = left * right;
            break;
        default:
            while (right == 0) {
                right = low + random.draw(span);
            }
            answer = left;
            left *= right;
            break;
    }
    return {QStringLiteral("%1 %2 %3").arg(left).arg(signs[operation]).arg(right), answer};
}

// The result of an equation as shown, worked out from its text; nothing when it is no equation.
std::optional<std::int64_t> resultOf(const QString &equation) {
    const QStringList parts = equation.split(u' ');
    if (parts.size() != 3 || parts[1].size() != 1) {
        return std::nullopt;
    }
    bool leftOk = false;
    bool rightOk = false;
    const std::int64_t left = parts[0].toLongLong(&leftOk);
    const std::int64_t right = parts[2].toLongLong(&rightOk);
    if (!leftOk || !rightOk) {
        return std::nullopt;
    }
    const QChar sign = parts[1][0];
    if (sign == u'+') {
        return left + right;
    }
    if (sign == u'-') {
        return left - right;
    }
    if (sign == Times) {
        return left * right;
    }
    if (sign == Divide && right != 0) {
        return left / right;
    }
    return std::nullopt;
}

class Monkey : public QObject {
public:
    Monkey(TForm1 &form, std::uint64_t seed, int events)
        : m_form(form), m_seed(seed), m_events(events), m_rng(seed) {
        m_next.setSingleShot(true);
        connect(&m_next, &QTimer::timeout, this, &Monkey::step);
        // The monkey delivers every tick itself, so that a run depends on its seed alone.
        m_form.Timer1->setInterval(std::numeric_limits<int>::max());
        m_replica.state = static_cast<std::uint32_t>(m_rng());
        m_form.random().setState(m_replica.state);
        // Every control and every part of one: the operation buttons and the spin arrows too.
        m_clickTargets = m_form.findChildren<QWidget *>();
    }

    // Runs every event; returns the first broken invariant, or an empty text.
    QString run() {
        m_next.start(0);
        m_loop.exec();
        return m_failure;
    }

    int sent() const { return m_sent; }
    int games() const { return m_games; }
    int boxesClosed() const { return m_boxesClosed; }

private:
    // What one event was expected to do, settled when the event's handling has returned.
    struct Expectation {
        bool problem = false;
    };

    std::uint64_t below(std::uint64_t n) { return m_rng() % n; }
    bool chance(int percent) { return below(100) < std::uint64_t(percent); }

    void step() {
        if (m_done) {
            // After a failure, handlers still on the stack may open boxes as they return: close
            // them until all have returned.
            for (MessageDialog *box : openBoxes()) {
                box->reject();
            }
            if (m_depth > 0) {
                m_next.start(0);
            }
            return;
        }
        // Scheduled first: a message box that the event opens runs its own loop, which then takes
        // the next step.
        m_next.start(0);
        if (const QList<MessageDialog *> boxes = openBoxes(); !boxes.isEmpty()) {
            if (m_sent < m_events && chance(40)) {
                actUnderBox();
            } else {
                closeBox(boxes.front());
            }
        } else if (QApplication::activeWindow() != &m_form) {
            // After a box the window gets the focus back a little later; a player's next key or
            // click reaches it only then.
            waitFor(QStringLiteral("the window never got the focus back"));
            return;
        } else if (m_sent >= m_events) {
            m_done = m_depth == 0;
            if (m_done) {
                m_loop.quit();
            }
        } else {
            m_waiting = 0;
            ++m_sent;
            ++m_depth;
            Expectation expected;
            randomEvent(expected);
            --m_depth;
            settle(expected);
        }
        check();
    }

    void randomEvent(Expectation &expected) {
        const std::uint64_t kind = below(100);
        if (kind < 30) {
            typeCharacter(expected);
        } else if (kind < 35) {
            typeWithModifier(expected);
        } else if (kind < 42) {
            commitText(expected);
        } else if (kind < 52) {
            navigate();
        } else if (kind < 64 && m_pressed.isNull()) {
            click(expected);
        } else if (kind < 68) {
            // A press held now is released before any other click.
            pressOrRelease(expected);
        } else if (kind < 75) {
            screenReaderAction(expected);
        } else if (kind < 79) {
            paste();
        } else if (kind < 82) {
            resizeWindow();
        } else {
            tick();
        }
    }

    // What an input method commits: a composed letter, a digit, a letter, a V or an S, now and
    // then two characters at once. A V or an S comes alone, so that what it starts is known. The
    // fields ask for no input method, but text one commits all the same must meet their rules;
    // the controls that take no text get none.
    void commitText(Expectation &expected) {
        static const char *const texts[] = {"\u00e9", "7", "42",      "4\u00e9", "x",     "v",
                                            "V",      "s", "\u00e0b", "0",       "\u20ac"};
        const QString text = QString::fromUtf8(texts[below(std::size(texts))]);
        auto *target = qobject_cast<EditField *>(keyTarget());
        if (target == nullptr) {
            return;
        }
        if (text.compare(QLatin1String("v"), Qt::CaseInsensitive) == 0) {
            expectStart(expected);
        }
        log(QStringLiteral("input method commits %1 to %2").arg(text, target->objectName()));
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(target, &commit);
    }

    // A press now, its release some events later, wherever the pointer is then; a box may open
    // in between, which ends the press.
    void pressOrRelease(Expectation &expected) {
        if (m_pressed.isNull()) {
            QWidget *target = m_clickTargets[below(m_clickTargets.size())];
            if (!target->isVisible() || target->window() != &m_form) {
                return;
            }
            m_pressed = target;
            m_boxesAtPress = ModalSession::boxesOpened();
            log(QStringLiteral("press and hold %1").arg(nameOf(target)));
            sendThroughTheWindow(target, QEvent::MouseButtonPress);
            return;
        }
        const QPointer<QWidget> pressed = m_pressed;
        m_pressed = nullptr;
        // Released where it was pressed, or elsewhere.
        const bool over = chance(70);
        if (over && pressed == m_form.Startmsg && ModalSession::boxesOpened() == m_boxesAtPress) {
            expectStart(expected);
        }
        log(QStringLiteral("release %1 %2")
                .arg(over ? QStringLiteral("over") : QStringLiteral("away from"), nameOf(pressed)));
        QWidget *const at = over && !pressed.isNull() ? pressed.data() : m_form.StaticText11;
        sendThroughTheWindow(at, QEvent::MouseButtonRelease);
    }

    // A screen reader's action on a control: a press, a toggle, a focus move, text.
    void screenReaderAction(Expectation &expected) {
        QWidget *target = nullptr;
        const std::uint64_t kind = below(6);
        QString description;
        if (kind == 0) {
            target = chance(60) ? static_cast<QWidget *>(m_form.Startmsg) : m_form.StopMsg;
            if (target == m_form.Startmsg) {
                expectStart(expected);
            }
            description = QStringLiteral("presses");
            doAction(target, QAccessibleActionInterface::pressAction());
        } else if (kind == 1) {
            target = m_form.OperatorBox->buttons().at(int(below(5)));
            description = QStringLiteral("toggles");
            doAction(target, QAccessibleActionInterface::toggleAction());
        } else if (kind == 2) {
            SpinEdit *field = chance(50) ? m_form.LowEdt : m_form.HighEdt;
            target = chance(50) ? static_cast<QWidget *>(field->upButton()) : field->downButton();
            description = QStringLiteral("presses");
            doAction(target, QAccessibleActionInterface::pressAction());
        } else if (kind == 3) {
            QWidget *const stops[] = {m_form.EqEdt,   m_form.AnsEdt,      m_form.LowEdt,
                                      m_form.HighEdt, m_form.TimeLeftEdt, m_form.OperatorBox};
            target = stops[below(std::size(stops))];
            description = QStringLiteral("focuses");
            doAction(target, QAccessibleActionInterface::setFocusAction());
        } else {
            // Text without V, S or Enter, so that it starts and scores nothing.
            static const char *const texts[] = {"",    "5",  "50",     "500", "-3",
                                                "abc", "1x", "\u00e9", "007", "99"};
            EditField *const fields[] = {m_form.AnsEdt, m_form.LowEdt, m_form.HighEdt};
            auto *field = fields[below(std::size(fields))];
            target = field;
            const QString text = QString::fromUtf8(texts[below(std::size(texts))]);
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field);
            if (kind == 4) {
                description = QStringLiteral("writes \"%1\" into").arg(text);
                iface->setText(QAccessible::Value, text);
            } else {
                description = QStringLiteral("inserts \"%1\" into").arg(text);
                iface->editableTextInterface()->insertText(int(below(4)), text);
            }
        }
        log(QStringLiteral("a screen reader %1 %2").arg(description, nameOf(target)));
        // Done once the screen reader has had its answer, as the event loop goes on.
        QCoreApplication::sendPostedEvents();
    }

    static void doAction(QWidget *target, const QString &action) {
        QAccessible::queryAccessibleInterface(target)->actionInterface()->doAction(action);
    }

    static QString nameOf(const QWidget *widget) {
        return widget->objectName().isEmpty()
                   ? widget->parentWidget()->objectName() + QStringLiteral(" part")
                   : widget->objectName();
    }

    // Any way in while a box is open: none of it may change the game, move the focus or open a
    // second box.
    void actUnderBox() {
        const auto snapshot = [this] {
            return QStringList{
                m_form.EqEdt->text(),
                m_form.AnsEdt->text(),
                m_form.LowEdt->text(),
                m_form.HighEdt->text(),
                QString::number(m_form.OperatorBox->itemIndex()),
                m_form.TimeLeftEdt->text(),
                m_form.RightEdt->text(),
                m_form.WrongEdt->text(),
                QString::number(m_form.Timer1->isActive()),
                m_form.focusWidget() != nullptr ? m_form.focusWidget()->objectName() : QString()};
        };
        const QStringList before = snapshot();
        ++m_depth;
        m_underBox = true;
        Expectation ignored;
        switch (below(5)) {
            case 0: {
                QWidget *target = m_form.focusWidget() != nullptr ? m_form.focusWidget() : &m_form;
                log(QStringLiteral("under the box: key v to %1").arg(target->objectName()));
                QTest::keyClick(target, Qt::Key_V);
                break;
            }
            case 1: {
                QWidget *target = m_form.focusWidget() != nullptr ? m_form.focusWidget() : &m_form;
                log(QStringLiteral("under the box: input method 7 to %1")
                        .arg(target->objectName()));
                QInputMethodEvent commit;
                commit.setCommitString(QStringLiteral("7"));
                QCoreApplication::sendEvent(target, &commit);
                break;
            }
            case 2: {
                QWidget *target = m_clickTargets[below(m_clickTargets.size())];
                if (m_pressed.isNull() && target->isVisible() && target->window() == &m_form) {
                    log(QStringLiteral("under the box: click %1").arg(nameOf(target)));
                    sendThroughTheWindow(target, QEvent::MouseButtonPress);
                    sendThroughTheWindow(target, QEvent::MouseButtonRelease);
                }
                break;
            }
            default:
                log(QStringLiteral("under the box:"));
                screenReaderAction(ignored);
                break;
        }
        QCoreApplication::sendPostedEvents();
        m_underBox = false;
        --m_depth;
        const QStringList after = snapshot();
        if (after != before) {
            fail(QStringLiteral("under a box the window changed from (%1) to (%2)")
                     .arg(before.join(QStringLiteral(", ")), after.join(QStringLiteral(", "))));
        }
    }

    QWidget *keyTarget() const {
        QWidget *focus = QApplication::focusWidget();
        return focus != nullptr ? focus : &m_form;
    }

    bool gameRunning() const { return m_form.Timer1->isActive(); }

    // A start while no game runs resets the scores and draws the first problem; under a box
    // nothing starts.
    void expectStart(Expectation &expected) {
        if (gameRunning() || m_underBox) {
            return;
        }
        expected.problem = true;
        m_right = 0;
        m_wrong = 0;
        m_ticks = 0;
        m_lastTimeShown = GameTicks;
        m_inGame = true;
        ++m_games;
    }

    void typeCharacter(Expectation &expected) {
        static const char keys[] =
            "0123456789012345678901234567890123456789"
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
            "vVvVsS +-,.$x\r\r\r\r\r\r\r\r\r\r\x1b\b\b\b";
        const char key = keys[below(sizeof keys - 1)];
        QWidget *target = keyTarget();
        if (key == 'v' || key == 'V') {
            expectStart(expected);
        } else if (key == '\r') {
            expectEnter(target, expected);
        }
        const QString shown =
            key >= ' ' ? QString(QChar(key)) : QStringLiteral("#%1").arg(int(key));
        log(QStringLiteral("type %1 into %2").arg(shown, target->objectName()));
        switch (key) {
            case '\r':
                QTest::keyClick(target, Qt::Key_Return);
                break;
            case '\x1b':
                QTest::keyClick(target, Qt::Key_Escape);
                break;
            case '\b':
                QTest::keyClick(target, Qt::Key_Backspace);
                break;
            default:
                QTest::keyClick(target, key);
                break;
        }
    }

    // Ctrl and Alt with a letter: Ctrl+letter types control character 1 to 26, which the answer
    // field refuses (but 13, Enter) and a range field takes as an editing key (Ctrl+V pastes
    // there); Alt+letter is bound to nothing.
    void typeWithModifier(Expectation &expected) {
        const auto key = static_cast<Qt::Key>(Qt::Key_A + below(26));
        const Qt::KeyboardModifier modifier = chance(70) ? Qt::ControlModifier : Qt::AltModifier;
        QWidget *target = keyTarget();
        // Ctrl+M types character 13, which the answer field takes as Enter.
        if (modifier == Qt::ControlModifier && key == Qt::Key_M) {
            expectEnter(target, expected);
        }
        log(QStringLiteral("%1+%2 into %3")
                .arg(modifier == Qt::ControlModifier ? QStringLiteral("Ctrl")
                                                     : QStringLiteral("Alt"))
                .arg(QChar(key))
                .arg(target->objectName()));
        QTest::keyClick(target, key, modifier);
    }

    void navigate() {
        static const Qt::Key keys[] = {Qt::Key_Tab,  Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Up,
                                       Qt::Key_Down, Qt::Key_Left,  Qt::Key_Right,   Qt::Key_Home,
                                       Qt::Key_End,  Qt::Key_Delete};
        const Qt::Key key = keys[below(std::size(keys))];
        QWidget *target = keyTarget();
        log(QStringLiteral("key 0x%1 into %2").arg(int(key), 0, 16).arg(target->objectName()));
        QTest::keyClick(target, key);
    }

    void click(Expectation &expected) {
        QWidget *target = m_clickTargets[below(m_clickTargets.size())];
        if (!target->isVisible() || target->width() <= 0 || target->height() <= 0) {
            return;
        }
        const QPoint at(below(target->width()), below(target->height()));
        if (target == m_form.Startmsg) {
            expectStart(expected);
        }
        QString name = target->objectName();
        if (name.isEmpty()) {
            name = target->parentWidget()->objectName() + QStringLiteral(" part");
        }
        log(QStringLiteral("click %1 at %2,%3").arg(name).arg(at.x()).arg(at.y()));
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
    }

    // Shift+Insert puts text into a field without any typed character: from nothing to 1 MB.
    void paste() {
        QString text;
        switch (below(8)) {
            case 0:
                break;
            case 1:
                text = QString::number(std::int64_t(m_rng() % 200) - 50);
                break;
            case 2:
                text = QString::number(m_rng());
                break;
            case 3:
                text = QStringLiteral(" $%1").arg(below(0x100000), 0, 16);
                break;
            case 4:
                text = QStringLiteral("12x7");
                break;
            case 5:
                text = QString(int(below(40)), QChar(u'0' + int(below(10))));
                break;
            case 6:
                text = QString::fromUtf8("7 \xC3\x97 3 \xE2\x82\xAC");
                break;
            default:
                // A megabyte now and then: the fields have no length limit.
                text = QString(below(20) == 0 ? 1 << 20 : int(below(5000)), QChar(u'9'));
                break;
        }
        QWidget *target = keyTarget();
        log(QStringLiteral("paste %1 characters into %2")
                .arg(text.size())
                .arg(target->objectName()));
        QApplication::clipboard()->setText(text);
        QTest::keyClick(target, Qt::Key_Insert, Qt::ShiftModifier);
    }

    void resizeWindow() {
        const QSize size = chance(20) ? TForm1::DesignClientSize
                                      : QSize(120 + int(below(1800)), 90 + int(below(1100)));
        log(QStringLiteral("resize to %1x%2").arg(size.width()).arg(size.height()));
        m_form.resize(size);
    }

    // A tick of the countdown, as the timer delivers it: only while it runs, never nested.
    void tick() {
        if (!gameRunning() || m_inTick) {
            return;
        }
        if (m_ticks >= GameTicks) {
            fail(QStringLiteral("the game still runs after %1 ticks").arg(m_ticks));
            return;
        }
        ++m_ticks;
        log(QStringLiteral("tick %1").arg(m_ticks));
        m_inTick = true;
        m_form.gameWindow().tick();
        m_inTick = false;
        if (m_ticks == GameTicks && gameRunning()) {
            fail(QStringLiteral("the game outlasts %1 ticks").arg(GameTicks));
        }
    }

    // Enter in the answer field during a game scores the answer and brings a new problem.
    void expectEnter(QWidget *target, Expectation &expected) {
        if (target == m_form.AnsEdt && gameRunning()) {
            score();
            expected.problem = true;
        }
    }

    // Scores the answer field's text against the equation on screen.
    void score() {
        const QString answer = m_form.AnsEdt->text();
        if (answer.isEmpty()) {
            return;
        }
        const auto result = resultOf(m_form.EqEdt->text());
        if (!result) {
            fail(QStringLiteral("a game shows no equation: \"%1\"").arg(m_form.EqEdt->text()));
            return;
        }
        if (runtime::lenientToInt(toProgramText(answer)) == *result) {
            ++m_right;
        } else {
            ++m_wrong;
        }
    }

    void closeBox(MessageDialog *box) {
        QWidget *focus = QApplication::focusWidget();
        if (openBox() != box || focus == nullptr || focus->window() != box) {
            waitFor(QStringLiteral("a message box never took the keyboard focus"));
            return;  // the box is still being shown
        }
        m_waiting = 0;
        checkSummary(box->text());
        ++m_boxesClosed;
        switch (below(3)) {
            case 0:
                log(QStringLiteral("Enter closes \"%1\"").arg(box->text()));
                QTest::keyClick(focus, Qt::Key_Return);
                break;
            case 1:
                log(QStringLiteral("Esc closes \"%1\"").arg(box->text()));
                QTest::keyClick(focus, Qt::Key_Escape);
                break;
            default:
                log(QStringLiteral("the close button closes \"%1\"").arg(box->text()));
                box->close();
                break;
        }
    }

    // The summary at the end of a game reports the answers scored.
    void checkSummary(const QString &text) {
        if (!text.startsWith(QStringLiteral("Hai dato"))) {
            return;
        }
        const QString expected = QStringLiteral("Hai dato %1 risposte corrette \n e %2 risposte")
                                     .arg(m_right)
                                     .arg(m_wrong);
        if (!text.startsWith(expected)) {
            fail(QStringLiteral("the summary says \"%1\", expected \"%2\"").arg(text, expected));
        }
    }

    void settle(const Expectation &expected) {
        if (!expected.problem || !m_failure.isEmpty()) {
            return;
        }
        const Problem problem =
            replayProblem(m_replica, m_form.LowEdt->value(), m_form.HighEdt->value(),
                          m_form.OperatorBox->itemIndex());
        // A tick handled inside the event may have ended the game since; then the field is empty.
        const QString shown = m_form.EqEdt->text();
        if (shown != problem.equation && !(shown.isEmpty() && !gameRunning())) {
            fail(QStringLiteral("the equation is \"%1\", the generator gives \"%2\"")
                     .arg(shown, problem.equation));
        } else if (m_form.game().answer() != problem.answer) {
            fail(QStringLiteral("the expected result is %1, the generator gives %2")
                     .arg(m_form.game().answer())
                     .arg(problem.answer));
        }
    }

    void check() {
        if (!m_failure.isEmpty()) {
            return;
        }
        const QList<MessageDialog *> boxes = openBoxes();
        if (boxes.size() > 1) {
            return fail(QStringLiteral("%1 message boxes are open").arg(boxes.size()));
        }

        QWidget *focus = m_form.focusWidget();
        if (focus != m_form.LowEdt && focus != m_form.HighEdt) {
            const int low = m_form.LowEdt->value();
            const int high = m_form.HighEdt->value();
            if (!(high > low && low >= 0 && low <= 99 && high >= 1 && high <= 100)) {
                return fail(
                    QStringLiteral("the range is %1 to %2 (texts \"%3\" and \"%4\")")
                        .arg(low)
                        .arg(high)
                        .arg(m_form.LowEdt->text().left(20), m_form.HighEdt->text().left(20)));
            }
        }

        bool isNumber = false;
        if (const int time = m_form.TimeLeftEdt->text().toInt(&isNumber); isNumber && time < 0) {
            return fail(QStringLiteral("the time shows %1").arg(time));
        }

        const QString right = QString::number(m_right);
        const QString wrong = QString::number(m_wrong);
        if (m_form.RightEdt->text() != right || m_form.WrongEdt->text() != wrong ||
            m_form.game().rightCount() != m_right || m_form.game().wrongCount() != m_wrong) {
            return fail(QStringLiteral("the counts show %1 right and %2 wrong; scored: %3 and %4")
                            .arg(m_form.RightEdt->text(), m_form.WrongEdt->text(), right, wrong));
        }

        if (m_inGame) {
            bool ok = false;
            const int shown = m_form.TimeLeftEdt->text().toInt(&ok);
            if (!ok || shown > m_lastTimeShown || shown < 0) {
                return fail(QStringLiteral("the time shown went from %1 to \"%2\"")
                                .arg(m_lastTimeShown)
                                .arg(m_form.TimeLeftEdt->text()));
            }
            m_lastTimeShown = shown;
            if (shown + m_ticks > GameTicks) {
                return fail(QStringLiteral("%1 ticks left %2 seconds").arg(m_ticks).arg(shown));
            }
            m_inGame = gameRunning() || !boxes.isEmpty() || m_depth > 0;
        }

        if (m_depth == 0 && m_form.random().state() != m_replica.state) {
            return fail(QStringLiteral("the generator was drawn from outside a new problem"));
        }
    }

    // Another turn of the event loop before the next event; a wait without end fails.
    void waitFor(const QString &failure) {
        if (++m_waiting > 100000) {
            fail(failure);
        }
    }

    void log(const QString &event) {
        m_recent.push_back(QStringLiteral("#%1 %2").arg(m_sent).arg(event));
        if (m_recent.size() > 25) {
            m_recent.pop_front();
        }
    }

    void fail(const QString &what) {
        if (!m_failure.isEmpty()) {
            return;
        }
        m_failure = QStringLiteral("seed %1, event %2: %3\nlast events:\n")
                        .arg(m_seed)
                        .arg(m_sent)
                        .arg(what);
        for (const QString &event : m_recent) {
            m_failure += QStringLiteral("  %1\n").arg(event);
        }
        m_done = true;
        m_loop.quit();
        m_next.start(0);
    }

    TForm1 &m_form;
    const std::uint64_t m_seed;
    const int m_events;
    std::mt19937_64 m_rng;
    QTimer m_next;
    QEventLoop m_loop;
    QList<QWidget *> m_clickTargets;
    ReplicaGenerator m_replica;
    // A press held by pressOrRelease, and the boxes opened before it.
    QPointer<QWidget> m_pressed;
    int m_boxesAtPress = 0;
    bool m_underBox = false;

    int m_sent = 0;
    int m_depth = 0;
    bool m_inTick = false;
    bool m_done = false;
    int m_waiting = 0;
    int m_games = 0;
    int m_boxesClosed = 0;

    // The game as the monkey saw it played.
    int m_right = 0;
    int m_wrong = 0;
    int m_ticks = 0;
    int m_lastTimeShown = GameTicks;
    bool m_inGame = false;

    std::deque<QString> m_recent;
    QString m_failure;
};

}  // namespace

class MonkeyTest : public QObject {
    Q_OBJECT
    ApplicationAsStarted m_application;

private slots:
    void randomEventsKeepTheGameConsistent();
};

// Catches any sequence of the player's events that breaks the range order, miscounts answers,
// lets the time run backwards, below 0 or past 60 ticks, stacks message boxes, changes anything
// under a box, or shows a problem that is not the generator's.
void MonkeyTest::randomEventsKeepTheGameConsistent() {
    const auto clockSeed = static_cast<std::uint64_t>(
        std::chrono::system_clock::now().time_since_epoch().count() % 1000000007);
    const std::uint64_t seed = environmentNumber("CALCOLAMPO_MONKEY_SEED", clockSeed);
    const int events = int(environmentNumber("CALCOLAMPO_MONKEY_EVENTS", 20000));
    qInfo("monkey seed %llu, %d events (rerun with CALCOLAMPO_MONKEY_SEED=%llu)",
          static_cast<unsigned long long>(seed), events, static_cast<unsigned long long>(seed));

    ShownWindow shown;
    TForm1 &form = *shown.form;
    Monkey monkey(form, seed, events);
    const QString failure = monkey.run();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    qInfo("monkey: %d events, %d games, %d message boxes closed", monkey.sent(), monkey.games(),
          monkey.boxesClosed());
    QVERIFY(form.isVisible());
}

QTEST_MAIN(MonkeyTest)
#include "monkeytest.moc"
