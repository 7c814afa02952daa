/*
 * Checks the game's main window against its design and then plays it through real key presses and
 * mouse clicks. The first tests build a window without showing it and compare geometry, texts,
 * fonts and colours with tables of designed values; the later ones show it, because focus, tab
 * order and the first activation need an active window. Game tests start the countdown with a
 * click and call the tick directly rather than wait for each second. Message boxes hold up the
 * code that opens them, so those tests set up a closer first and then read what it recorded.
 */
#include <QFontInfo>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include "config.h"
#include "ui/controls/editfield.h"
#include "ui/controls/label.h"
#include "ui/controls/radiogroup.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/statictext.h"
#include "ui/layout/tnobderesizerpanel.h"
#include "windowtestsupport.h"

namespace {

// Tries one control type after another, since they have no text accessor in common here. A panel
// or the radio group falls through to an empty string, which is why their rows in the table expect
// "".
QString textOf(QWidget *w) {
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        return edit->text();
    }
    if (auto *label = qobject_cast<Label *>(w)) {
        return label->text();
    }
    if (auto *staticText = qobject_cast<StaticText *>(w)) {
        return staticText->text();
    }
    return {};
}

// Casts to EditField where textOf() is content with QLineEdit, because the colour is read through
// the field's own color(). A widget of another type gives an invalid QColor, which equals no valid
// colour, so a table row for such a control fails instead of passing unnoticed.
QColor colorOf(QWidget *w) {
    if (auto *edit = qobject_cast<EditField *>(w)) {
        return edit->color();
    }
    if (auto *label = qobject_cast<Label *>(w)) {
        return label->color();
    }
    if (auto *staticText = qobject_cast<StaticText *>(w)) {
        return staticText->color();
    }
    if (auto *panel = qobject_cast<BevelPanel *>(w)) {
        return panel->color();
    }
    if (auto *group = qobject_cast<RadioGroup *>(w)) {
        return group->color();
    }
    return {};
}

// Content-sized controls take their height (and, for texts, their width) from their font.
enum class Sizing { Fixed, EditHeight, SpinHeight, Text };

}  // namespace

// Each test builds a window of its own, so a game or a changed field in one does not carry over to
// the next. What they share is m_application, which lives as long as the test object.
class TForm1Test : public QObject {
    Q_OBJECT
    ApplicationAsStarted m_application;

private slots:
    // Qt Test runs the slots in the order declared here. One whose name ends in _data is not a
    // test: it fills the table for the slot named without the suffix, which then runs once for
    // every row.
    void controlsAsDesigned_data();
    void controlsAsDesigned();
    void windowAsDesigned();
    void fontsResolveToInstalledFaces_data();
    void fontsResolveToInstalledFaces();
    void tabOrderVisitsEveryStopAndWraps();
    void firstActivationFocusesTheEquationWithItsBlankSelected();
    void radioGroupLaysOutItsItems();
    void gameRunsByClicksAlone();
    void leavingARangeFieldKeepsTheBoundsInOrder_data();
    void leavingARangeFieldKeepsTheBoundsInOrder();
    void screenResolutionScalesTheDesign_data();
    void screenResolutionScalesTheDesign();
    void countdownThatCannotStartShowsTheErrorBox();
    void tickDueDuringATicksPumpWaitsForIt();
    void tickDeferredUntilABoxOpensWaitsForTheBox();
    void countdownRestartsWithAFullSecondAfterABox();
};

