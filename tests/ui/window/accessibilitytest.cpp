#include <QAccessible>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include "accessibilityrecorder.h"
#include "config.h"
#include "ui/accessibility/announcer.h"
#include "ui/controls/bevelpanel.h"
#include "ui/controls/editfield.h"
#include "ui/controls/radiogroup.h"
#include "ui/controls/spinbutton.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/statictext.h"
#include "windowtestsupport.h"

namespace {

QAccessibleInterface *interfaceOf(QObject *object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString objectNameOf(QAccessibleInterface *iface) {
    return iface != nullptr && iface->object() != nullptr ? iface->object()->objectName()
                                                          : QString();
}

// The names of the objects `widget` stands in `relation` to.
QStringList related(QWidget *widget, QAccessible::Relation relation) {
    QStringList names;
    for (const auto &[other, kind] : interfaceOf(widget)->relations(relation)) {
        names.append(objectNameOf(other));
    }
    return names;
}

QString wholeText(QAccessibleInterface *iface) {
    QAccessibleTextInterface *const text = iface->textInterface();
    return text != nullptr ? text->text(0, text->characterCount()) : QString();
}

// The window as a screen-reader player finds it: the reader was listening before it opened.
struct ListenedWindow {
    AccessibilityRecorder recorder;
    ShownWindow shown;
    TForm1 &form = *shown.form;
    Announcer *announcer = form.findChild<Announcer *>();

    // Announcements since the recorder was last cleared.
    QStringList announcements() const {
        QStringList texts;
        for (const auto &event : recorder.events()) {
            if (event.type == QAccessible::ObjectShow && event.object == announcer) {
                texts.append(announcer->text());
            }
        }
        return texts;
    }
};

// What the player does, one step of a game.
enum class Step { Start, RightAnswer, WrongAnswer, EmptyAnswer, End };

void play(TForm1 &form, Step step) {
    switch (step) {
        case Step::Start:
            typeKey(Qt::Key_V);
            break;
        case Step::RightAnswer:
            typeText(QString::number(form.game().answer()));
            typeKey(Qt::Key_Return);
            break;
        case Step::WrongAnswer:
            typeText(QString::number(form.game().answer() + 1));
            typeKey(Qt::Key_Return);
            break;
        case Step::EmptyAnswer:
            typeKey(Qt::Key_Return);
            break;
        case Step::End:
            typeKey(Qt::Key_S);
            form.gameWindow().tick();
            break;
    }
}

}  // namespace

Q_DECLARE_METATYPE(QList<Step>)

class AccessibilityTest : public QObject {
    Q_OBJECT
    ApplicationAsStarted m_application;

private slots:
    void everyControlReads_data();
    void everyControlReads();
    void everyControlHasAName();
    void theAnswerFieldIsNamedByTheProblem_data();
    void theAnswerFieldIsNamedByTheProblem();
    void problemsAndCountsAreHeardInTheAnswerField();
    void aRepeatedProblemIsHeardAgain();
    void messageBoxesAreReadAsAlerts();
    void theCountdownIsNotAnnounced();
};

void AccessibilityTest::everyControlReads_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("labelledBy");
    QTest::addColumn<QString>("labelFor");
    QTest::addColumn<QStringList>("actions");

