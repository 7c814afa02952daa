// The window's layout at a client size, whatever size it had before, on a desktop at 96, 120 or
// 144 dpi (TEST_DESKTOP_DPI; the test command runs it once for each, on a screen that announces
// that resolution). The window starts as the program starts it.
#include <QApplication>
#include <QScreen>
#include <QTest>

#include <memory>

#include "ui/application.h"
#include "ui/look/classicstyle.h"
#include "ui/platform/silentalertplayer.h"
#include "ui/tform1.h"
#include "windowlayout.h"

namespace {

int desktopDpi() {
    return qEnvironmentVariableIntValue("TEST_DESKTOP_DPI");
}

enum class Path { Directly, FromSmaller, FromLarger };

// The sizes the window takes on its way to `size`.
QList<QSize> sizesOnTheWay(Path path, const QSize &size) {
    switch (path) {
        case Path::Directly:
            return {size};
        case Path::FromSmaller:
            return {size / 2, size};
        case Path::FromLarger:
            return {size * 3 / 2, size};
    }
    return {};
}

// The window as the program starts it, shown at the size it is created with and activated, then
// resized through the sizes, as by a maximize and a border dragged.
struct WindowAfter {
    explicit WindowAfter(const QList<QSize> &sizes) {
        form.show();
        started = QTest::qWaitForWindowActive(&form) && form.activated();
        createdSize = form.size();
        for (const QSize &size : sizes) {
            form.resize(size);
        }
    }

    SilentAlertPlayer alerts;
    TForm1 form{alerts};
    bool started = false;
    QSize createdSize;
};

}  // namespace

Q_DECLARE_METATYPE(Path)

class LayoutAtSizeTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sameLayoutWhicheverSizeCameBefore_data();
    void sameLayoutWhicheverSizeCameBefore();
    void layoutWorkedByHand_data();
    void layoutWorkedByHand();
};

void LayoutAtSizeTest::initTestCase() {
    configureApplication();
    QVERIFY2(desktopDpi() > 0, "TEST_DESKTOP_DPI is not set");
    qInfo("desktop at %d dpi: device pixel ratio %g, %g logical dpi", desktopDpi(),
          qApp->devicePixelRatio(), QGuiApplication::primaryScreen()->logicalDotsPerInchY());
}

void LayoutAtSizeTest::sameLayoutWhicheverSizeCameBefore_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("half the design size") << QSize(317, 226);
    QTest::newRow("design size") << QSize(634, 451);
    QTest::newRow("wide and low") << QSize(1200, 451);
    QTest::newRow("1366 x 768 maximized") << QSize(1366, 705);
    QTest::newRow("1920 x 1080 maximized") << QSize(1920, 1009);
    QTest::newRow("3840 x 2160 maximized") << QSize(3840, 2101);
}

void LayoutAtSizeTest::sameLayoutWhicheverSizeCameBefore() {
    // Catches anything of an earlier size carried into the next, such as a range field's minimum
    // height for its earlier, larger font holding up its new bounds and its font taken from them.
    QFETCH(QSize, size);
    const WindowAfter direct(sizesOnTheWay(Path::Directly, size));
    QVERIFY(direct.started);
    QCOMPARE(direct.form.size(), size);
    const QStringList expected = layoutOf(direct.form);

    for (const Path path : {Path::FromSmaller, Path::FromLarger}) {
        const WindowAfter window(sizesOnTheWay(path, size));
        QVERIFY(window.started);
        QCOMPARE(window.form.size(), size);
        // Until its first change of size the window shows its design, which the rule need not
        // give back at the same size: in single precision 14/23 x 23 is 13.9999990, so the rule
        // truncates Label1's and StaticText11's 14 pt to 13.
        if (size == direct.createdSize) {
            QEXPECT_FAIL("", "the design as created, before the first rescale", Continue);
        }
        QCOMPARE(layoutOf(window.form), expected);
    }
}

