#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <QtGui/private/qfont_p.h>

#include "ui/controls/classiclook.h"
#include "ui/controls/fontfaces.h"

namespace {

QFont fontOf(const QString &family, int pixelSize, bool bold, bool italic) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// What a font shows the window: its metrics and the pixels of a text drawn with it.
struct Drawn {
    QImage pixels;
    qreal height = 0;
    qreal ascent = 0;
    qreal advance = 0;
};

Drawn draw(const QFont &font, const QString &text) {
    const QFontMetricsF metrics(font);
    Drawn drawn{QImage(int(metrics.horizontalAdvance(text)) + 8, int(metrics.height()) + 8,
                       QImage::Format_ARGB32_Premultiplied),
                metrics.height(), metrics.ascent(), metrics.horizontalAdvance(text)};
    drawn.pixels.fill(Qt::white);
    QPainter painter(&drawn.pixels);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(4, 4 + metrics.ascent()), text);
    return drawn;
}

}  // namespace

class FontFacesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ClassicLook::apply(); }

    void laterSizesDrawAsFontsMadeAnew_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<QString>("text");
        // The window's faces, at sizes that Qt draws from its glyph cache and above it.
        QTest::newRow("Arial bold, 27 px") << "Arial" << true << false << 27 << "12 + 7 =";
        QTest::newRow("Arial bold, 131 px") << "Arial" << true << false << 131 << "144 : 12";
        QTest::newRow("Arial, 9 px") << "Arial" << false << false << 9 << "Calcolampo: esercizi";
        QTest::newRow("MS Sans Serif, 40 px")
            << "MS Sans Serif" << false << false << 40 << "Risposte sbagliate";
        QTest::newRow("MS Sans Serif bold, 22 px") << "MS Sans Serif" << true << false << 22 << "=";
        QTest::newRow("Lucida Sans bold italic, 71 px")
            << "Lucida Sans" << true << true << 71 << "QUANTE OPERAZIONI RIESCI";
    }
    void laterSizesDrawAsFontsMadeAnew() {
        // Catches a derived engine that renders otherwise than one Qt makes for the size itself:
        // other hinting, antialiasing, metrics or kerning, so that the picture changes with
        // the way the window reached its size.
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(int, pixelSize);
        QFETCH(QString, text);
        const QFont sized = fontOf(family, pixelSize, bold, italic);

        QFontCache::instance()->clear();
        const Drawn madeAnew = draw(QFont(sized), text);
        QVERIFY(!fontfaces::isDerived(QFont(sized)));

        QFontCache::instance()->clear();
        fontfaces::prepare(fontOf(family, 16, bold, italic));
        fontfaces::prepare(sized);
        const QFont derived(sized);
        QVERIFY2(fontfaces::isDerived(derived), "the size was made the usual way");
        const Drawn fromFace = draw(derived, text);

        QCOMPARE(fromFace.height, madeAnew.height);
        QCOMPARE(fromFace.ascent, madeAnew.ascent);
        QCOMPARE(fromFace.advance, madeAnew.advance);
        QVERIFY(fromFace.pixels == madeAnew.pixels);
    }

    void onlyTheFirstSizeOfAFaceIsMadeTheUsualWay() {
        // Catches sizes derived across faces (bold from regular, one family from another), or a
        // face's first size left to be derived from nothing.
        QFontCache::instance()->clear();
        const QFont first = fontOf(QStringLiteral("DejaVu Sans"), 15, false, false);
        const QFont bigger = fontOf(QStringLiteral("DejaVu Sans"), 33, false, false);
        const QFont boldFirst = fontOf(QStringLiteral("DejaVu Sans"), 34, true, false);
        const QFont boldBigger = fontOf(QStringLiteral("DejaVu Sans"), 35, true, false);
        for (const QFont &font : {first, bigger, boldFirst, boldBigger})
            fontfaces::prepare(font);
        QVERIFY(!fontfaces::isDerived(first));
        QVERIFY(fontfaces::isDerived(bigger));
        QVERIFY(!fontfaces::isDerived(boldFirst));
        QVERIFY(fontfaces::isDerived(boldBigger));
        QVERIFY(QFontInfo(boldBigger).bold());
        QVERIFY(!QFontInfo(bigger).bold());
        QCOMPARE(QFontInfo(bigger).pixelSize(), 33);
    }
};

QTEST_MAIN(FontFacesTest)
#include "fontfacestest.moc"