    using A = QAccessibleActionInterface;
    const QStringList none;
    const QStringList focus{A::setFocusAction()};
    const QString caption = QString::fromLatin1(config::Caption);
    const QString answerCaption = QStringLiteral("4. Inserisci la risposta e premi \"Invio\".");
    const QString rangeLabel = QString::fromUtf8(
        "(intervallo degli operandi per +, -, e \u00D7,\n intervallo del "
        "quoziente per \u00F7)");
    // clang-format off
    QTest::newRow("Form1") << "" << QAccessible::Window << caption << "" << "" << "" << none;
    QTest::newRow("Schermo") << "Schermo" << QAccessible::Client << "" << "" << "" << "" << none;
    QTest::newRow("Label1") << "Label1" << QAccessible::StaticText << "=" << "=" << "" << "" << none;
    QTest::newRow("RangeLbl") << "RangeLbl" << QAccessible::StaticText << rangeLabel << rangeLabel << "" << "" << none;
    QTest::newRow("EqEdt") << "EqEdt" << QAccessible::EditableText << "" << " " << "" << "" << focus;
    QTest::newRow("AnsEdt") << "AnsEdt" << QAccessible::EditableText << answerCaption << " " << "" << "" << focus;
    QTest::newRow("StaticText1") << "StaticText1" << QAccessible::StaticText << "1. Scegli un'operazione" << "1. Scegli un'operazione" << "" << "OperatorBox" << none;
    QTest::newRow("OperatorBox") << "OperatorBox" << QAccessible::Grouping << "1. Scegli un'operazione" << "" << "StaticText1" << "" << focus;
    QTest::newRow("StaticText2") << "StaticText2" << QAccessible::StaticText << "2. Imposta l'intervallo su cui operare" << "2. Imposta l'intervallo su cui operare" << "" << "" << none;
    QTest::newRow("StaticText3") << "StaticText3" << QAccessible::StaticText << "Minimo" << "Minimo" << "" << "LowEdt" << none;
    QTest::newRow("StaticText4") << "StaticText4" << QAccessible::StaticText << "Massimo" << "Massimo" << "" << "HighEdt" << none;
    QTest::newRow("LowEdt") << "LowEdt" << QAccessible::EditableText << "Minimo" << "0" << "StaticText3" << "" << focus;
    QTest::newRow("HighEdt") << "HighEdt" << QAccessible::EditableText << "Massimo" << "12" << "StaticText4" << "" << focus;
    QTest::newRow("Startmsg") << "Startmsg" << QAccessible::StaticText << "3. Per iniziare premi il tasto V. " << "3. Per iniziare premi il tasto V. " << "" << "" << QStringList{A::pressAction()};
    QTest::newRow("StopMsg") << "StopMsg" << QAccessible::StaticText << "(Premi il tasto S per fermare il tempo.)" << "(Premi il tasto S per fermare il tempo.)" << "" << "" << QStringList{A::pressAction()};
    QTest::newRow("StaticText7") << "StaticText7" << QAccessible::StaticText << answerCaption << answerCaption << "" << "" << none;
    QTest::newRow("StaticText10") << "StaticText10" << QAccessible::StaticText << "Calcolampo: esercizi di calcolo a tempo, software libero" << "Calcolampo: esercizi di calcolo a tempo, software libero" << "" << "" << none;
    QTest::newRow("StaticText11") << "StaticText11" << QAccessible::StaticText << "QUANTE OPERAZIONI RIESCI A RISOLVERE IN 60 SECONDI?" << "QUANTE OPERAZIONI RIESCI A RISOLVERE IN 60 SECONDI?" << "" << "" << none;
    QTest::newRow("Panel1") << "Panel1" << QAccessible::StatusBar << "" << "" << "" << "" << none;
    QTest::newRow("Label3") << "Label3" << QAccessible::StaticText << "Secondi rimanenti" << "Secondi rimanenti" << "" << "TimeLeftEdt" << none;
    QTest::newRow("TimeLeftEdt") << "TimeLeftEdt" << QAccessible::EditableText << "Secondi rimanenti" << "60" << "Label3" << "" << focus;
    QTest::newRow("RightEdt") << "RightEdt" << QAccessible::EditableText << "Risposte corrette" << "0" << "StaticText8" << "" << focus;
    QTest::newRow("StaticText8") << "StaticText8" << QAccessible::StaticText << "Risposte corrette" << "Risposte corrette" << "" << "RightEdt" << none;
    QTest::newRow("WrongEdt") << "WrongEdt" << QAccessible::EditableText << "Risposte sbagliate" << "0" << "StaticText9" << "" << focus;
    QTest::newRow("StaticText9") << "StaticText9" << QAccessible::StaticText << "Risposte sbagliate" << "Risposte sbagliate" << "" << "WrongEdt" << none;
    // clang-format on
}

// Catches a text a screen reader cannot read, a field it cannot name, a caption that names the
// wrong field, a text that cannot be pressed.
void AccessibilityTest::everyControlReads() {
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, labelledBy);
    QFETCH(QString, labelFor);
    QFETCH(QStringList, actions);
    ListenedWindow window;
    QWidget *const widget =
        control.isEmpty() ? window.shown.form.get() : window.form.findChild<QWidget *>(control);
    QVERIFY(widget != nullptr);
    QAccessibleInterface *const iface = interfaceOf(widget);
    QCOMPARE(iface->role(), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(wholeText(iface), text);
    QCOMPARE(related(widget, QAccessible::Label).join(','), labelledBy);
    QCOMPARE(related(widget, QAccessible::Labelled).join(','), labelFor);
    QCOMPARE(iface->actionInterface()->actionNames(), actions);
    // Where the screen reader says the control is, it is on screen.
    QCOMPARE(iface->rect(), QRect(widget->mapToGlobal(QPoint()), widget->size()));
}

