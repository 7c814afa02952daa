/*
 * Checks the application-wide look that ClassicStyle installs: the fonts it resolves, their cell
 * heights, the style it draws over and the palette colours. ClassicStyle::apply() runs once before
 * the tests and is not undone between them, so they all read the same QApplication state. The font
 * and palette tests take their cases from tables, while the style and named-colour checks stand
 * alone.
 */
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QProxyStyle>
#include <QTest>

#include "ui/look/classicstyle.h"

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once per row,
// fetching columns by name, so a QFETCH variable must match its column's name and type.
class ClassicStyleTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ClassicStyle::apply(); }

    void resolvesDesignFamilies_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("resolved");
        QTest::newRow("Arial") << "Arial" << false << false << "Liberation Sans";
        QTest::newRow("Arial bold") << "Arial" << true << false << "Liberation Sans";
        QTest::newRow("MS Sans Serif")
            << "MS Sans Serif" << false << false << "DejaVu Sans Condensed";
        QTest::newRow("MS Sans Serif bold")
            << "MS Sans Serif" << true << false << "DejaVu Sans Condensed";
        QTest::newRow("Lucida Sans bold italic")
            << "Lucida Sans" << true << true << "Liberation Sans";
    }
    void resolvesDesignFamilies() {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QString, resolved);
        // QFontInfo reports the font the system actually matched, where QFont would only repeat
        // the family asked for. The resolved families must therefore be installed for these rows
        // to pass.
        const QFontInfo info(ClassicStyle::designFont(family, 19, bold, italic));
        QCOMPARE(info.family(), resolved);
        QCOMPARE(info.bold(), bold);
        QCOMPARE(info.italic(), italic);
        QCOMPARE(info.pixelSize(), 19);
    }

    void cellHeight_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixelHeight");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("cell");
        QTest::newRow("Arial 16") << "Arial" << 16 << false << 18;
        QTest::newRow("Arial 16 bold") << "Arial" << 16 << true << 18;
        // Edit field heights build on these cells: the layout test expects cell + 8, so 27 + 8 =
        // 35 here and 18 + 8 = 26 for Arial 16.
        QTest::newRow("Arial 24 bold") << "Arial" << 24 << true << 27;
        QTest::newRow("MS Sans Serif 13") << "MS Sans Serif" << 13 << false << 16;
    }
    // Catches the cell height taken from QFontMetrics::height(), whose apart-rounded ascent and
    // descent give 17 for Arial 16 px.
    void cellHeight() {
        QFETCH(QString, family);
        QFETCH(int, pixelHeight);
        QFETCH(bool, bold);
        QFETCH(int, cell);
        QCOMPARE(ClassicStyle::cellHeight(ClassicStyle::designFont(family, pixelHeight, bold)),
                 cell);
    }

    void substitutesComeCloseToTheDesign_data() {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("designedWidth");
        QTest::addColumn<int>("designedCell");
        // Pixels the text width may differ by, either way: the title passes from 556 to 588, the
        // equals sign from 12 to 14. The cell height has a fixed allowance of 1 instead.
        QTest::addColumn<int>("tolerance");
        QTest::newRow("title") << ClassicStyle::designFont("Lucida Sans", 19, true, true)
                               << "QUANTE OPERAZIONI RIESCI A RISOLVERE IN 60 SECONDI?" << 572 << 22
                               << 16;
        QTest::newRow("equals sign")
            << ClassicStyle::designFont("MS Sans Serif", 19, true) << "=" << 13 << 24 << 1;
    }
    void substitutesComeCloseToTheDesign() {
        QFETCH(QFont, font);
        QFETCH(QString, text);
        QFETCH(int, designedWidth);
        QFETCH(int, designedCell);
        QFETCH(int, tolerance);
        const int width = QFontMetrics(font).horizontalAdvance(text);
        QVERIFY2(qAbs(width - designedWidth) <= tolerance, qPrintable(QString::number(width)));
        QVERIFY(qAbs(ClassicStyle::cellHeight(font) - designedCell) <= 1);
    }

    void drawsOverTheWindowsStyle() {
        const auto *style = qobject_cast<QProxyStyle *>(QApplication::style());
        // Stops the test before the null pointer is used below if the application style is not a
        // proxy.
        QVERIFY(style != nullptr);
        QCOMPARE(style->baseStyle()->name().toLower(), QStringLiteral("windows"));
    }

    void paletteCarriesTheSystemColours_data() {
        QTest::addColumn<QPalette::ColorRole>("role");
        QTest::addColumn<int>("color");
        QTest::newRow("window") << QPalette::Window << int(ClassicStyle::clBtnFace);
        QTest::newRow("button") << QPalette::Button << int(ClassicStyle::clBtnFace);
        QTest::newRow("base") << QPalette::Base << int(ClassicStyle::clWindow);
        QTest::newRow("text") << QPalette::Text << int(ClassicStyle::clWindowText);
        QTest::newRow("window text") << QPalette::WindowText << int(ClassicStyle::clWindowText);
        QTest::newRow("light bevel side") << QPalette::Light << int(ClassicStyle::clBtnHighlight);
        QTest::newRow("dark bevel side") << QPalette::Dark << int(ClassicStyle::clBtnShadow);
    }
    void paletteCarriesTheSystemColours() {
        QFETCH(QPalette::ColorRole, role);
        QFETCH(int, color);
        // The colour travels through the table as an int and is cast back here. Both sides depend
        // on ClassicStyle, so this proves that they agree, not which colour it is; namedColours()
        // pins two of them to literal values.
        QCOMPARE(QApplication::palette().color(role),
                 ClassicStyle::systemColor(ClassicStyle::SystemColor(color)));
    }

    void namedColours() {
        QCOMPARE(ClassicStyle::clYellow, QColor(255, 255, 0));
        QCOMPARE(ClassicStyle::clTeal, QColor(0, 128, 128));
        QCOMPARE(ClassicStyle::systemColor(ClassicStyle::clWindow), QColor(Qt::white));
        QCOMPARE(ClassicStyle::systemColor(ClassicStyle::clWindowText), QColor(Qt::black));
    }
};

// Creates the QApplication before any slot runs, so apply() has an application to work on.
QTEST_MAIN(ClassicStyleTest)
#include "classicstyletest.moc"
