/*
 * Checks how a RadioGroup lays out its buttons, paints them, keeps one selected and moves the
 * focus among them. Layout is compared with rectangles from column(), painting with indicators
 * drawn afresh through the style onto a copy of the rendered picture. The keyboard tests put the
 * group between two edit fields in a GroupWindow and send each key to whichever widget has the
 * focus, so they must first wait for the window to become active. Without an active window
 * QApplication::focusWidget() is null.
 */
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyleOptionButton>
#include <QTest>

#include "ui/controls/radiogroup.h"
#include "ui/look/classicstyle.h"

namespace {

// Five items: column() builds as many rectangles, and the wrapping rows of arrowKeys_data() use 4
// as the last index.
const QStringList operations{"Addizione", "Sottrazione", "Moltiplicazione", "Divisione",
                             "Tutte le operazioni"};

QList<QRect> buttonRects(const RadioGroup &group) {
    QList<QRect> rects;
    for (const QRadioButton *button : group.buttons()) {
        rects.append(button->geometry());
    }
    return rects;
}

// Expected rectangles of the five buttons, stacked from `top` downwards at x = 8: column(20, 16,
// 175, 16) has its tops at 20, 36, 52, 68 and 84.
QList<QRect> column(int top, int step, int width, int height) {
    QList<QRect> rects;
    for (int i = 0; i < 5; ++i) {
        rects.append(QRect(8, top + i * step, width, height));
    }
    return rects;
}

// An edit field, the group and another edit field, in this tab order.
struct GroupWindow {
    // Must stay the first member: members are initialised in order of declaration, and the three
    // below take this address as their parent. The window also deletes them when it is destroyed.
    QWidget window;
    QLineEdit *before = new QLineEdit(&window);
    RadioGroup *group = new RadioGroup(&window);
    QLineEdit *after = new QLineEdit(&window);

    GroupWindow() {
        window.setFont(ClassicStyle::designFont("Arial", 16));
        group->setGeometry(24, 104, 185, 105);
        group->setItems(operations);
        after->move(24, 220);
        QWidget::setTabOrder(before, group);
        // Each call places its second widget behind its first, so the chain is built from front to
        // back.
        QWidget::setTabOrder(group, after);
        window.show();
    }
};

}  // namespace

class RadioGroupTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ClassicStyle::apply(); }

    void indicatorsAsTheStyleDrawsThem_data() {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("1x") << 1.0 << true;
        QTest::newRow("2x") << 2.0 << true;
        QTest::newRow("1x, disabled") << 1.0 << false;
        QTest::newRow("1.5x") << 1.5 << true;
    }
    void indicatorsAsTheStyleDrawsThem() {
        // Catches a kept picture of the circles that differs from the style's own drawing: another
        // background, a half-pixel shift at a device pixel ratio, the checked or pressed look of
        // another button, or a picture kept across a change of palette.
        QFETCH(qreal, ratio);
        QFETCH(bool, enabled);
        GroupWindow shown;
        RadioGroup &group = *shown.group;
        group.setEnabled(enabled);
        // One button checked and another held down, so that plain, checked and pressed circles all
        // appear in the same picture.
        group.buttons().at(2)->setChecked(true);
        group.buttons().at(3)->setDown(true);
        // Twice, so that the second picture comes from what the first one kept.
        for (int pass = 0; pass < 2; ++pass) {
            // Size in device pixels: at a ratio of 1.5, 185 x 105 becomes 277.5 x 157.5, rounded
            // to 278 x 158.
            QImage drawn((QSizeF(group.size()) * ratio).toSize(),
                         QImage::Format_ARGB32_Premultiplied);
            drawn.setDevicePixelRatio(ratio);
            group.render(&drawn);
            // Starting from a copy keeps the texts, the frame and the pixel ratio identical, so
            // only the squares repainted below can differ.
            QImage expected = drawn;
            for (QRadioButton *button : group.buttons()) {
                QStyleOptionButton option;
                option.initFrom(button);
                // initFrom() brings the general widget state, such as enabled and focus, but knows
                // nothing of checked or pressed; those are added by hand.
                option.state |= button->isChecked() ? QStyle::State_On : QStyle::State_Off;
                if (button->isDown()) {
                    option.state |= QStyle::State_Sunken;
                }
                // The style works out the indicator's place from the whole button's rectangle,
                // which initFrom() has put into option.rect. Only after that may the rectangle be
                // narrowed to the indicator.
                option.rect = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator,
                                                              &option, button);
                QPainter painter(&expected);
                painter.translate(button->pos());
                painter.setClipRect(option.rect.adjusted(-2, -2, 2, 2));
                // Clears 2 pixels more than the indicator on every side, so stray pixels just
                // around a circle count as a difference too.
                painter.fillRect(option.rect.adjusted(-2, -2, 2, 2), group.color());
                button->style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, &painter,
                                               button);
            }
            QVERIFY(drawn == expected);
            // The background turns white between the passes, so the second one also shows whether
            // the circles follow the group's colour. After the last pass the colour is merely set
            // to itself.
            group.setColor(pass == 0 ? QColor(Qt::white) : group.color());
        }
    }

    void layout_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("pixelHeight");
        QTest::addColumn<QList<QRect>>("rects");
        // R = 105 - 18 - 5 = 82: buttons 16 high with 2 left over, top 18 + 1 + 2 div 2 = 20,
        // width 185 - 10 = 175.
        QTest::newRow("designed") << QSize(185, 105) << 16 << column(20, 16, 175, 16);
        // R = 210 - 18 - 5 = 187: buttons 37 high, again 2 left over, so the top stays at 20.
        QTest::newRow("twice the size") << QSize(370, 210) << 16 << column(20, 37, 360, 37);
        // R = 60 - 18 - 5 = 37: buttons 7 high, the 2 left over split above and below.
        QTest::newRow("low") << QSize(185, 60) << 16 << column(20, 7, 175, 7);
        // H = 27, R = 73: buttons 14 high, top margin 27 + 1 + 3 div 2.
        QTest::newRow("larger font") << QSize(185, 105) << 24 << column(29, 14, 175, 14);
    }
    void layout() {
        QFETCH(QSize, size);
        QFETCH(int, pixelHeight);
        QFETCH(QList<QRect>, rects);
        RadioGroup group;
        group.setFont(ClassicStyle::designFont("Arial", 16));
        group.setItems(operations);
        group.resize(185, 105);
        group.show();
        // Each row starts from the designed layout, so what follows tests a change of size and
        // font on a group already laid out.
        QCOMPARE(buttonRects(group), column(20, 16, 175, 16));
        group.resize(size);
        group.setFont(ClassicStyle::designFont("Arial", pixelHeight));
        QCOMPARE(buttonRects(group), rects);
        for (const QRadioButton *button : group.buttons()) {
            QCOMPARE(button->parentWidget(), &group);
            QCOMPARE(button->font().pixelSize(), pixelHeight);
        }
    }

    void selection() {
        RadioGroup group;
        group.setItems(operations);
        QSignalSpy changed(&group, &RadioGroup::itemIndexChanged);
        // -1 means that no button is selected.
        QCOMPARE(group.itemIndex(), -1);
        for (const QRadioButton *button : group.buttons()) {
            QVERIFY(!button->isChecked());
        }
        group.setItemIndex(0);
        QCOMPARE(group.itemIndex(), 0);
        QVERIFY(group.buttons().at(0)->isChecked());
        // A simulated click aims at the middle of the button, so the group needs its size and has
        // to be shown first.
        group.resize(185, 105);
        group.show();
        QTest::mouseClick(group.buttons().at(3), Qt::LeftButton);
        QCOMPARE(group.itemIndex(), 3);
        QVERIFY(!group.buttons().at(0)->isChecked());
        // One signal for setItemIndex(0) and one for the click: a change made by code is announced
        // like one made with the mouse, and unchecking button 0 adds none.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.last().at(0).toInt(), 3);
    }

    void arrowKeys_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("to");
        QTest::newRow("Down") << 1 << int(Qt::Key_Down) << 2;
        QTest::newRow("Right") << 1 << int(Qt::Key_Right) << 2;
        QTest::newRow("Up") << 1 << int(Qt::Key_Up) << 0;
        QTest::newRow("Left") << 1 << int(Qt::Key_Left) << 0;
        QTest::newRow("Down wraps to the first") << 4 << int(Qt::Key_Down) << 0;
        QTest::newRow("Up wraps to the last") << 0 << int(Qt::Key_Up) << 4;
        QTest::newRow("Right wraps to the first") << 4 << int(Qt::Key_Right) << 0;
        QTest::newRow("Left wraps to the last") << 0 << int(Qt::Key_Left) << 4;
    }
    void arrowKeys() {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, to);
        GroupWindow w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.group->setItemIndex(from);
        // Selection and focus are set separately, since the key goes to the focused button;
        // afterwards both must have moved to `to`.
        w.group->buttons().at(from)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(QApplication::focusWidget(), w.group->buttons().at(to));
        QCOMPARE(w.group->itemIndex(), to);
    }

    void isOneFocusStop_data() {
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("stop");
        QTest::newRow("selected button") << 3 << 3;
        QTest::newRow("first button while none is selected") << -1 << 0;
    }
    // Catches a button that had the focus staying a Tab stop at its own place in the focus chain,
    // so that Tab from the last control lands on it instead of wrapping to the first.
    void isOneFocusStop() {
        QFETCH(int, selected);
        QFETCH(int, stop);
        GroupWindow w;
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        w.group->setItemIndex(selected);
        w.before->setFocus();
        QRadioButton *const button = w.group->buttons().at(stop);
        // Starting in `before`, the fourth Tab enters the group a second time, when its button has
        // already had the focus once.
        const QList<QWidget *> forward = {button, w.after, w.before, button};
        for (QWidget *next : forward) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        // Goes on from the button where the forward round ended: back to `before`, round to
        // `after`, into the group and out again.
        const QList<QWidget *> backward = {w.before, w.after, button, w.before};
        for (QWidget *previous : backward) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(QApplication::focusWidget(), previous);
        }
    }
};

QTEST_MAIN(RadioGroupTest)
#include "radiogrouptest.moc"
