#include <QFontMetrics>
#include <QRadioButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QTest>

#include <cmath>

#include "ui/controls/bevelpanel.h"
#include "ui/controls/editfield.h"
#include "ui/controls/label.h"
#include "ui/controls/radiogroup.h"
#include "ui/controls/spinbutton.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/statictext.h"
#include "ui/layout/tnobderesizerpanel.h"
#include "ui/look/classicstyle.h"
#include "ui/platform/silentalertplayer.h"
#include "ui/tform1.h"
#include "windowlayout.h"

namespace {

// Records the sizes a widget is given, in order.
class SizeRecorder : public QObject {
public:
    explicit SizeRecorder(QWidget *widget) { widget->installEventFilter(this); }

    QList<QSize> sizes;

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() == QEvent::Resize) {
            sizes.append(static_cast<QResizeEvent *>(event)->size());
        }
        return false;
    }
};

// Shown at its design size and activated, as at start-up before the window takes its first size.
bool showAtDesignSize(TForm1 &form) {
    form.show();
    return QTest::qWaitForWindowActive(&form) && form.size() == TForm1::DesignClientSize;
}

// A bound that keeps its single-precision fraction of the parent's client area, the product taken
// in full precision and rounded to the nearest integer with halves to the even neighbour.
int scaledLength(int designed, int designedWhole, int whole) {
    const float ratio = float(designed) / float(designedWhole);
    return int(std::nearbyint(double(ratio) * double(whole)));
}

QRect scaledRect(const QRect &designed, const QSize &designedParent, const QSize &parent) {
    return {scaledLength(designed.x(), designedParent.width(), parent.width()),
            scaledLength(designed.y(), designedParent.height(), parent.height()),
            scaledLength(designed.width(), designedParent.width(), parent.width()),
            scaledLength(designed.height(), designedParent.height(), parent.height())};
}

QSize staticTextFit(const StaticText &text) {
    return {QFontMetrics(text.font()).horizontalAdvance(text.text()) + 4,
            ClassicStyle::cellHeight(text.font()) + 4};
}

QSize labelFit(const Label &label) {
    return {QFontMetrics(label.font()).horizontalAdvance(label.text()),
            ClassicStyle::cellHeight(label.font())};
}

enum class Reach { Resize, Maximize, MaximizeAndRestore };

}  // namespace

Q_DECLARE_METATYPE(Reach)

class WindowLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void twiceTheDesignSize_data();
    void twiceTheDesignSize();
    void controlsAtOddSizes_data();
    void controlsAtOddSizes();
    void editFieldAdaptsAfterItsScaledBounds();
    void panelContentScalesFromPanelClient_data();
    void panelContentScalesFromPanelClient();
    void shrinkingAndGrowingBackRestoresLayout_data();
    void shrinkingAndGrowingBackRestoresLayout();
    void fontsBelowOnePointGetOnePoint_data();
    void fontsBelowOnePointGetOnePoint();
    void autosizedControlsFitTheirText_data();
    void autosizedControlsFitTheirText();
    void compositeControlsRescaleTheirParts_data();
    void compositeControlsRescaleTheirParts();
    void resizingTheWindowRunsTheLayoutStep_data();
    void resizingTheWindowRunsTheLayoutStep();
    void minimizingDoesNotRescale();
};

void WindowLayoutTest::initTestCase() {
    ClassicStyle::apply();
}

void WindowLayoutTest::twiceTheDesignSize_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("width");
    // 0 for an edit field: its height follows its new font, cell height + 8.
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("fontPixels");
    QTest::newRow("EqEdt") << "EqEdt" << QPoint(80, 640) << 258 << 0 << 48;
    QTest::newRow("AnsEdt") << "AnsEdt" << QPoint(480, 640) << 194 << 0 << 48;
    QTest::newRow("Panel1") << "Panel1" << QPoint(784, 560) << 434 << 226 << 32;
    // Its font from its client area inside the edge, 29 x 22 designed and 62 x 48 now:
    // min(12/29 x 62 = 25.66, 12/22 x 48 = 26.18) gives 25 pt, 33 px.
    QTest::newRow("TimeLeftEdt in Panel1") << "TimeLeftEdt" << QPoint(336, 16) << 66 << 0 << 33;
    QTest::newRow("OperatorBox") << "OperatorBox" << QPoint(48, 208) << 370 << 210 << 32;
    QTest::newRow("RangeLbl") << "RangeLbl" << QPoint(560, 208) << 594 << 82 << 27;
}

