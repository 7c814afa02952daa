// The controls take their sizes from the style they are given: a style that changes one metric
// moves or resizes what the metric governs, and nothing else.
#include <functional>

#include <QRadioButton>
#include <QTest>

#include "ui/controls/editfield.h"
#include "ui/controls/label.h"
#include "ui/controls/radiogroup.h"
#include "ui/controls/spinbutton.h"
#include "ui/controls/spinedit.h"
#include "ui/controls/statictext.h"
#include "ui/look/classicstyle.h"

namespace {

// The classic style with one metric `extra` pixels larger.
class StretchedStyle : public ClassicStyle {
public:
    StretchedStyle(PixelMetric stretched, int extra) : m_stretched(stretched), m_extra(extra) {}

    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override {
        const int classic = ClassicStyle::pixelMetric(metric, option, widget);
        return metric == m_stretched ? classic + m_extra : classic;
    }

private:
    PixelMetric m_stretched;
    int m_extra;
};

// Where a control puts something the player sees, under `style`.
using Measure = std::function<QRect(QStyle &style)>;

QRect fieldBounds(QStyle &style) {
    EditField field;
    field.setStyle(&style);
    field.setGeometry(40, 320, 129, 10);
    field.fitToContent();
    return field.geometry();
}

QRect spinUpButton(QStyle &style) {
    SpinEdit field;
    field.setStyle(&style);
    field.setGeometry(496, 149, 49, 28);
    // Shown, a field lays out its buttons for its size.
    field.show();
    return field.upButton()->geometry();
}

QRect spinFieldBounds(QStyle &style) {
    SpinEdit field;
    field.setStyle(&style);
    field.setGeometry(496, 149, 49, 10);
    field.fitToContent();
    return field.geometry();
}

QRect staticTextBounds(QStyle &style) {
    StaticText text;
    text.setStyle(&style);
    text.setText(QStringLiteral("&Vai"));
    text.fitToContent();
    return text.geometry();
}

QRect labelBounds(QStyle &style) {
    Label label;
    label.setStyle(&style);
    label.setText(QStringLiteral("Secondi\nrimanenti"));
    label.fitToContent();
    return label.geometry();
}

QRect firstRadioButton(QStyle &style) {
    RadioGroup group;
    group.setStyle(&style);
    // A cell of 18 pixels leaves 97 for two buttons, 94 under a cell of 21.
    group.setFont(ClassicStyle::designFont(QStringLiteral("Arial"), 16));
    group.resize(200, 120);
    group.setItems({QStringLiteral("Addizione"), QStringLiteral("Sottrazione")});
    return group.buttons().constFirst()->geometry();
}

}  // namespace

Q_DECLARE_METATYPE(Measure)

class StyleMetricsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ClassicStyle::apply(); }

    void controlsFollowTheStyle_data() {
        QTest::addColumn<int>("metric");
        QTest::addColumn<Measure>("measure");
        // What 3 more pixels of the metric add to the measured rectangle: x, y, width, height.
        QTest::addColumn<QRect>("change");
        const auto row = [](const char *name, QStyle::PixelMetric metric, Measure measure,
                            QRect change) {
            QTest::newRow(name) << int(metric) << measure << change;
        };
        row("field height", ClassicStyle::PM_FieldHeight, fieldBounds, {0, 0, 0, 3});
        row("field edge moves the arrows in", ClassicStyle::PM_FieldEdgeWidth, spinUpButton,
            {-3, 3, 0, -3});
        row("spin field height", ClassicStyle::PM_SpinFieldHeight, spinFieldBounds, {0, 0, 0, 3});
        row("arrow width", ClassicStyle::PM_SpinButtonWidth, spinUpButton, {-3, 0, 3, 0});
        row("arrow gap", ClassicStyle::PM_SpinButtonGap, spinUpButton, {-3, 0, 0, -1});
        row("static text padding", ClassicStyle::PM_StaticTextPadding, staticTextBounds,
            {0, 0, 3, 3});
        row("cell height of a label's two lines", ClassicStyle::PM_TextCellHeight, labelBounds,
            {0, 0, 0, 6});
        row("cell height above the radio buttons", ClassicStyle::PM_TextCellHeight,
            firstRadioButton, {0, 3, 0, -1});
    }
    void controlsFollowTheStyle() {
        QFETCH(int, metric);
        QFETCH(Measure, measure);
        QFETCH(QRect, change);
        ClassicStyle classic;
        StretchedStyle stretched(QStyle::PixelMetric(metric), 3);
        const QRect before = measure(classic);
        const QRect after = measure(stretched);
        QCOMPARE(after.x() - before.x(), change.x());
        QCOMPARE(after.y() - before.y(), change.y());
        QCOMPARE(after.width() - before.width(), change.width());
        QCOMPARE(after.height() - before.height(), change.height());
    }
};

QTEST_MAIN(StyleMetricsTest)
#include "stylemetricstest.moc"