// One row for each control checked. An empty parentName stands for the window itself, and bounds
// are relative to the parent, so Label3 at 12, 12 is measured from the corner of Panel1. The
// sizing decides how much of the designed size counts: for EditHeight the height in the row is not
// compared at all.
void TForm1Test::controlsAsDesigned_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<int>("sizing");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QColor>("color");

    const QColor face = ClassicStyle::systemColor(ClassicStyle::clBtnFace);
    const QColor scroll = ClassicStyle::systemColor(ClassicStyle::clScrollBar);
    const QColor window = ClassicStyle::systemColor(ClassicStyle::clWindow);
    // The control's name serves as the row's tag too, so a failure names the control, and two rows
    // for one control would clash. Sizing travels as an int and is cast back in
    // controlsAsDesigned().
    const auto row = [](const char *name, const char *parent, QRect bounds, Sizing sizing,
                        const QString &text, int pixelSize, bool bold, QColor color) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent) << bounds
                            << int(sizing) << text << pixelSize << bold << color;
    };
    row("Schermo", "", {0, 0, 634, 451}, Sizing::Fixed, "", 16, false, face);
    row("Label1", "Schermo", {200, 324, 13, 24}, Sizing::Text, "=", 19, true, face);
    // The text as it stands before the window is first activated;
    // firstActivationFocusesTheEquationWithItsBlankSelected() expects a different one afterwards.
    row("RangeLbl", "Schermo", {280, 104, 297, 41}, Sizing::Fixed,
        "( intervallo degli operandi per +, -, e x,  intervallo del quoziente per / )", 13, false,
        face);
    row("EqEdt", "Schermo", {40, 320, 129, 37}, Sizing::EditHeight, " ", 24, true, scroll);
    row("AnsEdt", "Schermo", {240, 320, 97, 37}, Sizing::EditHeight, " ", 24, true, window);
    row("StaticText1", "Schermo", {24, 80, 182, 23}, Sizing::Text, "1. Scegli un'operazione", 16,
        true, face);
    row("OperatorBox", "Schermo", {24, 104, 185, 105}, Sizing::Fixed, "", 16, false, face);
    row("StaticText2", "Schermo", {272, 80, 277, 23}, Sizing::Text,
        "2. Imposta l'intervallo su cui operare", 16, true, face);
    row("StaticText3", "Schermo", {272, 152, 59, 23}, Sizing::Text, "Minimo", 16, true, face);
    row("StaticText4", "Schermo", {416, 152, 72, 23}, Sizing::Text, "Massimo", 16, true, face);
    // For SpinHeight the 28 is a least height: the field grows beyond it when its font needs more.
    row("LowEdt", "Schermo", {336, 149, 49, 28}, Sizing::SpinHeight, "0", 16, false, window);
    row("HighEdt", "Schermo", {496, 149, 49, 28}, Sizing::SpinHeight, "12", 16, false, window);
    // The ampersand is part of the stored text, so it has to stand in the expected string as well.
    row("Startmsg", "Schermo", {24, 240, 242, 23}, Sizing::Text,
        "3. Per iniziare premi il tasto &V. ", 16, true, face);
    row("StopMsg", "Schermo", {368, 240, 257, 20}, Sizing::Text,
        "(Premi il tasto &S per fermare il tempo.)", 13, true, face);
    row("StaticText7", "Schermo", {24, 280, 289, 23}, Sizing::Text,
        "4. Inserisci la risposta e premi \"Invio\".", 16, true, face);
    row("StaticText11", "Schermo", {32, 16, 576, 26}, Sizing::Text,
        "QUANTE OPERAZIONI RIESCI A RISOLVERE IN 60 SECONDI?", 19, true, ClassicStyle::clYellow);
    row("Panel1", "Schermo", {392, 280, 217, 113}, Sizing::Fixed, "", 16, false, scroll);
    row("Label3", "Panel1", {12, 12, 126, 18}, Sizing::Text, "Secondi rimanenti", 16, false,
        scroll);
    row("TimeLeftEdt", "Panel1", {168, 8, 33, 27}, Sizing::EditHeight, "60", 16, true, scroll);
    row("RightEdt", "Panel1", {168, 40, 33, 27}, Sizing::EditHeight, "0", 16, true, scroll);
    row("StaticText8", "Panel1", {12, 43, 123, 22}, Sizing::Text, "Risposte corrette", 16, false,
        scroll);
    row("WrongEdt", "Panel1", {168, 72, 33, 27}, Sizing::EditHeight, "0", 16, true, scroll);
    row("StaticText9", "Panel1", {12, 74, 134, 22}, Sizing::Text, "Risposte sbagliate", 16, false,
        scroll);
}