void WindowLayoutTest::twiceTheDesignSize() {
    // Catches controls placed, sized or given fonts off their proportions when the client
    // area doubles.
    QFETCH(QString, control);
    QFETCH(int, height);
    SilentAlertPlayer alerts;
    TForm1 form(alerts);
    QVERIFY(showAtDesignSize(form));
    auto *widget = form.findChild<QWidget *>(control);
    QVERIFY(widget);

    form.resize(1268, 902);

    QTEST(widget->pos(), "pos");
    QTEST(widget->width(), "width");
    QTEST(widget->font().pixelSize(), "fontPixels");
    QCOMPARE(widget->height(), height > 0 ? height : ClassicStyle::cellHeight(widget->font()) + 8);
}

void WindowLayoutTest::controlsAtOddSizes_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("fontPixels");
    // Worked by hand. Bounds: the single-precision ratio times the new client size in full
    // precision, halves to even. Fonts of edit and spin fields: points / designed client area times
    // the new client area, both inside the 2-pixel edge, in single precision, the smaller
    // truncated. EqEdt and AnsEdt are 35 high at the design (their 24 px font's cell + 8), so
    // their client area is 125 x 31 and 93 x 31; TimeLeftEdt is 26 high (its 16 px font's cell
    // + 8), its client area 29 x 22; a spin field's is 45 x 24.
    const QSize small(317, 226);
    // 129/634 x 317 = 64.5000015 gives 65, where a single-precision product rounds to exactly
    // 64.5 and goes to the even 64. Height 35/451 x 226 = 17.54, 18; font
    // min(18/125 x 61 = 8.78, 18/31 x 14 = 8.13): 8 pt, 11 px (the whole rectangle gives 9 pt).
    QTest::newRow("317 x 226 EqEdt") << small << "EqEdt" << QPoint(20, 160) << 65 << 11;
    // 97/634 x 317 = 48.5 (a shade below) gives 48, 240/634 x 317 = 120.
    QTest::newRow("317 x 226 AnsEdt") << small << "AnsEdt" << QPoint(120, 160) << 48 << 11;
    // 217/634 x 317 = 108.5 (a shade above) gives 109, 113/451 x 226 = 56.6 gives 57.
    QTest::newRow("317 x 226 Panel1") << small << "Panel1" << QPoint(196, 140) << 109 << 8;
    // In Panel1's 109 x 57: 168/217 x 109 = 84.4, 33/217 x 109 = 16.58 gives 17; height
    // 26/113 x 57 = 13.12, 13; font min(12/29 x 13 = 5.38, 12/22 x 9 = 4.91): 4 pt, 5 px.
    QTest::newRow("317 x 226 TimeLeftEdt") << small << "TimeLeftEdt" << QPoint(84, 4) << 17 << 5;
    const QSize wide(1920, 1009);
    // 129/634 x 1920 = 390.66, 391; 35/451 x 1009 = 78.3, 78; font
    // min(18/125 x 387 = 55.73, 18/31 x 74 = 42.97): 42 pt, 56 px (the whole rectangle: 53 px).
    QTest::newRow("1920 x 1009 EqEdt") << wide << "EqEdt" << QPoint(121, 716) << 391 << 56;
    QTest::newRow("1920 x 1009 AnsEdt") << wide << "AnsEdt" << QPoint(727, 716) << 294 << 56;
    // Panel1 657 x 253; in it 33/217 x 657 = 99.9, 100; 26/113 x 253 = 58.21, 58; font
    // min(12/29 x 96 = 39.72, 12/22 x 54 = 29.45): 29 pt, 39 px (the whole rectangle: 35 px).
    QTest::newRow("1920 x 1009 TimeLeftEdt")
        << wide << "TimeLeftEdt" << QPoint(509, 18) << 100 << 39;
    // 336/634 x 1920 = 1017.54, 1018; 49/634 x 1920 = 148.39, 148; 28/451 x 1009 = 62.64, 63;
    // font min(12/45 x 144 = 38.4, 12/24 x 59 = 29.5): 29 pt, 39 px (the whole rectangle: 36 px).
    QTest::newRow("1920 x 1009 LowEdt") << wide << "LowEdt" << QPoint(1018, 333) << 148 << 39;
}

void WindowLayoutTest::controlsAtOddSizes() {
    // Catches bounds products rounded in single precision, and fonts of edit and spin
    // fields scaled from their whole rectangle instead of their client area inside the edge.
    QFETCH(QSize, size);
    QFETCH(QString, control);
    SilentAlertPlayer alerts;
    TForm1 form(alerts);
    QVERIFY(showAtDesignSize(form));
    auto *widget = form.findChild<QWidget *>(control);
    QVERIFY(widget);

    form.resize(size);

    QTEST(widget->pos(), "pos");
    QTEST(widget->width(), "width");
    QTEST(widget->font().pixelSize(), "fontPixels");
}

