/*
 * Checks how a StaticText measures and draws its text, and how it answers the mouse. Its size must
 * follow text and font, with 4 pixels added to the text's advance width and to the cell height;
 * the drawing is judged by comparing grabbed pictures pixel by pixel. The mouse tests count its
 * clicked signals and make sure that it leaves the focus where it was.
 */
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "ui/controls/statictext.h"
#include "ui/look/classicstyle.h"

class StaticTextTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ClassicStyle::apply(); }

    void sizeFollowsTextAndFont_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QFont>("font");
        QTest::newRow("start") << "3. Per iniziare premi il tasto &V. "
                               << ClassicStyle::designFont("Arial", 16, true);
        QTest::newRow("stop") << "(Premi il tasto &S per fermare il tempo.)"
                              << ClassicStyle::designFont("Arial", 13, true);
        QTest::newRow("title") << "QUANTE OPERAZIONI RIESCI A RISOLVERE IN 60 SECONDI?"
                               << ClassicStyle::designFont("Lucida Sans", 19, true, true);
    }
    void sizeFollowsTextAndFont() {
        QFETCH(QString, text);
        QFETCH(QFont, font);
        StaticText staticText;
        // Only the position is kept; 10 x 10 has to give way to the size of the text.
        staticText.setGeometry(24, 240, 10, 10);
        staticText.setText(text);
        staticText.setFont(font);
        // The "&" is counted.
        QCOMPARE(staticText.geometry(),
                 QRect(24, 240, QFontMetrics(font).horizontalAdvance(text) + 4,
                       ClassicStyle::cellHeight(font) + 4));

        // First the font changes alone and then the text alone, so each setter has to refit the
        // size without help from the other.
        const QFont smaller = ClassicStyle::designFont(font.family(), 11);
        staticText.setFont(smaller);
        QCOMPARE(staticText.size(), QSize(QFontMetrics(smaller).horizontalAdvance(text) + 4,
                                          ClassicStyle::cellHeight(smaller) + 4));
        staticText.setText("x");
        QCOMPARE(staticText.width(), QFontMetrics(smaller).horizontalAdvance("x") + 4);
    }

    // Catches the "&" drawn as a character instead of underlining the next one.
    void ampersandUnderlinesAndIsNotShown() {
        StaticText marked;
        marked.setFont(ClassicStyle::designFont("Arial", 16, true));
        marked.setColor(Qt::white);
        marked.setText("&V");
        StaticText plain;
        plain.setFont(marked.font());
        plain.setColor(Qt::white);
        plain.setText("V");
        // "&V" measures wider than "V" because the "&" counts, so the plain text is stretched to
        // the same size. The loop below uses the marked picture's bounds for both.
        plain.resize(marked.size());
        const QImage withMark = marked.grab().toImage();
        const QImage withoutMark = plain.grab().toImage();
        // Measured from the top of the picture. An underline changes rows from here downwards
        // only, whereas a drawn "&" would change rows above as well.
        const int baseline = QFontMetrics(marked.font()).ascent();
        int differingRowsAbove = 0;
        int differingRowsBelow = 0;
        for (int y = 0; y < withMark.height(); ++y) {
            bool differs = false;
            for (int x = 0; x < withMark.width(); ++x) {
                differs = differs || withMark.pixel(x, y) != withoutMark.pixel(x, y);
            }
            if (differs) {
                // The conditional yields one of the two counters itself, not a copy, so the
                // increment goes to that counter.
                ++(y < baseline ? differingRowsAbove : differingRowsBelow);
            }
        }
        QCOMPARE(differingRowsAbove, 0);
        QVERIFY(differingRowsBelow > 0);
    }

    void ownColours() {
        StaticText title;
        title.setFont(ClassicStyle::designFont("Lucida Sans", 19, true, true));
        title.setText("QUANTE");
        title.setColor(ClassicStyle::clYellow);
        title.setTextColor(ClassicStyle::clTeal);
        const QImage image = title.grab().toImage();
        // The corner stands for the background, the search below for the text colour.
        QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), ClassicStyle::clYellow);
        bool tealInk = false;
        for (int y = 0; y < image.height() && !tealInk; ++y) {
            for (int x = 0; x < image.width() && !tealInk; ++x) {
                // Needs one pixel of pure teal; shades blended with the yellow do not count. The
                // first hit ends both loops.
                tealInk = image.pixelColor(x, y) == ClassicStyle::clTeal;
            }
        }
        QVERIFY(tealInk);
    }

    void click_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<int>("clicks");
        QTest::newRow("press and release inside") << Qt::LeftButton << QPoint(5, 5) << 1;
        // The press is inside but the release lies below the single line of text, so no click may
        // be reported.
        QTest::newRow("release outside") << Qt::LeftButton << QPoint(5, 60) << 0;
        QTest::newRow("right button") << Qt::RightButton << QPoint(5, 5) << 0;
    }
    void click() {
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, release);
        QFETCH(int, clicks);
        StaticText staticText;
        staticText.setText("3. Per iniziare premi il tasto &V. ");
        staticText.show();
        QSignalSpy clicked(&staticText, &StaticText::clicked);
        // Press and release are sent apart, so that the release can happen at another point.
        QTest::mousePress(&staticText, button, {}, QPoint(5, 5));
        QTest::mouseRelease(&staticText, button, {}, release);
        QCOMPARE(clicked.count(), clicks);
    }

    void neverTakesTheFocus() {
        QWidget window;
        auto *edit = new QLineEdit(&window);
        auto *staticText = new StaticText(&window);
        // Moved down so that it does not cover the edit field, which stays at the top left corner.
        staticText->move(0, 40);
        staticText->setText("3. Per iniziare premi il tasto &V. ");
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        QSignalSpy clicked(staticText, &StaticText::clicked);
        QTest::mouseClick(staticText, Qt::LeftButton, {}, QPoint(5, 5));
        // The click has to be counted even though the focus stays in the edit field; without this
        // check, a click that missed would pass as well.
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(QApplication::focusWidget(), edit);
        // The underlined letter is a hint only: Alt+V is bound to nothing.
        QTest::keyClick(edit, Qt::Key_V, Qt::AltModifier);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(QApplication::focusWidget(), edit);
        // With this policy neither the mouse nor Tab can give it the focus.
        QCOMPARE(staticText->focusPolicy(), Qt::NoFocus);
    }
};

QTEST_MAIN(StaticTextTest)
#include "statictexttest.moc"