void LayoutAtSizeTest::layoutWorkedByHand_data() {
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<int>("fontPixels");
    // Worked by hand. Bounds: the single-precision ratio of the recorded bounds to the parent's
    // recorded client area, times the new client area in full precision, halves to even. Fonts: the
    // font in whole points at the screen's resolution over the control's client area inside its
    // 2-pixel edge, times the new one in single precision; the smaller truncated to whole points,
    // converted back to pixels at that resolution. A range field then takes its minimum height,
    // cell + min(cell, 16) div 4 + 6, and an edit field cell + 8 (Liberation Sans: 16 px has an
    // 18-pixel cell, 37 px 42, 57 px bold 64).
    //
    // At 96 dpi the fields are recorded as created: a range field 49 x 28 (client 45 x 24), its
    // 16 px font 12 pt; TimeLeftEdt 33 x 26 (client 29 x 22) in Panel1's 217 x 113.
    const QSize wideAndLow(1200, 451);
    // 336/634 x 1200 = 635.96, 636; 49/634 x 1200 = 92.74, 93; 149 and 28 keep the height. Font
    // min(12/45 x 89 = 23.73, 12/24 x 24 = 12): 12 pt, 16 px, so the field stays 28 high.
    QTest::newRow("96 dpi, 1200 x 451, LowEdt")
        << 96 << wideAndLow << "LowEdt" << QRect(636, 149, 93, 28) << 16;
    // 496/634 x 1200 = 938.80, 939.
    QTest::newRow("96 dpi, 1200 x 451, HighEdt")
        << 96 << wideAndLow << "HighEdt" << QRect(939, 149, 93, 28) << 16;
    // Panel1 392/634 x 1200 = 741.96, 742; 217/634 x 1200 = 410.73, 411. In it 168/217 x 411 =
    // 318.19, 318; 33/217 x 411 = 62.502, 63. Font min(12/29 x 59 = 24.41, 12/22 x 22 = 12): 12 pt.
    QTest::newRow("96 dpi, 1200 x 451, TimeLeftEdt")
        << 96 << wideAndLow << "TimeLeftEdt" << QRect(318, 8, 63, 26) << 16;
    // At 120 dpi the window's 12 pt font is 20 px, whose cell is 23 instead of 18, so the window
    // scales its design by 23/18 as it is created (MulDiv): the content 810 x 576; Panel1 at 501,
    // 358, 277 x 144. A range field first fits the 20 px font it takes from the window
    // (23 + 4 + 6 = 33 high), then scales to 429, 190, 63 x 42 (client 59 x 38); its font, 20 px,
    // is 12 pt.
    // EqEdt scales to 51, 409, 165 wide, its font 24 px to 31 px (19 pt), so it is 35 + 8 = 43
    // high (client 161 x 39). TimeLeftEdt: 215, 10, 42 wide, 16 px bold to 20 px (12 pt), 23 + 8 =
    // 31 high (client 38 x 27).
    const QSize fullHd(1920, 1009);
    // 429/810 x 1920 = 1016.89, 1017; 190/576 x 1009 = 332.83, 333; 63/810 x 1920 = 149.33, 149;
    // 42/576 x 1009 = 73.57, 74. Font min(12/59 x 145 = 29.49, 12/38 x 70 = 22.11): 22 pt, 36.67,
    // 37 px (counted at 96 dpi, 20 px would be 15 pt and give 27 pt, 36 px). 42 + 4 + 6 = 52 high.
    QTest::newRow("120 dpi, 1920 x 1009, LowEdt")
        << 120 << fullHd << "LowEdt" << QRect(1017, 333, 149, 52) << 37;
    // 51/810 x 1920 = 120.89, 121; 409/576 x 1009 = 716.46, 716; 165/810 x 1920 = 391.11, 391;
    // 43/576 x 1009 = 75.32, 75. Font min(19/161 x 387 = 45.67, 19/39 x 71 = 34.59): 34 pt,
    // 56.67, 57 px (at 96 dpi: 23 pt, giving 41 pt, 55 px). 64 + 8 = 72 high.
    QTest::newRow("120 dpi, 1920 x 1009, EqEdt")
        << 120 << fullHd << "EqEdt" << QRect(121, 716, 391, 72) << 57;
    // Panel1 501/810 x 1920 = 1187.56, 1188; 358/576 x 1009 = 627.12, 627; 277/810 x 1920 =
    // 656.59, 657; 144/576 x 1009 = 252.25, 252. In it 215/277 x 657 = 509.95, 510; 10/144 x 252 =
    // 17.5000008, 18; 42/277 x 657 = 99.62, 100; 31/144 x 252 = 54.25, 54. Font min(12/38 x 96 =
    // 30.32, 12/27 x 50 = 22.22): 22 pt, 37 px; 42 + 8 = 50 high.
    QTest::newRow("120 dpi, 1920 x 1009, TimeLeftEdt")
        << 120 << fullHd << "TimeLeftEdt" << QRect(510, 18, 100, 50) << 37;
}

void LayoutAtSizeTest::layoutWorkedByHand() {
    // Catches font sizes counted in points at a resolution other than the screen's, and bounds or
    // fonts that depend on the way to the size.
    QFETCH(int, dpi);
    QFETCH(QSize, size);
    QFETCH(QString, control);
    if (dpi != desktopDpi()) {
        QSKIP("worked by hand for another resolution");
    }

    for (const Path path : {Path::Directly, Path::FromSmaller, Path::FromLarger}) {
        const WindowAfter window(sizesOnTheWay(path, size));
        QVERIFY(window.started);
        const auto *widget = window.form.findChild<QWidget *>(control);
        QVERIFY(widget);
        QTEST(widget->geometry(), "bounds");
        QTEST(widget->font().pixelSize(), "fontPixels");
    }
}

int main(int argc, char *argv[]) {
    prepareApplication();
    QApplication app(argc, argv);
    LayoutAtSizeTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "layoutatsizetest.moc"
