// What the window draws, read from its pixels, at every size from half the design size to 8K. Run
// once per device pixel ratio: the test command starts it with QT_SCALE_FACTOR 1, 1.25, 1.5 and 2.
#include <QTest>

#include "tests/support/windowpixels.h"
#include "ui/controls/bevelpanel.h"
#include "ui/controls/editfield.h"
#include "ui/controls/label.h"
#include "ui/controls/statictext.h"
#include "windowtestsupport.h"

namespace {

// The window during a game, with part of an answer typed.
struct GameUnderWay : ShownWindow {
    explicit GameUnderWay(QSize clientSize) {
        form->resize(clientSize);
        QCoreApplication::processEvents();
        form->Startmsg->click();
        // No tick may change the picture while it is read.
        form->Timer1->stop();
        QTest::keyClicks(form->AnsEdt, QStringLiteral("12"));
    }
};

QString report(const QStringList &faults) {
    return QStringLiteral("\n  ") + faults.join(QStringLiteral("\n  "));
}

}  // namespace

class DrawingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyTextAndEdgeIsDrawn_data();
    void everyTextAndEdgeIsDrawn();
    void opaqueControlsPaintEveryPixel_data() { everyTextAndEdgeIsDrawn_data(); }
    void opaqueControlsPaintEveryPixel();
    void theCheckSeesWhatIsMissing_data();
    void theCheckSeesWhatIsMissing();
};

void DrawingTest::initTestCase() {
    ClassicStyle::apply();
    qInfo("device pixel ratio %g", qApp->devicePixelRatio());
}

void DrawingTest::everyTextAndEdgeIsDrawn_data() {
    QTest::addColumn<QSize>("clientSize");
    QTest::newRow("half the design size") << QSize(317, 226);
    QTest::newRow("design size") << QSize(634, 451);
    QTest::newRow("1366 x 768 maximized") << QSize(1366, 705);
    QTest::newRow("1920 x 1080 maximized") << QSize(1920, 1009);
    QTest::newRow("2560 x 1440 maximized") << QSize(2560, 1381);
    QTest::newRow("3840 x 2160 maximized") << QSize(3840, 2101);
    QTest::newRow("7680 x 4320 maximized") << QSize(7680, 4260);
}

void DrawingTest::everyTextAndEdgeIsDrawn() {
    // Catches texts that a large font leaves undrawn or clipped, and control edges
    // lost at a fractional device pixel ratio.
    QFETCH(QSize, clientSize);
    GameUnderWay game(clientSize);

    const QImage pixels = windowpixels::paint(*game.form);

    QVERIFY(!pixels.isNull());
    QCOMPARE(pixels.size(), (QSizeF(clientSize) * game.form->devicePixelRatio()).toSize());
    const QStringList textFaults = windowpixels::textFaults(*game.form, pixels);
    QVERIFY2(textFaults.isEmpty(), qPrintable(report(textFaults)));
    const QStringList edgeFaults = windowpixels::edgeFaults(*game.form, pixels);
    QVERIFY2(edgeFaults.isEmpty(), qPrintable(report(edgeFaults)));
}

void DrawingTest::opaqueControlsPaintEveryPixel() {
    // Catches a control that tells Qt it paints all of its pixels, so that nothing is painted
    // under it, but leaves some as they were: they would show whatever the screen held before.
    QFETCH(QSize, clientSize);
    GameUnderWay game(clientSize);
    const qreal ratio = game.form->devicePixelRatio();
    const QColor unpainted(255, 0, 255);
    QStringList faults;
    const QList<QWidget *> widgets = game.form->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        if (!widget->isVisible() || !widget->testAttribute(Qt::WA_OpaquePaintEvent)) {
            continue;
        }
        // The device pixels wholly inside the control.
        const QSize inside(int(widget->width() * ratio), int(widget->height() * ratio));
        QImage pixels(inside, QImage::Format_ARGB32_Premultiplied);
        pixels.setDevicePixelRatio(ratio);
        pixels.fill(unpainted);
        widget->render(&pixels, QPoint(), QRegion(), QWidget::RenderFlags());
        int left = 0;
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x) {
                left += pixels.pixelColor(x, y) == unpainted ? 1 : 0;
            }
        }
        if (left > 0) {
            faults << QStringLiteral("%1 (%2) leaves %3 of %4 pixels unpainted")
                          .arg(widget->objectName(),
                               QLatin1String(widget->metaObject()->className()))
                          .arg(left)
                          .arg(inside.width() * inside.height());
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(report(faults)));
}

enum class Planted { InvisibleText, ClippedText, UnchangedText, CoveredEdge };
Q_DECLARE_METATYPE(Planted)

void DrawingTest::theCheckSeesWhatIsMissing_data() {
    QTest::addColumn<Planted>("planted");
    QTest::addColumn<QString>("named");
    QTest::newRow("a caption drawn in its background colour")
        << Planted::InvisibleText << QStringLiteral("StaticText1:");
    QTest::newRow("the equation cut in half") << Planted::ClippedText << QStringLiteral("EqEdt:");
    QTest::newRow("a count whose text changed but was not repainted")
        << Planted::UnchangedText << QStringLiteral("RightEdt:");
    QTest::newRow("a caption over the panel's light edge")
        << Planted::CoveredEdge << QStringLiteral("Panel1: top line");
}

void DrawingTest::theCheckSeesWhatIsMissing() {
    // Catches a pixel check that passes whatever is drawn.
    QFETCH(Planted, planted);
    QFETCH(QString, named);
    GameUnderWay game(QSize(1920, 1009));
    TForm1 &form = *game.form;
    QImage pixels;
    switch (planted) {
        case Planted::InvisibleText:
            form.StaticText1->setTextColor(form.StaticText1->color());
            pixels = windowpixels::paint(form);
            break;
        case Planted::ClippedText:
            form.EqEdt->setFixedHeight(form.EqEdt->height() / 2);
            pixels = windowpixels::paint(form);
            break;
        case Planted::UnchangedText:
            pixels = windowpixels::paint(form);
            form.RightEdt->setText(QStringLiteral("1000"));
            break;
        case Planted::CoveredEdge:
            form.Label3->move(form.Label3->x(), 0);
            pixels = windowpixels::paint(form);
            break;
    }

    const QStringList faults =
        windowpixels::textFaults(form, pixels) + windowpixels::edgeFaults(form, pixels);

    QVERIFY2(faults.size() == 1 && faults.first().startsWith(named), qPrintable(report(faults)));
}

QTEST_MAIN(DrawingTest)
#include "drawingtest.moc"