void WindowLayoutTest::editFieldAdaptsAfterItsScaledBounds() {
    // Catches an edit field fitted to its font before it takes its scaled bounds, or scaled
    // from bounds other than those it had at the design size.
    SilentAlertPlayer alerts;
    TForm1 form(alerts);
    QVERIFY(showAtDesignSize(form));
    // The field follows its 24 px font from the start, so it is 35 high rather than the 37 it was
    // placed with, and its ratios are taken from that.
    const int designedHeight = form.EqEdt->height();
    QCOMPARE(designedHeight, ClassicStyle::cellHeight(form.EqEdt->font()) + 8);
    const SizeRecorder recorder(form.EqEdt);

    form.resize(1268, 902);

    QCOMPARE(recorder.sizes.size(), 2);
    QCOMPARE(recorder.sizes.at(0), QSize(258, 2 * designedHeight));
    QCOMPARE(recorder.sizes.at(1), QSize(258, ClassicStyle::cellHeight(form.EqEdt->font()) + 8));
}

void WindowLayoutTest::panelContentScalesFromPanelClient_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("panel");
    QTest::addColumn<QPoint>("label3");
    QTest::addColumn<QPoint>("timeLeftEdt");
    QTest::addColumn<QPoint>("rightEdt");
    QTest::addColumn<QPoint>("wrongEdt");
    QTest::addColumn<QPoint>("staticText8");
    QTest::addColumn<QPoint>("staticText9");
    QTest::addColumn<int>("editWidth");
    QTest::newRow("1268 x 902") << QSize(1268, 902) << QRect(784, 560, 434, 226) << QPoint(24, 24)
                                << QPoint(336, 16) << QPoint(336, 80) << QPoint(336, 144)
                                << QPoint(24, 86) << QPoint(24, 148) << 66;
    // In the rows below, scaling by the window's growth instead of Panel1's new client area puts a
    // control one pixel off.
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QRect(1187, 671, 657, 271)
                                 << QPoint(36, 29) << QPoint(509, 19) << QPoint(509, 96)
                                 << QPoint(509, 173) << QPoint(36, 103) << QPoint(36, 177) << 100;
    QTest::newRow("3840 x 2160") << QSize(3840, 2160) << QRect(2374, 1341, 1314, 541)
                                 << QPoint(73, 57) << QPoint(1017, 38) << QPoint(1017, 192)
                                 << QPoint(1017, 345) << QPoint(73, 206) << QPoint(73, 354) << 200;
    QTest::newRow("1366 x 768") << QSize(1366, 768) << QRect(845, 477, 468, 192) << QPoint(26, 20)
                                << QPoint(362, 14) << QPoint(362, 68) << QPoint(362, 122)
                                << QPoint(26, 73) << QPoint(26, 126) << 71;
}

void WindowLayoutTest::panelContentScalesFromPanelClient() {
    // Catches the controls inside Panel1 scaled from the window or from Panel1's old size.
    QFETCH(QSize, size);
    QFETCH(int, editWidth);
    SilentAlertPlayer alerts;
    TForm1 form(alerts);
    QVERIFY(showAtDesignSize(form));

    form.resize(size);

    QTEST(form.Panel1->geometry(), "panel");
    QTEST(form.Label3->pos(), "label3");
    QTEST(form.TimeLeftEdt->pos(), "timeLeftEdt");
    QTEST(form.RightEdt->pos(), "rightEdt");
    QTEST(form.WrongEdt->pos(), "wrongEdt");
    QTEST(form.StaticText8->pos(), "staticText8");
    QTEST(form.StaticText9->pos(), "staticText9");
    for (const EditField *field : {form.TimeLeftEdt, form.RightEdt, form.WrongEdt}) {
        QCOMPARE(field->width(), editWidth);
    }
}

void WindowLayoutTest::shrinkingAndGrowingBackRestoresLayout_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<QSize>>("detour");
    QTest::newRow("twice, through 1 x 1") << QSize(1268, 902) << QList<QSize>{{1, 1}};
    QTest::newRow("full HD, through an empty client area")
        << QSize(1920, 1080) << QList<QSize>{{0, 0}};
    QTest::newRow("800 x 600, through tiny and odd sizes")
        << QSize(800, 600) << QList<QSize>{{40, 30}, {3, 700}, {2500, 12}, {801, 600}};
}