void TForm1Test::controlsAsDesigned() {
    QFETCH(QString, name);
    QFETCH(QString, parentName);
    QFETCH(QRect, bounds);
    QFETCH(int, sizing);
    QFETCH(QString, text);
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(QColor, color);

    // Declared before the form that is given it, so that it is destroyed after the form.
    RecordingAlertPlayer alerts;
    TForm1 form(alerts);
    auto *control = form.findChild<QWidget *>(name);
    QVERIFY2(control != nullptr, "every control is named as designed");
    // For Schermo, the one row without a parent name, this asks that the window has no object
    // name; the comparison with &form below then makes sure that the parent is the window and not
    // some other unnamed widget.
    QCOMPARE(control->parentWidget()->objectName(), parentName.isEmpty() ? QString() : parentName);
    if (parentName.isEmpty()) {
        QCOMPARE(control->parentWidget(), &form);
    }
    QCOMPARE(control->pos(), bounds.topLeft());
    // The height of a text line in the font in use. The expected heights are worked out from it,
    // so they hold for whichever face the font resolves to.
    const int cell = ClassicStyle::cellHeight(control->font());
    switch (Sizing(sizing)) {
        case Sizing::Fixed:
            QCOMPARE(control->size(), bounds.size());
            break;
        case Sizing::EditHeight:
            QCOMPARE(control->size(), QSize(bounds.width(), cell + 8));
            break;
        case Sizing::SpinHeight:
            QCOMPARE(control->width(), bounds.width());
            // The quarter is an integer division and is at most 4. A cell of 18 gives 18 + 4 + 6 =
            // 28, just the designed height of the range fields; a cell of 20 gives 30, and the
            // field must be that much taller.
            QCOMPARE(control->height(),
                     std::max(bounds.height(), cell + std::min(cell, 16) / 4 + 6));
            break;
        // The width may differ by an eighth, rounded down: 72 pixels for the 576 of StaticText11,
        // but 1 pixel for the 13 of Label1. The height may differ by 3 pixels whatever the size.
        case Sizing::Text:
            // Sized by its text; the faces stand in for the designed ones, so a few pixels off.
            QVERIFY2(std::abs(control->width() - bounds.width()) <= bounds.width() / 8,
                     qPrintable(QString::number(control->width())));
            QVERIFY2(std::abs(control->height() - bounds.height()) <= 3,
                     qPrintable(QString::number(control->height())));
            break;
    }
    QCOMPARE(textOf(control), text);
    QCOMPARE(control->font().pixelSize(), pixelSize);
    QCOMPARE(control->font().bold(), bold);
    QCOMPARE(colorOf(control), color);
}

// Looks at the window as constructed, before it is shown, since the first activation changes some
// of this state.
void TForm1Test::windowAsDesigned() {
    RecordingAlertPlayer alerts;
    TForm1 form(alerts);
    QCOMPARE(form.windowTitle(), QString::fromLatin1(config::Caption));
    // The name, a blank, the version as major.minor, three blanks and the address.
    const QRegularExpression captionShape(
        QStringLiteral("^%1 \\d+\\.\\d+   https?://\\S+$")
            .arg(QRegularExpression::escape(QLatin1String(config::DisplayName))));
    QVERIFY2(captionShape.match(form.windowTitle()).hasMatch(), qPrintable(form.windowTitle()));
    QCOMPARE(form.size(), QSize(634, 451));
    QCOMPARE(form.Schermo->designSize(), QSize(634, 451));
    QCOMPARE(form.pos(), QPoint(83, 75));
    QCOMPARE(form.palette().color(QPalette::Window), ClassicStyle::clYellow);
    QCOMPARE(form.font().pixelSize(), 16);
    QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(!form.windowIcon().isNull());
    // value(0) gives an invalid size when the icon has none to offer, so the comparison fails
    // cleanly where indexing an empty list would not.
    QCOMPARE(form.windowIcon().availableSizes().value(0), QSize(32, 32));
    QVERIFY(!form.Timer1->isActive());
    QCOMPARE(form.Timer1->interval(), 1000);
    QCOMPARE(form.Timer1->timerType(), Qt::PreciseTimer);
    // No operation is chosen yet; the first activation selects item 0.
    QCOMPARE(form.OperatorBox->itemIndex(), -1);
    QCOMPARE(form.StaticText11->textColor(), ClassicStyle::clTeal);
    // StaticText10 has no row in the controls table, so its font and place are checked here.
    QCOMPARE(form.StaticText10->font().pixelSize(), 11);
    QCOMPARE(form.StaticText10->pos(), QPoint(10, 431));
    QCOMPARE(form.StaticText11->font().italic(), true);
}

