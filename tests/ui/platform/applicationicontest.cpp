/*
 * Checks the program's icon in two places: as applicationIcon() returns it at run time, and as
 * image files under RESOURCES_DIR. The run-time icon is taken apart pixel by pixel, while the
 * files are compared by size or byte for byte. The paths of the rendered files are built from
 * AppId, so the files must carry that name.
 */
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QSet>
#include <QtTest>

#include "ui/platform/applicationicon.h"

namespace {

const QString AppId = QStringLiteral("io.github.calcolampo.Calcolampo");

// A file that cannot be opened gives an empty array, just like an empty file, so a caller must
// rule out empty before comparing two results, or two absent files would count as equal.
QByteArray contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class ApplicationIconTest : public QObject {
    Q_OBJECT

private slots:
    void isOne32PixelImageIn256Colours();
    void installedImagesHaveTheirSizes_data();
    void installedImagesHaveTheirSizes();
    void installedScalableImageIsTheSource();
};

// Catches an icon missing from the program, as happens when the linker drops its resources.
void ApplicationIconTest::isOne32PixelImageIn256Colours() {
    const QIcon icon = applicationIcon();
    QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(32, 32)});

    const QImage image =
        icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(32, 32));
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            colours.insert(image.pixel(x, y));
        }
    }
    // Colours are counted as whole ARGB values, so differences in alpha count too; 17 to 256
    // distinct values pass.
    QVERIFY(colours.size() > 16);
    QVERIFY(colours.size() <= 256);
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(16, 16)), 255);
}

void ApplicationIconTest::installedImagesHaveTheirSizes_data() {
    QTest::addColumn<int>("size");
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QTest::addRow("%dx%d", size, size) << size;
    }
}

// Catches a desktop icon rendered at the wrong size for its folder.
void ApplicationIconTest::installedImagesHaveTheirSizes() {
    QFETCH(int, size);
    // The first arg() fills both %1, so 16 gives "16x16". A file that fails to load leaves a null
    // image of size 0x0, which fails the comparison.
    const QImage image(
        QStringLiteral(RESOURCES_DIR "/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(AppId));
    QCOMPARE(image.size(), QSize(size, size));
}

// Catches an edited icon whose installed copy was not rendered again.
void ApplicationIconTest::installedScalableImageIsTheSource() {
    const QByteArray source = contents(QStringLiteral(RESOURCES_DIR "/calcolampo.svg"));
    QVERIFY(!source.isEmpty());
    QCOMPARE(
        contents(QStringLiteral(RESOURCES_DIR "/icons/hicolor/scalable/apps/%1.svg").arg(AppId)),
        source);
}

QTEST_MAIN(ApplicationIconTest)
#include "applicationicontest.moc"