void WindowLayoutTest::shrinkingAndGrowingBackRestoresLayout() {
    // Catches ratios taken again from rounded bounds or from fonts clamped at a tiny size,
    // so that the layout drifts with every resize.
    QFETCH(QSize, size);
    QFETCH(QList<QSize>, detour);
    SilentAlertPlayer alerts;
    TForm1 form(alerts);
    QVERIFY(showAtDesignSize(form));
    form.resize(size);
    const QStringList before = layoutOf(form);

    for (const QSize &step : detour) {
        form.resize(step);
    }
    form.resize(size);

    QCOMPARE(layoutOf(form), before);
}

void WindowLayoutTest::fontsBelowOnePointGetOnePoint_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("a twentieth of the design size") << QSize(32, 23);
    QTest::newRow("empty client area") << QSize(0, 0);
}

void WindowLayoutTest::fontsBelowOnePointGetOnePoint() {
    // Catches fonts truncated to 0 points, which Qt refuses, leaving them at their old size.
    QFETCH(QSize, size);
    QTest::failOnWarning(QRegularExpression(QStringLiteral("QFont::")));
    SilentAlertPlayer alerts;
    TForm1 form(alerts);
    QVERIFY(showAtDesignSize(form));

    form.resize(size);

    const QList<QWidget *> tree = form.Schermo->findChildren<QWidget *>();
    QCOMPARE(tree.size(), 32);
    for (const QWidget *widget : tree) {
        QCOMPARE(widget->font().pixelSize(), 1);
    }
    QVERIFY(form.EqEdt->font().bold());
    QVERIFY(form.StaticText11->font().italic());
    QCOMPARE(form.Schermo->font().pixelSize(), 16);
}

void WindowLayoutTest::autosizedControlsFitTheirText_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("textPixels");
    QTest::addColumn<QPoint>("staticText10");
    QTest::addColumn<QPoint>("label1");
    QTest::addColumn<QRect>("rangeLbl");
    QTest::newRow("twice") << QSize(1268, 902) << 32 << QPoint(20, 862) << QPoint(400, 648)
                           << QRect(560, 208, 594, 82);
    // Odd widths are halves here, a shade above in full precision, and go up: RangeLbl's
    // 297/634 x 317 = 148.500004 gives 149, and StaticText1's, odd at the design, lets its font
    // reach 6 pt.
    QTest::newRow("half") << QSize(317, 225) << 8 << QPoint(5, 215) << QPoint(100, 162)
                          << QRect(140, 52, 149, 20);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << 37 << QPoint(30, 1032) << QPoint(606, 776)
                                 << QRect(848, 249, 899, 98);
    QTest::newRow("3840 x 2160") << QSize(3840, 2160) << 76 << QPoint(61, 2064)
                                 << QPoint(1211, 1552) << QRect(1696, 498, 1799, 196);
    // Slightly larger: the fonts keep their size, so no font change makes the texts fit.
    QTest::newRow("640 x 456") << QSize(640, 456) << 16 << QPoint(10, 436) << QPoint(202, 328)
                               << QRect(283, 105, 300, 41);
}

void WindowLayoutTest::autosizedControlsFitTheirText() {
    // Catches texts that keep their scaled size or fit the font they had before the
    // rescale, fitting that moves them (StaticText10 is anchored to the bottom), and RangeLbl
    // losing its geometry.
    QFETCH(QSize, size);
    SilentAlertPlayer alerts;
    TForm1 form(alerts);
    QVERIFY(showAtDesignSize(form));

    form.resize(size);

    const QList<StaticText *> texts = form.findChildren<StaticText *>();
    QCOMPARE(texts.size(), 11);
    for (const StaticText *text : texts) {
        QCOMPARE(text->size(), staticTextFit(*text));
    }
    QCOMPARE(form.Label1->size(), labelFit(*form.Label1));
    QCOMPARE(form.Label3->size(), labelFit(*form.Label3));
    QTEST(form.StaticText1->font().pixelSize(), "textPixels");
    QTEST(form.StaticText10->pos(), "staticText10");
    QTEST(form.Label1->pos(), "label1");
    QTEST(form.RangeLbl->geometry(), "rangeLbl");
}

void WindowLayoutTest::compositeControlsRescaleTheirParts_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("twice") << QSize(1268, 902);
    QTest::newRow("half") << QSize(317, 225);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
}