void TForm1Test::fontsResolveToInstalledFaces_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("family");
    QTest::newRow("Arial") << "EqEdt"
                           << "Liberation Sans";
    QTest::newRow("inherited Arial") << "Label3"
                                     << "Liberation Sans";
}

// QFontInfo tells which font is really used, where control->font() would repeat the family asked
// for. A missing face that the system replaces with another therefore fails here.
void TForm1Test::fontsResolveToInstalledFaces() {
    QFETCH(QString, control);
    QFETCH(QString, family);
    RecordingAlertPlayer alerts;
    TForm1 form(alerts);
    QCOMPARE(QFontInfo(form.findChild<QWidget *>(control)->font()).family(), family);
}

// The radio group counts as a single stop, its first button. EqEdt has the focus at the start and
// comes last in the list, so the eighth Tab has to wrap round to it.
void TForm1Test::tabOrderVisitsEveryStopAndWraps() {
    ShownWindow shown;
    TForm1 &form = *shown.form;
    const QList<QWidget *> expected = {form.AnsEdt,      form.OperatorBox->buttons().at(0),
                                       form.LowEdt,      form.HighEdt,
                                       form.TimeLeftEdt, form.RightEdt,
                                       form.WrongEdt,    form.EqEdt};
    QCOMPARE(QApplication::focusWidget(), form.EqEdt);
    for (QWidget *next : expected) {
        typeKey(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // Starts one before the end, because the focus is already on the last entry, EqEdt. The first
    // Backtab must reach WrongEdt, and the seventh AnsEdt.
    for (auto it = expected.rbegin() + 1; it != expected.rend(); ++it) {
        typeKey(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), *it);
    }
}

// The equation field holds one blank from the design, and gaining the focus selects it.
void TForm1Test::firstActivationFocusesTheEquationWithItsBlankSelected() {
    ShownWindow shown;
    TForm1 &form = *shown.form;
    QVERIFY(form.activated());
    QCOMPARE(QApplication::focusWidget(), form.EqEdt);
    QCOMPARE(form.EqEdt->selectedText(), QStringLiteral(" "));
    QCOMPARE(form.OperatorBox->itemIndex(), 0);
    // The multiplication and division signs are spelled as UTF-8 bytes, so fromUtf8() has to
    // decode them; fromLatin1() would make two characters of each.
    QCOMPARE(form.RangeLbl->text(), QString::fromUtf8("(intervallo degli operandi per +, -, e "
                                                      "\xC3\x97,\r intervallo del quoziente per "
                                                      "\xC3\xB7)"));
    QCOMPARE(form.Schermo->geometry(), form.rect());
}

void TForm1Test::radioGroupLaysOutItsItems() {
    RecordingAlertPlayer alerts;
    TForm1 form(alerts);
    const QList<QRadioButton *> buttons = form.OperatorBox->buttons();
    QCOMPARE(buttons.size(), 5);
    const QStringList items = {"Addizione", "Sottrazione", "Moltiplicazione", "Divisione",
                               "Tutte le operazioni"};
    // The buttons sit 16 pixels apart without gaps. The fifth runs from 20 + 16 * 4 = 84 to 100,
    // inside the 105 pixels of the box.
    for (int i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons[i]->text(), items[i]);
        QCOMPARE(buttons[i]->geometry(), QRect(8, 20 + 16 * i, 175, 16));
    }
}

