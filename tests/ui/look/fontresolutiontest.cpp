#include <QFont>
#include <QTest>

#include "ui/look/fontresolution.h"

class FontResolutionTest : public QObject {
    Q_OBJECT
private slots:
    void convertsAtTheResolution_data() {
        QTest::addColumn<int>("pixelsPerInch");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("pixelsBack");
        QTest::newRow("16 px at 96 dpi") << 96 << 16 << 12 << 16;
        QTest::newRow("20 px at 120 dpi") << 120 << 20 << 12 << 20;
        QTest::newRow("12 px at 72 dpi") << 72 << 12 << 12 << 12;
        // 9.75 pt to 10, 13.33 px to 13.
        QTest::newRow("13 px at 96 dpi rounds") << 96 << 13 << 10 << 13;
        // 8.25 pt to 8, 10.67 px to 11.
        QTest::newRow("11 px at 96 dpi rounds") << 96 << 11 << 8 << 11;
        // 18.6 pt to 19, 31.67 px to 32.
        QTest::newRow("31 px at 120 dpi rounds") << 120 << 31 << 19 << 32;
        // 1.5 pt, a half, goes up to 2; 2 pt are 8 px.
        QTest::newRow("a half point goes up") << 72 * 4 << 6 << 2 << 8;
    }
    void convertsAtTheResolution() {
        // Catches points counted at a fixed 96 pixels per inch, or truncated instead of rounded.
        QFETCH(int, pixelsPerInch);
        QFETCH(int, pixels);
        const FontResolution resolution(pixelsPerInch);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(pixels);

        QTEST(resolution.points(font), "points");
        QFETCH(int, points);
        resolution.setPoints(font, points);
        QTEST(font.pixelSize(), "pixelsBack");
    }
};

QTEST_MAIN(FontResolutionTest)
#include "fontresolutiontest.moc"
