#include <QClipboard>
#include <QRadioButton>
#include <QTest>

#include "ui/controls/editbox.h"
#include "ui/controls/label.h"
#include "ui/controls/radiogroup.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/statictext.h"
#include "windowtestsupport.h"

using engine::Alert;

namespace {

const QString OnlyDigits = QStringLiteral("Only numbers 0,1,2,3,4,5,6,7,8,9 are allowed");

QString number(int value) {
    return QString::number(value);
}

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ClassicLook::apply(); }

    void wholeGameFromTheKeyboard();
    void startKeyWorksFromEveryFocusStop_data();
    void startKeyWorksFromEveryFocusStop();
    void refusedCharacterPausesTheCountdown_data();
    void refusedCharacterPausesTheCountdown();
    void emptyAnswerAsksForANumber();
    void lowerCaseVAndSInTheAnswerBox();
    void stopKeyInARangeBoxIsNotTyped();
    void keysBeforeTheFirstGameOnlyBeep();
    void escapeClosesEveryBoxLikeOk();
    void firstActivationRunsOnce();
    void gameThatRunsOutShowsTheSummary();
    void clicksLeaveTheFocusWhereItWas();
    void altLettersAreBoundToNothing();
    void pastedAnswerSkipsTheFilterAndScores();
    void rangeBoxRefusesLettersWithTheDefaultAlert();
};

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
    const int answer = form.game().answer();
    typeText(number(answer + 1));
    typeKey(Qt::Key_Enter);
    QCOMPARE(form.WrongEdt->text(), QStringLiteral("1"));
    QCOMPARE(closer.boxes.size(), std::size_t(1));
    QCOMPARE(closer.boxes[0].text, QString::fromUtf8("Mi spiace, la risposta corretta \xC3\xA8 ") +
                                       equation + QStringLiteral(" = ") + number(answer));
    QVERIFY(!closer.boxes[0].countdownOnWhileOpen);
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
    typeKey(Qt::Key_S);
    form.Timer1Timer();
    QVERIFY(!form.Timer1->isActive());
    QCOMPARE(closer.boxes.size(), std::size_t(2));
    QVERIFY(closer.boxes[1].text.startsWith(QStringLiteral("Hai dato 2 risposte corrette")));
    QCOMPARE(shown.alerts.alerts.back(), Alert::Asterisk);
}

void KeyboardTest::startKeyWorksFromEveryFocusStop_data() {
    QTest::addColumn<QString>("stop");
    QTest::newRow("answer box") << "AnsEdt";
    QTest::newRow("range box") << "LowEdt";
    QTest::newRow("operation button") << "OperatorBox";
    QTest::newRow("read-only box") << "WrongEdt";
}

void KeyboardTest::startKeyWorksFromEveryFocusStop() {
    QFETCH(QString, stop);
    ShownWindow shown;
    TForm1 &form = *shown.form;
    auto *target = form.findChild<QWidget *>(stop);
    if (auto *group = qobject_cast<RadioGroup *>(target)) {
        target = group->buttons().at(group->itemIndex());
    }
    target->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), target);
    const QString textBefore = form.LowEdt->text();

    typeKey(Qt::Key_V, Qt::ShiftModifier);
    QVERIFY(form.Timer1->isActive());
    QCOMPARE(QApplication::focusWidget(), form.AnsEdt);
    QCOMPARE(form.LowEdt->text(), textBefore);
    QCOMPARE(form.OperatorBox->itemIndex(), 0);
}

void KeyboardTest::refusedCharacterPausesTheCountdown_data() {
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
    QCOMPARE(form.WrongEdt->text(), QStringLiteral("0"));
}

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

void KeyboardTest::lowerCaseVAndSInTheAnswerBox() {
    ShownWindow shown;
    TForm1 &form = *shown.form;
    BoxCloser closer(form, shown.alerts);
    typeKey(Qt::Key_V);
    typeText(QStringLiteral("4"));
    const QString equation = form.EqEdt->text();
    typeText(QStringLiteral("v"));
    QCOMPARE(form.AnsEdt->text(), QStringLiteral("4"));
    QCOMPARE(form.EqEdt->text(), equation);
    QVERIFY(closer.boxes.empty());

    typeText(QStringLiteral("s"));
    QCOMPARE(form.AnsEdt->text(), QStringLiteral("4"));
    QVERIFY(form.Timer1->isActive());
    form.Timer1Timer();
    QCOMPARE(form.TimeLeftEdt->text(), QStringLiteral("0"));
    QVERIFY(!form.Timer1->isActive());
    QCOMPARE(closer.boxes.size(), std::size_t(1));
}