void TForm1Test::gameRunsByClicksAlone() {
    ShownWindow shown;
    TForm1 &form = *shown.form;
    // The summary box opens within the tick() that ends the game, and that call returns once the
    // box is closed, so the closer has to be in place beforehand.
    BoxCloser closer(form, shown.alerts);

    QTest::mouseClick(form.Startmsg, Qt::LeftButton);
    QVERIFY(form.Timer1->isActive());
    QCOMPARE(form.TimeLeftEdt->text(), QStringLiteral("60"));
    QCOMPARE(form.RightEdt->text(), QStringLiteral("0"));
    QCOMPARE(form.WrongEdt->text(), QStringLiteral("0"));
    // An addition, because the first activation selected the first operation and the test leaves
    // it so.
    QVERIFY(
        QRegularExpression(QStringLiteral("^\\d+ \\+ \\d+$")).match(form.EqEdt->text()).hasMatch());
    QCOMPARE(form.AnsEdt->text(), QString());
    QCOMPARE(QApplication::focusWidget(), form.AnsEdt);

    form.gameWindow().tick();
    QCOMPARE(form.TimeLeftEdt->text(), QStringLiteral("59"));

    // A second start during the game changes nothing.
    const QString equation = form.EqEdt->text();
    QTest::mouseClick(form.Startmsg, Qt::LeftButton);
    QCOMPARE(form.EqEdt->text(), equation);
    QCOMPARE(form.TimeLeftEdt->text(), QStringLiteral("59"));

    // Stopping does not end the game on the spot: the countdown stays on, and the next tick goes
    // from 59 straight to 0 and shows the summary.
    QTest::mouseClick(form.StopMsg, Qt::LeftButton);
    QVERIFY(form.Timer1->isActive());
    form.gameWindow().tick();
    QCOMPARE(form.TimeLeftEdt->text(), QStringLiteral("0"));
    QVERIFY(!form.Timer1->isActive());
    QCOMPARE(closer.boxes.size(), std::size_t(1));
    QCOMPARE(closer.boxes[0].text,
             QStringLiteral("Hai dato 0 risposte corrette \n e 0 risposte sbagliate\nPremi V per "
                            "iniziare una nuova gara"));
    QCOMPARE(form.EqEdt->text(), QString());
    QCOMPARE(form.AnsEdt->text(), QString());

    // Stopping with no game changes nothing.
    QTest::mouseClick(form.StopMsg, Qt::LeftButton);
    QVERIFY(!form.Timer1->isActive());
}

// otherText is the field that is not typed into. The rows cover the three outcomes: a bound moved
// to keep the pair in order, the two swapped, or the text left as typed because its value already
// fits.
void TForm1Test::leavingARangeFieldKeepsTheBoundsInOrder_data() {
    QTest::addColumn<bool>("typeInLow");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("otherText");
    QTest::addColumn<QString>("lowAfter");
    QTest::addColumn<QString>("highAfter");
    QTest::newRow("equal bounds raise the upper") << true << "5"
                                                  << "5"
                                                  << "5"
                                                  << "6";
    QTest::newRow("crossed bounds swap") << true << "20"
                                         << "12"
                                         << "12"
                                         << "20";
    // Both rules at work: 500 is above 12, so the two change places, and as the upper bound 500 is
    // then cut to 100.
    QTest::newRow("swapped value limited") << true << "500"
                                           << "12"
                                           << "12"
                                           << "100";
    QTest::newRow("upper above its limit") << false << "150"
                                           << "0"
                                           << "0"
                                           << "100";
    // The value is raised to 1 rather than swapped with the 0, which would have left a negative
    // lower bound.
    QTest::newRow("upper below the lower") << false << "-5"
                                           << "0"
                                           << "0"
                                           << "1";
    // An empty upper field counts as 1. That is above 0, so the bounds are in order and the field
    // is not filled in.
    QTest::newRow("empty upper stays empty") << false << ""
                                             << "0"
                                             << "0"
                                             << "";
    // Here the same 1 is below 5, so the bounds swap and the 1 gets written out, in the lower
    // field.
    QTest::newRow("empty upper reads as 1") << false << ""
                                            << "5"
                                            << "1"
                                            << "5";
    // Read as 5, which fits, so the text is not rewritten without its sign.
    QTest::newRow("leading plus kept") << false << "+5"
                                       << "0"
                                       << "0"
                                       << "+5";
}