void WindowLayoutTest::compositeControlsRescaleTheirParts() {
    // Catches the radio buttons and the arrow buttons left where their own control puts
    // them instead of at their proportions.
    QFETCH(QSize, size);
    SilentAlertPlayer alerts;
    TForm1 form(alerts);
    QVERIFY(showAtDesignSize(form));
    const QSize groupDesigned(185, 105);
    const auto designedButton = [](int i) { return QRect(8, 20 + 16 * i, 175, 16); };
    // The arrows lie in the spin field's client area, inside its 2-pixel edge.
    const QSize spinDesigned(45, 24);
    const QRect upDesigned(29, 0, 15, 11);
    const QRect downDesigned(29, 11, 15, 12);
    const QPoint edge(2, 2);
    const QList<QRadioButton *> buttons = form.OperatorBox->buttons();
    QCOMPARE(buttons.size(), 5);
    for (int i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons.at(i)->geometry(), designedButton(i));
    }
    QCOMPARE(form.LowEdt->upButton()->geometry(), upDesigned.translated(edge));
    QCOMPARE(form.LowEdt->downButton()->geometry(), downDesigned.translated(edge));

    form.resize(size);

    const QSize group = form.OperatorBox->contentsRect().size();
    for (int i = 0; i < buttons.size(); ++i) {
        QCOMPARE(buttons.at(i)->geometry(), scaledRect(designedButton(i), groupDesigned, group));
    }
    for (const SpinEdit *spin : {form.LowEdt, form.HighEdt}) {
        const QSize client = spin->size() - 2 * QSize(edge.x(), edge.y());
        QCOMPARE(spin->upButton()->geometry(),
                 scaledRect(upDesigned, spinDesigned, client).translated(edge));
        QCOMPARE(spin->downButton()->geometry(),
                 scaledRect(downDesigned, spinDesigned, client).translated(edge));
    }
}

void WindowLayoutTest::resizingTheWindowRunsTheLayoutStep_data() {
    QTest::addColumn<Reach>("reach");
    QTest::addColumn<QSize>("size");
    QTest::newRow("resized to twice") << Reach::Resize << QSize(1268, 902);
    QTest::newRow("resized to 800 x 600") << Reach::Resize << QSize(800, 600);
    QTest::newRow("resized to 3840 x 2160") << Reach::Resize << QSize(3840, 2160);
    QTest::newRow("resized below the design size") << Reach::Resize << QSize(300, 200);
    QTest::newRow("maximized") << Reach::Maximize << QSize();
    QTest::newRow("maximized and restored")
        << Reach::MaximizeAndRestore << TForm1::DesignClientSize;
}

void WindowLayoutTest::resizingTheWindowRunsTheLayoutStep() {
    // Catches a window whose content panel does not follow its client area.
    QFETCH(Reach, reach);
    QFETCH(QSize, size);
    SilentAlertPlayer alerts;
    TForm1 form(alerts);
    QVERIFY(showAtDesignSize(form));

    switch (reach) {
        case Reach::Resize:
            form.resize(size);
            break;
        case Reach::Maximize:
            form.showMaximized();
            QTRY_VERIFY(form.isMaximized() && form.size() != TForm1::DesignClientSize);
            size = form.size();
            break;
        case Reach::MaximizeAndRestore:
            form.showMaximized();
            QTRY_VERIFY(form.isMaximized() && form.size() != TForm1::DesignClientSize);
            form.showNormal();
            QTRY_VERIFY(!form.isMaximized() && form.size() == size);
            break;
    }

    QCOMPARE(form.size(), size);
    QCOMPARE(form.Schermo->geometry(), form.rect());
    QCOMPARE(form.Panel1->geometry(),
             scaledRect(QRect(392, 280, 217, 113), TForm1::DesignClientSize, size));
}

void WindowLayoutTest::minimizingDoesNotRescale() {
    // Catches a minimized window passing an empty client area to the panel, which would
    // rescale the content twice on the way down and back.
    SilentAlertPlayer alerts;
    TForm1 form(alerts);
    QVERIFY(showAtDesignSize(form));
    form.resize(1268, 902);
    // A rescale would put it back at 48, 160.
    form.StaticText1->move(1, 2);

    form.showMinimized();
    QTRY_VERIFY(form.isMinimized());
    QCOMPARE(form.Schermo->geometry(), QRect(0, 0, 1268, 902));
    QCOMPARE(form.StaticText1->pos(), QPoint(1, 2));

    form.showNormal();
    QTRY_VERIFY(!form.isMinimized());
    QCOMPARE(form.Schermo->geometry(), QRect(0, 0, 1268, 902));
    QCOMPARE(form.StaticText1->pos(), QPoint(1, 2));
}

QTEST_MAIN(WindowLayoutTest)
#include "windowlayouttest.moc"
