// The window on a desktop scaled from 100 % to 200 %, as the desktop announces it through its
// resolution (TEST_DESKTOP_DPI, 96 at 100 %): Qt's device pixel ratio and the window's own
// scaling to the screen's resolution together scale it once. Run once per scale, on a 3840 x 2160
// screen, by the offscreen platform and by an X server whose Xft.dpi the desktop sets.
#include <QScreen>
#include <QTest>

#include "tests/support/windowpixels.h"
#include "ui/application.h"
#include "ui/controls/editfield.h"
#include "ui/controls/statictext.h"
#include "ui/layout/tnobderesizerpanel.h"
#include "windowtestsupport.h"

namespace {

qreal desktopScale() {
    return qEnvironmentVariableIntValue("TEST_DESKTOP_DPI") / qreal(TForm1::DesignDpi);
}

// Within `fraction` of `expected`.
bool near(qreal actual, qreal expected, qreal fraction) {
    return std::abs(actual - expected) <= fraction * expected;
}

QString report(const QStringList &faults) {
    return QStringLiteral("\n  ") + faults.join(QStringLiteral("\n  "));
}

}  // namespace

class HighDpiTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void restoredWindowIsScaledOnce();
    void maximizedWindowFillsTheScreenOnce();
};

void HighDpiTest::initTestCase() {
    ClassicStyle::apply();
    QVERIFY2(desktopScale() > 0, "TEST_DESKTOP_DPI is not set");
    qInfo("desktop at %g dpi: device pixel ratio %g, %g logical dpi",
          desktopScale() * TForm1::DesignDpi, qApp->devicePixelRatio(),
          QGuiApplication::primaryScreen()->logicalDotsPerInchY());
}

void HighDpiTest::restoredWindowIsScaledOnce() {
    // Catches a window scaled by the desktop twice, once by Qt's device pixel ratio and
    // again by the resolution Qt reports, or not at all.
    RecordingAlertPlayer alerts;
    TForm1 form(alerts);
    const qreal dpr = form.devicePixelRatio();

    // The fonts' cells round to whole pixels, and the layout follows them.
    const QSizeF device = QSizeF(form.size()) * dpr;
    const QSizeF expected = QSizeF(TForm1::DesignClientSize) * desktopScale();
    QVERIFY2(near(device.width(), expected.width(), 0.06) &&
                 near(device.height(), expected.height(), 0.06),
             qPrintable(QStringLiteral("%1 x %2 device pixels, expected about %3 x %4")
                            .arg(device.width())
                            .arg(device.height())
                            .arg(expected.width())
                            .arg(expected.height())));
    const qreal fontPixels = form.EqEdt->font().pixelSize() * dpr;
    QVERIFY2(near(fontPixels, 24 * desktopScale(), 0.1),
             qPrintable(QStringLiteral("equation font %1 device pixels").arg(fontPixels)));
}

void HighDpiTest::maximizedWindowFillsTheScreenOnce() {
    // Catches a maximized window larger or smaller than the screen, fonts sized
    // for the wrong scale, and texts or edges lost at the scale's device pixel ratio.
    RecordingAlertPlayer alerts;
    TForm1 form(alerts);
    form.showMaximized();
    // A window manager on a loaded machine may take seconds to map and maximize the window.
    constexpr int patience = 30000;
    QVERIFY(QTest::qWaitForWindowExposed(&form, patience));
    // The first activation sets the range label's text; the picture is read after it.
    QTRY_VERIFY_WITH_TIMEOUT(form.activated(), patience);
    // A window manager's frame may be an odd number of device pixels: one logical pixel of slack.
    const QRect available = form.screen()->availableGeometry();
    const auto fills = [&] {
        const QRect frame = form.frameGeometry();
        return std::abs(frame.left() - available.left()) <= 1 &&
               std::abs(frame.top() - available.top()) <= 1 &&
               std::abs(frame.right() - available.right()) <= 1 &&
               std::abs(frame.bottom() - available.bottom()) <= 1;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(fills(),
                              qPrintable(QStringLiteral("frame %1,%2 %3x%4 on %5x%6 available")
                                             .arg(form.frameGeometry().x())
                                             .arg(form.frameGeometry().y())
                                             .arg(form.frameGeometry().width())
                                             .arg(form.frameGeometry().height())
                                             .arg(available.width())
                                             .arg(available.height())),
                              patience);
    QTRY_COMPARE_WITH_TIMEOUT(form.Schermo->size(), form.size(), patience);

    // The layout keeps each font at its designed share of its control's client area, in device
    // pixels whatever the scale: the equation's 24 pixels grow with the smaller proportion of its
    // field's client area, 129 x 35 of the design's 634 x 451 less the field's 2-pixel edge.
    const qreal dpr = form.devicePixelRatio();
    const QSizeF design(TForm1::DesignClientSize);
    const qreal proportion = std::min((129 * form.width() / design.width() - 4) / 125,
                                      (35 * form.height() / design.height() - 4) / 31);
    const qreal fontPixels = form.EqEdt->font().pixelSize() * dpr;
    QVERIFY2(near(fontPixels, 24 * proportion * dpr, 0.06),
             qPrintable(QStringLiteral("equation font %1 device pixels, expected about %2")
                            .arg(fontPixels)
                            .arg(24 * proportion * dpr)));

    form.Startmsg->click();
    form.Timer1->stop();
    QTest::keyClicks(form.AnsEdt, QStringLiteral("7"));
    const QImage pixels = windowpixels::paint(form);
    QVERIFY(!pixels.isNull());
    const QStringList faults =
        windowpixels::textFaults(form, pixels) + windowpixels::edgeFaults(form, pixels);
    QVERIFY2(faults.isEmpty(), qPrintable(report(faults)));
}

int main(int argc, char *argv[]) {
    prepareApplication();
    QApplication app(argc, argv);
    HighDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "highdpitest.moc"