void TForm1Test::leavingARangeFieldKeepsTheBoundsInOrder() {
    QFETCH(bool, typeInLow);
    QFETCH(QString, typed);
    QFETCH(QString, otherText);
    QFETCH(QString, lowAfter);
    QFETCH(QString, highAfter);

    ShownWindow shown;
    TForm1 &form = *shown.form;
    SpinEdit *edited = typeInLow ? form.LowEdt : form.HighEdt;
    SpinEdit *other = typeInLow ? form.HighEdt : form.LowEdt;
    other->setText(otherText);
    QTest::mouseClick(edited, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), edited);
    edited->selectAll();
    // Deletes the old text explicitly, because in the rows with nothing to type no key would
    // replace the selection.
    typeKey(Qt::Key_Delete);
    typeText(typed);
    // Tab takes the focus out of the field, and the bounds are put in order on leaving, not while
    // typing.
    typeKey(Qt::Key_Tab);
    QCOMPARE(form.LowEdt->text(), lowAfter);
    QCOMPARE(form.HighEdt->text(), highAfter);
}

void TForm1Test::screenResolutionScalesTheDesign_data() {
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("windowFont");
    QTest::addColumn<QRect>("eqEdtBounds");
    QTest::addColumn<int>("eqEdtFont");
    QTest::newRow("96 dpi changes nothing") << 96 << 16 << QRect(40, 320, 129, 37) << 24;
    // 144 / 96 = 1.5, so 40, 320 becomes 60, 480 and the 24 pixel font 36. The width, 129 * 1.5 =
    // 193.5, is rounded up to 194.
    QTest::newRow("144 dpi") << 144 << 24 << QRect(60, 480, 194, 56) << 36;
}

void TForm1Test::screenResolutionScalesTheDesign() {
    QFETCH(int, dpi);
    QFETCH(int, windowFont);
    QFETCH(QRect, eqEdtBounds);
    QFETCH(int, eqEdtFont);
    RecordingAlertPlayer alerts;
    TForm1 form(alerts);
    // Passes the resolution in directly, so the result does not depend on the screen the test runs
    // on. The field's height is not compared, as it follows from the font.
    form.scaleToScreenResolution(dpi);
    QCOMPARE(form.font().pixelSize(), windowFont);
    QCOMPARE(form.EqEdt->pos(), eqEdtBounds.topLeft());
    QCOMPARE(form.EqEdt->width(), eqEdtBounds.width());
    QCOMPARE(form.EqEdt->font().pixelSize(), eqEdtFont);
    // The content still covers the design and is laid out for it.
    QCOMPARE(form.Schermo->size(), form.size());
    QCOMPARE(form.Schermo->designSize(), form.Schermo->size());
}

// A countdown that cannot start raised nothing the player could see.
void TForm1Test::countdownThatCannotStartShowsTheErrorBox() {
    ShownWindow shown;
    TForm1 &form = *shown.form;
    BoxCloser closer(form, shown.alerts);
    // A timer that lives in another thread cannot be started from this one.
    QThread elsewhere;
    // moveToThread() refuses an object that has a parent, so the timer has to leave the window
    // first.
    form.Timer1->setParent(nullptr);
    form.Timer1->moveToThread(&elsewhere);

    QTest::mouseClick(form.Startmsg, Qt::LeftButton);
    QCOMPARE(closer.boxes.size(), std::size_t(1));
    QCOMPARE(closer.boxes[0].text, QStringLiteral("Not enough timers available."));
    // The rest of the start is skipped, and the game counts as running but never ticks.
    QCOMPARE(form.EqEdt->text(), QStringLiteral(" "));
    // Without the game counting as running, this click would try the timer again and bring a
    // second error box.
    QTest::mouseClick(form.Startmsg, Qt::LeftButton);
    QCOMPARE(closer.boxes.size(), std::size_t(1));
    QVERIFY(form.isVisible());

    // Having lost its parent, the timer is no longer deleted along with the window. The pointer is
    // cleared so that the window is not left with one to a deleted object.
    delete form.Timer1;
    form.Timer1 = nullptr;
}