// Catches a focus stop that a screen reader announces as "edit" or "button" and nothing more.
void AccessibilityTest::everyControlHasAName() {
    ListenedWindow window;
    const QList<QWidget *> widgets = window.form.findChildren<QWidget *>();
    int named = 0;
    for (QWidget *widget : widgets) {
        QAccessibleInterface *const iface = interfaceOf(widget);
        const bool control = iface->role() == QAccessible::EditableText ||
                             iface->role() == QAccessible::PushButton ||
                             iface->role() == QAccessible::RadioButton ||
                             iface->role() == QAccessible::Grouping;
        // The equation field shows the problem, which is its text; no caption names it.
        if (!control || widget == window.form.EqEdt) {
            continue;
        }
        QVERIFY2(!iface->text(QAccessible::Name).isEmpty(),
                 qPrintable(widget->metaObject()->className() + QStringLiteral(" ") +
                            widget->objectName() + QStringLiteral(" has no name")));
        ++named;
    }
    // 6 fields, the operation group and its 5 buttons, 2 arrows on each range field.
    QCOMPARE(named, 6 + 1 + 5 + 4);
    QCOMPARE(interfaceOf(window.form.LowEdt->upButton())->text(QAccessible::Name),
             QStringLiteral("Aumenta"));
    QCOMPARE(interfaceOf(window.form.HighEdt->downButton())->text(QAccessible::Name),
             QStringLiteral("Diminuisci"));
    QCOMPARE(interfaceOf(window.form.OperatorBox->buttons().at(3))->text(QAccessible::Name),
             QStringLiteral("Divisione"));
}

void AccessibilityTest::theAnswerFieldIsNamedByTheProblem_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<bool>("inAGame");
    using enum Step;
    // clang-format off
    QTest::newRow("before a game") << 0 << QList<Step>{} << false;
    QTest::newRow("first problem") << 0 << QList<Step>{Start} << true;
    QTest::newRow("after a right answer") << 0 << QList<Step>{Start, RightAnswer} << true;
    QTest::newRow("after a wrong answer") << 0 << QList<Step>{Start, WrongAnswer} << true;
    QTest::newRow("after an empty answer") << 0 << QList<Step>{Start, EmptyAnswer} << true;
    QTest::newRow("multiplication") << 2 << QList<Step>{Start, RightAnswer} << true;
    QTest::newRow("division") << 3 << QList<Step>{Start, WrongAnswer} << true;
    QTest::newRow("after the game") << 0 << QList<Step>{Start, RightAnswer, End} << false;
    QTest::newRow("a new game") << 0 << QList<Step>{Start, End, Start} << true;
    // clang-format on
}

// Catches a screen reader that names the answer field by anything but what stands to its left on
// screen: during a game the problem and its "=", the operation sign as the equation field shows it;
// out of a game its caption. Also a new name that the screen reader is not told of, and a caption
// still labelling the field during a game, which screen readers read instead of the name, or as
// well.
void AccessibilityTest::theAnswerFieldIsNamedByTheProblem() {
    QFETCH(int, operation);
    QFETCH(QList<Step>, steps);
    QFETCH(bool, inAGame);
    ListenedWindow window;
    TForm1 &form = window.form;
    BoxCloser closer(form, window.shown.alerts);
    form.OperatorBox->setItemIndex(operation);
    QAccessibleInterface *const answerField = interfaceOf(form.AnsEdt);
    for (const Step step : steps) {
        window.recorder.clear();
        play(form, step);
    }
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&form));

    const QString caption = QStringLiteral("4. Inserisci la risposta e premi \"Invio\".");
    const QString shown = form.EqEdt->text().trimmed();
    QCOMPARE(shown.isEmpty(), !inAGame);
    const QString name = inAGame ? shown + QStringLiteral(" =") : caption;
    if (inAGame) {
        static const QRegularExpression problem(
            QString::fromUtf8("^\\d+ [-+\u00D7\u00F7] \\d+ =$"));
        QVERIFY2(problem.match(name).hasMatch(), qPrintable(name));
        QCOMPARE(name.at(name.indexOf(QLatin1Char(' ')) + 1),
                 QStringLiteral("+-\u00D7\u00F7").at(operation));
    }
    QCOMPARE(answerField->text(QAccessible::Name), name);
    QCOMPARE(answerField->text(QAccessible::Description), QString());
    // Never labelled by its caption, in a game or out of it: screen readers keep a relation for
    // a while, and would read the caption with the problem.
    QVERIFY(related(form.AnsEdt, QAccessible::Label).isEmpty());
    QVERIFY(related(form.StaticText7, QAccessible::Labelled).isEmpty());
    // The screen reader was told of the name the last step gave, as it reads it then.
    if (!steps.isEmpty()) {
        QString told;
        for (const auto &event : window.recorder.events()) {
            if (event.type == QAccessible::NameChanged && event.object == form.AnsEdt) {
                told = event.name;
            }
        }
        QCOMPARE(told, name);
    }
}