void KeyboardTest::stopKeyInARangeBoxIsNotTyped() {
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
    form.AnsEdt->setCursorPosition(1);
    typeText(QStringLiteral("7"));
    typeKey(Qt::Key_Return);
    QCOMPARE(form.AnsEdt->text(), QStringLiteral(" "));
    QCOMPARE(shown.alerts.alerts, (std::vector<Alert>{Alert::Asterisk, Alert::Asterisk}));
    QVERIFY(closer.boxes.empty());
    QVERIFY(!form.Timer1->isActive());
}

void KeyboardTest::escapeClosesEveryBoxLikeOk() {
    ShownWindow shown;
    TForm1 &form = *shown.form;
    BoxCloser closer(form, shown.alerts, Qt::Key_Escape);
    typeKey(Qt::Key_V);
    typeKey(Qt::Key_Return);  // "Enter a number"
    typeText(number(form.game().answer() + 1));
    typeKey(Qt::Key_Return);  // the correction
    typeKey(Qt::Key_X);       // only digits
    typeKey(Qt::Key_S);
    form.Timer1Timer();  // the summary
    QCOMPARE(closer.boxes.size(), std::size_t(4));
    QVERIFY(!form.Timer1->isActive());
    QCOMPARE(form.WrongEdt->text(), QStringLiteral("1"));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void KeyboardTest::firstActivationRunsOnce() {
    ShownWindow shown;
    TForm1 &form = *shown.form;
    BoxCloser closer(form, shown.alerts);
    form.OperatorBox->setItemIndex(3);
    form.RangeLbl->setText(QStringLiteral("changed"));
    typeKey(Qt::Key_V);
    typeText(number(form.game().answer() + 1));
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
    QVERIFY(form.EqEdt->text().contains(QChar(0xF7)));
}

void KeyboardTest::gameThatRunsOutShowsTheSummary() {
    ShownWindow shown;
    TForm1 &form = *shown.form;
    BoxCloser closer(form, shown.alerts);
    typeKey(Qt::Key_V);
    typeText(number(form.game().answer()));
    typeKey(Qt::Key_Return);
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
    QTest::mouseClick(form.StopMsg, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), form.HighEdt);
    QVERIFY(!form.Timer1->isActive());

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
    form.Timer1Timer();
    QVERIFY(form.Timer1->isActive());
    QCOMPARE(form.TimeLeftEdt->text(), QStringLiteral("59"));
}

void KeyboardTest::pastedAnswerSkipsTheFilterAndScores() {
    ShownWindow shown;
    TForm1 &form = *shown.form;
    BoxCloser closer(form, shown.alerts);
    typeKey(Qt::Key_V);
    QApplication::clipboard()->setText(number(form.game().answer()) + QStringLiteral("x7"));
    typeKey(Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(form.AnsEdt->text(), number(form.game().answer()) + QStringLiteral("x7"));
    typeKey(Qt::Key_Return);
    QVERIFY(closer.boxes.empty());
    QCOMPARE(form.RightEdt->text(), QStringLiteral("1"));
}

void KeyboardTest::rangeBoxRefusesLettersWithTheDefaultAlert() {
    ShownWindow shown;
    TForm1 &form = *shown.form;
    form.HighEdt->setFocus(Qt::TabFocusReason);
    typeKey(Qt::Key_End);
    typeText(QStringLiteral("a"));
    typeKey(Qt::Key_Return);
    QCOMPARE(form.HighEdt->text(), QStringLiteral("12"));
    QCOMPARE(shown.alerts.alerts, (std::vector<Alert>{Alert::Default, Alert::Default}));
    typeText(QStringLiteral("3"));
    QCOMPARE(form.HighEdt->text(), QStringLiteral("123"));
}

QTEST_MAIN(KeyboardTest)
#include "keyboardtest.moc"