// A tick that fell due while the previous one pumped events ran nested inside it.
void TForm1Test::tickDueDuringATicksPumpWaitsForIt() {
    ShownWindow shown;
    TForm1 &form = *shown.form;
    QTest::mouseClick(form.Startmsg, Qt::LeftButton);
    QStringList shownWhileNested;
    // A zero timer fires as soon as events are processed, which first happens inside the tick()
    // below, so the second tick() is called from within the first.
    QTimer::singleShot(0, &form, [&] {
        shownWhileNested << form.TimeLeftEdt->text();
        form.gameWindow().tick();
        shownWhileNested << form.TimeLeftEdt->text();
    });
    form.gameWindow().tick();
    // The outer tick has already counted down to 59. A nested tick that ran at once would make the
    // second entry 58, and a list without two entries would mean the lambda did not run during the
    // tick.
    QCOMPARE(shownWhileNested, (QStringList{"59", "59"}));
    QCOMPARE(form.TimeLeftEdt->text(), QStringLiteral("59"));
    QTRY_COMPARE(form.TimeLeftEdt->text(), QStringLiteral("58"));
}

// Catches a deferred tick that ran under a box opened after it was deferred: it ended the game
// there without a summary (a second box is refused), and closing the box started the ended game
// again, at -1.
void TForm1Test::tickDeferredUntilABoxOpensWaitsForTheBox() {
    ShownWindow shown;
    TForm1 &form = *shown.form;
    BoxCloser closer(form, shown.alerts);
    QTest::mouseClick(form.Startmsg, Qt::LeftButton);
    // In the tick's pump: S, so that the next tick ends the game, and a tick that falls due.
    QTimer::singleShot(0, &form, [&] {
        form.StopMsg->click();
        form.gameWindow().tick();
    });
    form.gameWindow().tick();
    // Still 59, so the tick called from the pump has been put off and has not ended the game yet.
    QCOMPARE(form.TimeLeftEdt->text(), QStringLiteral("59"));
    // Before the deferred tick runs, a refused letter brings a box, which stays open a while.
    closer.whileOpen = [] { QTest::qWait(50); };
    typeKey(Qt::Key_X);
    QCOMPARE(closer.boxes.size(), std::size_t(1));
    // The countdown is stopped while the box is open and must be on again once typeKey() returns,
    // as the next line checks.
    QCOMPARE(closer.boxes.front().countdownOnWhileOpen, false);
    QVERIFY(form.Timer1->isActive());
    // Lets the summary box, the second one, close without the extra wait.
    closer.whileOpen = nullptr;

    // The game ends at the next tick, with its summary, and stays ended.
    QTRY_COMPARE_WITH_TIMEOUT(closer.boxes.size(), std::size_t(2), 5000);
    QVERIFY(closer.boxes.back().text.startsWith(QStringLiteral("Hai dato")));
    // Longer than the one-second interval, so a countdown wrongly started again would have ticked
    // by now and changed the 0.
    QTest::qWait(1500);
    QVERIFY(!form.Timer1->isActive());
    QCOMPARE(form.TimeLeftEdt->text(), QStringLiteral("0"));
    QCOMPARE(closer.boxes.size(), std::size_t(2));
}

void TForm1Test::countdownRestartsWithAFullSecondAfterABox() {
    ShownWindow shown;
    TForm1 &form = *shown.form;
    BoxCloser closer(form, shown.alerts);
    QTest::mouseClick(form.Startmsg, Qt::LeftButton);
    // Uses up half of the running second. A countdown that merely resumed after the box would have
    // about 500 ms left, well below the 800 asked for; one started afresh has close to 1000.
    QTest::qWait(500);
    typeKey(Qt::Key_Return);  // "Enter a number"
    QCOMPARE(closer.boxes.size(), std::size_t(1));
    QVERIFY(form.Timer1->isActive());
    QVERIFY2(form.Timer1->remainingTime() > 800,
             qPrintable(QString::number(form.Timer1->remainingTime())));
}

// Supplies main(), which creates the application before the test object. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TForm1Test)
#include "tform1test.moc"