// Catches a screen-reader player who does not learn the new problem or the counts without leaving
// the answer field, or hears them while a message box is being read.
void AccessibilityTest::problemsAndCountsAreHeardInTheAnswerField() {
    ListenedWindow window;
    TForm1 &form = window.form;
    BoxCloser closer(form, window.shown.alerts);
    QVERIFY(window.announcer != nullptr);
    QAccessibleInterface *const answerField = interfaceOf(form.AnsEdt);

    window.recorder.clear();
    typeKey(Qt::Key_V);
    QCOMPARE(QApplication::focusWidget(), form.AnsEdt);
    // The focus change comes first, the announcement after it.
    QVERIFY(window.announcements().isEmpty());
    QTRY_COMPARE(window.announcements(), QStringList{form.EqEdt->text()});
    QCOMPARE(answerField->text(QAccessible::Name), form.EqEdt->text() + QStringLiteral(" ="));

    // Right: the new problem, then the count that went up.
    window.recorder.clear();
    typeText(QString::number(form.game().answer()));
    typeKey(Qt::Key_Return);
    QTRY_COMPARE(window.announcements(),
                 QStringList{form.EqEdt->text() + QStringLiteral(". Risposte corrette 1")});
    QCOMPARE(QApplication::focusWidget(), form.AnsEdt);

    // Wrong: nothing while the correction is open, then the problem and the wrong count.
    window.recorder.clear();
    QStringList heardWhileOpen;
    closer.whileOpen = [&] { heardWhileOpen = window.announcements(); };
    typeText(QString::number(form.game().answer() + 1));
    typeKey(Qt::Key_Return);
    QCOMPARE(closer.boxes.size(), std::size_t(1));
    QVERIFY(heardWhileOpen.isEmpty());
    QTRY_COMPARE(window.announcements(),
                 QStringList{form.EqEdt->text() + QStringLiteral(". Risposte sbagliate 1")});
    QCOMPARE(focusedWidget(), form.AnsEdt);
    QCOMPARE(answerField->text(QAccessible::Name), form.EqEdt->text() + QStringLiteral(" ="));

    // Enter on an empty field: its message, then only the new problem.
    window.recorder.clear();
    typeKey(Qt::Key_Return);
    QCOMPARE(closer.boxes.size(), std::size_t(2));
    QTRY_COMPARE(window.announcements(), QStringList{form.EqEdt->text()});

    // The end: the summary says it all, nothing is announced after it.
    typeKey(Qt::Key_S);
    form.gameWindow().tick();
    QCOMPARE(closer.boxes.size(), std::size_t(3));
    window.recorder.clear();
    QTest::qWait(50);
    QVERIFY(window.announcements().isEmpty());
    QCOMPARE(answerField->text(QAccessible::Name),
             QStringLiteral("4. Inserisci la risposta e premi \"Invio\"."));
}

