/*
 * Checks how a Label sizes itself, breaks its text into lines and paints its background. The tests
 * set properties on a label and read back its geometry or a grabbed picture of it. Expected sizes
 * are computed from QFontMetrics and ClassicStyle::cellHeight with the same font, so most of them
 * follow whatever font the machine resolves. Line counts are read off the picture, by finding
 * which cell-high bands hold a pixel that is not background.
 */
#include <QFontMetrics>
#include <QImage>
#include <QTest>

#include "ui/controls/bevelpanel.h"
#include "ui/controls/label.h"
#include "ui/look/classicstyle.h"

namespace {

// Rows of `image` holding a pixel other than `background`.
QList<int> inkRows(const QImage &image, const QColor &background) {
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != background) {
                rows.append(y);
                // One differing pixel settles the row; leaving the inner loop here keeps each row
                // in the list once, in rising order.
                break;
            }
        }
    }
    return rows;
}

int linesWithInk(const QImage &image, const QColor &background, int cell) {
    QSet<int> lines;
    for (int y : inkRows(image, background)) {
        lines.insert(y / cell);
    }
    return static_cast<int>(lines.size());
}

}  // namespace

class LabelTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ClassicStyle::apply(); }

    void autoSizeFitsTheText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QFont>("font");
        QTest::newRow("equals sign") << "=" << ClassicStyle::designFont("MS Sans Serif", 19, true);
        QTest::newRow("seconds left")
            << "Secondi rimanenti" << ClassicStyle::designFont("Arial", 16);
        QTest::newRow("empty") << "" << ClassicStyle::designFont("Arial", 16);
    }
    void autoSizeFitsTheText() {
        QFETCH(QString, text);
        QFETCH(QFont, font);
        Label label;
        // The size 300 x 50 has to give way to the text's own size, while the position 200, 324
        // stays.
        label.setGeometry(200, 324, 300, 50);
        label.setText(text);
        label.setFont(font);
        QCOMPARE(label.geometry(), QRect(200, 324, QFontMetrics(font).horizontalAdvance(text),
                                         ClassicStyle::cellHeight(font)));

        // Font and text change one at a time, so each setter has to resize the label by itself.
        const QFont larger = ClassicStyle::designFont(font.family(), font.pixelSize() * 2);
        label.setFont(larger);
        QCOMPARE(label.size(), QSize(QFontMetrics(larger).horizontalAdvance(text),
                                     ClassicStyle::cellHeight(larger)));
        label.setText(text + "==");
        QCOMPARE(label.width(), QFontMetrics(larger).horizontalAdvance(text + "=="));
    }

    void designedEqualsSign() {
        Label label;
        label.setFont(ClassicStyle::designFont("MS Sans Serif", 19, true));
        label.setText("=");
        // Widths 12 to 14 and heights 23 to 25 pass.
        QVERIFY(qAbs(label.width() - 13) <= 1);
        QVERIFY(qAbs(label.height() - 24) <= 1);
    }

    void withoutAutoSizeKeepsItsGeometry() {
        Label label;
        label.setAutoSize(false);
        label.setGeometry(280, 104, 297, 41);
        label.setText("una riga molto, molto, molto, molto lunga, più lunga del riquadro");
        label.setFont(ClassicStyle::designFont("MS Sans Serif", 24));
        QCOMPARE(label.geometry(), QRect(280, 104, 297, 41));
    }

    void wrapping_data() {
        QTest::addColumn<bool>("wordWrap");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        // Expected lines: "uno due tre", "quattro cinque" and "sei".
        QTest::newRow("wraps at word boundaries") << true << "uno due tre quattro cinque sei" << 3;
        QTest::newRow("carriage return breaks the line") << true << "uno\rdue" << 2;
        QTest::newRow("CR LF is one break") << true << "uno\r\ndue" << 2;
        QTest::newRow("line feed breaks the line") << true << "uno\ndue" << 2;
        QTest::newRow("no wrap keeps one line") << false << "uno due tre quattro cinque sei" << 1;
    }
    void wrapping() {
        QFETCH(bool, wordWrap);
        QFETCH(QString, text);
        QFETCH(int, lines);
        Label label;
        label.setAutoSize(false);
        label.setWordWrap(wordWrap);
        label.setFont(ClassicStyle::designFont("MS Sans Serif", 13));
        label.setColor(Qt::white);
        label.setText(text);
        const int cell = ClassicStyle::cellHeight(label.font());
        const QFontMetrics metrics(label.font());
        // Wide enough for "quattro cinque" and 2 pixels more. Five cells of height leave room
        // beyond the 3 lines expected at most, so a surplus line shows up in the count instead of
        // being cut off.
        label.resize(metrics.horizontalAdvance("quattro cinque") + 2, 5 * cell);
        QCOMPARE(linesWithInk(label.grab().toImage(), Qt::white, cell), lines);
    }

    void isOpaqueInItsOwnColour() {
        BevelPanel panel;
        panel.setColor(ClassicStyle::clTeal);
        Label label(&panel);
        label.setText("=");
        label.setColor(ClassicStyle::clYellow);
        const QImage image = label.grab().toImage();
        QCOMPARE(image.pixelColor(0, 0), ClassicStyle::clYellow);
        QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), ClassicStyle::clYellow);
    }

    void takesThePanelsColourUnlessItHasItsOwn() {
        BevelPanel panel;
        Label label(&panel);
        label.setText("Secondi rimanenti");
        // Set after the label was created, so the label has to follow the panel and not a colour
        // copied at the start.
        panel.setColor(ClassicStyle::clTeal);
        QCOMPARE(label.color(), ClassicStyle::clTeal);
        QCOMPARE(label.grab().toImage().pixelColor(0, 0), ClassicStyle::clTeal);
    }
};

QTEST_MAIN(LabelTest)
#include "labeltest.moc"