// Catches a new problem that happens to equal the one before going unannounced, so the player
// hears only the count.
void AccessibilityTest::aRepeatedProblemIsHeardAgain() {
    ListenedWindow window;
    TForm1 &form = window.form;
    // Divisions within 0 to 1: "0 ÷ 1" or "1 ÷ 1", so a problem soon comes twice in a row.
    form.OperatorBox->setItemIndex(3);
    form.LowEdt->setValue(0);
    form.HighEdt->setValue(1);
    typeKey(Qt::Key_V);
    QTRY_COMPARE(window.announcements().size(), 1);
    bool repeated = false;
    for (int right = 1; right <= 100 && !repeated; ++right) {
        const QString before = form.EqEdt->text();
        window.recorder.clear();
        typeText(QString::number(form.game().answer()));
        typeKey(Qt::Key_Return);
        repeated = form.EqEdt->text() == before;
        QTRY_COMPARE(window.announcements(),
                     QStringList{form.EqEdt->text() + QStringLiteral(". Risposte corrette ") +
                                 QString::number(right)});
    }
    QVERIFY(repeated);
}

// Catches a message box read as a plain dialog, without its text, or with the focus elsewhere
// than on its button.
void AccessibilityTest::messageBoxesAreReadAsAlerts() {
    ListenedWindow window;
    TForm1 &form = window.form;
    BoxCloser closer(form, window.shown.alerts);
    QAccessible::Role role = QAccessible::NoRole;
    QString title;
    QStringList texts;
    QString focused;
    bool shownToTheReader = false;
    closer.whileOpen = [&] {
        QWidget *const box = openBox();
        QAccessibleInterface *const alert = interfaceOf(box);
        role = alert->role();
        title = alert->text(QAccessible::Name);
        texts.clear();
        // What a screen reader reads of an alert: the texts it shows.
        for (int i = 0; i < alert->childCount(); ++i) {
            QAccessibleInterface *const child = alert->child(i);
            if (child->role() == QAccessible::StaticText && !child->state().invisible) {
                texts.append(child->text(QAccessible::Name));
            }
        }
        QAccessibleInterface *const focus = alert->focusChild();
        focused = focus != nullptr ? QString::number(focus->role()) + focus->text(QAccessible::Name)
                                   : QString();
        shownToTheReader = window.recorder.count(QAccessible::ObjectShow, box) > 0;
    };

    typeKey(Qt::Key_V);
    typeKey(Qt::Key_Return);  // an empty answer
    QCOMPARE(closer.boxes.size(), std::size_t(1));
    QCOMPARE(role, QAccessible::AlertMessage);
    QCOMPARE(title, QStringLiteral("Calcolampo"));
    QCOMPARE(texts, QStringList{QStringLiteral("Enter a number")});
    QCOMPARE(focused, QString::number(QAccessible::PushButton) + QStringLiteral("OK"));
    QVERIFY(shownToTheReader);

    typeKey(Qt::Key_S);
    form.gameWindow().tick();
    QCOMPARE(closer.boxes.size(), std::size_t(2));
    QCOMPARE(role, QAccessible::AlertMessage);
    // The whole summary, its carriage returns read as line breaks.
    QCOMPARE(texts, QStringList{QStringLiteral("Hai dato 0 risposte corrette \n e 0 risposte "
                                               "sbagliate\nPremi V per iniziare una nuova gara")});
}

// Catches the seconds left spoken every second, over the player's typing.
void AccessibilityTest::theCountdownIsNotAnnounced() {
    ListenedWindow window;
    TForm1 &form = window.form;
    typeKey(Qt::Key_V);
    QTRY_COMPARE(window.announcements().size(), 1);
    typeText(QStringLiteral("1"));
    window.recorder.clear();
    for (int tick = 0; tick < 3; ++tick) {
        form.gameWindow().tick();
    }
    QTest::qWait(50);
    QCOMPARE(form.TimeLeftEdt->text(), QStringLiteral("57"));
    QVERIFY(window.announcements().isEmpty());
    // Nothing about the field the player types in either: a screen reader speaks changes there.
    for (const auto &event : window.recorder.events()) {
        QVERIFY2(event.object != form.AnsEdt, qPrintable(QString::number(event.type, 16)));
    }
    // Asked for, the seconds are in the status bar, next to their caption.
    QAccessibleInterface *const statusBar = interfaceOf(form.Panel1);
    QCOMPARE(statusBar->role(), QAccessible::StatusBar);
    QCOMPARE(interfaceOf(form.TimeLeftEdt)->parent()->object(),
             static_cast<QObject *>(form.Panel1));
    QCOMPARE(wholeText(interfaceOf(form.TimeLeftEdt)), QStringLiteral("57"));
}

QTEST_MAIN(AccessibilityTest)
#include "accessibilitytest.moc"
