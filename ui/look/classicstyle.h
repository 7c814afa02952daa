#pragma once

#include <map>

#include <QColor>
#include <QFont>
#include <QProxyStyle>
#include <QString>

#include "ui/look/textpainter.h"

// The window's classic look, all of it: Qt's Windows style under the classic system colours; the
// fonts the window was designed with, resolved to installed faces; the sizes of the controls for
// their font; the three-dimensional edges of edit fields, panels, group frames and arrow buttons;
// solid arrows; radio circles drawn once per look and copied from then on; texts with their hint
// underlined. At any device pixel ratio each line of an edge covers whole device pixels, and the
// outer lines also the device pixels that rounding gives a control beyond its logical rectangle.
// The controls ask it through style() and add only what is theirs: their texts and caret.
class ClassicStyle : public QProxyStyle {
    Q_OBJECT
public:
    ClassicStyle();

    // Style, palette and font substitutions for the whole application; call before any widget
    // exists.
    static void apply();

    enum SystemColor {
        clScrollBar,
        clWindow,
        clWindowText,
        clBtnFace,
        clBtnShadow,
        clBtnHighlight,
        cl3DDkShadow,
        clHighlight,
        clGrayText,
    };
    static QColor systemColor(SystemColor color);
    static constexpr QColor clYellow{255, 255, 0};
    static constexpr QColor clTeal{0, 128, 128};

    // `pixelHeight` is the em height (the character height without internal leading).
    static QFont designFont(const QString &family, int pixelHeight, bool bold = false,
                            bool italic = false);
    // Ascent plus descent in whole pixels, rounded up: 18 for "Arial" 16 px. QFontMetrics::height()
    // rounds ascent and descent apart and gives 17 there.
    static int cellHeight(const QFont &font);

    // The classic system colours.
    QPalette standardPalette() const override;

    // Beyond Qt's metrics, in logical pixels; those that follow a font take the widget's.
    static constexpr PixelMetric PM_TextCellHeight = PixelMetric(PM_CustomBase + 1);
    // An edit field: cell height + 8; inside it, the sunken edge.
    static constexpr PixelMetric PM_FieldHeight = PixelMetric(PM_CustomBase + 2);
    static constexpr PixelMetric PM_FieldEdgeWidth = PixelMetric(PM_CustomBase + 3);
    // A spin field's least height: cell height + the smaller of that and the screen font's cell
    // height, div 4, + 6.
    static constexpr PixelMetric PM_SpinFieldHeight = PixelMetric(PM_CustomBase + 4);
    // Its column of arrow buttons, and the gap between the column and the edge on the right and
    // at the bottom.
    static constexpr PixelMetric PM_SpinButtonWidth = PixelMetric(PM_CustomBase + 5);
    static constexpr PixelMetric PM_SpinButtonGap = PixelMetric(PM_CustomBase + 6);
    // What a static text adds to its text's width and to the cell height.
    static constexpr PixelMetric PM_StaticTextPadding = PixelMetric(PM_CustomBase + 7);
    // A panel's raised bevel.
    static constexpr PixelMetric PM_PanelBevelWidth = PixelMetric(PM_CustomBase + 8);
    // The rows of the largest arrow that fits the option's rectangle: a solid triangle of rows rows
    // has a base 2 * rows - 1 pixels wide.
    static constexpr PixelMetric PM_ArrowRows = PixelMetric(PM_CustomBase + 9);
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;

    // Within a group of radio buttons of the option's rectangle: its etched frame, and the room of
    // its buttons.
    static constexpr SubElement SE_RadioGroupFrame = SubElement(SE_CustomBase + 1);
    static constexpr SubElement SE_RadioGroupItems = SubElement(SE_CustomBase + 2);
    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget = nullptr) const override;

    // The widget's background role filling the option's rectangle and the device pixels just
    // outside it, which rounding at a fractional device pixel ratio gives a control beyond its
    // logical rectangle.
    static constexpr PrimitiveElement PE_ControlFill = PrimitiveElement(PE_CustomBase + 1);
    // Beyond the Windows style's own:
    // - PE_PanelLineEdit, PE_FrameLineEdit: an edit field, sunken, filled with Base inside;
    // - PE_Frame: a panel's one-pixel bevel, raised (State_Raised) or sunken;
    // - PE_FrameGroupBox: an etched frame;
    // - PE_PanelButtonBevel: an arrow button, raised or, held down (State_Sunken), sunken;
    // - PE_IndicatorArrowUp, PE_IndicatorArrowDown: a solid triangle of as many rows as fit the
    //   option's rectangle (PM_ArrowRows), at its centre, one pixel further when sunken.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;

    // One line at the top left of `rect` (Qt::TextSingleLine, left and top aligned) is laid out
    // once and drawn by the text painter, with the character after a "&" underlined where Qt
    // would underline it (Qt::TextShowMnemonic); any other text as Qt draws it.
    void drawItemText(QPainter *painter, const QRect &rect, int flags, const QPalette &palette,
                      bool enabled, const QString &text,
                      QPalette::ColorRole textRole = QPalette::NoRole) const override;

    // The advance of `text` as one line in `font` on `device`, in whole pixels as QFontMetrics
    // gives it, from the line drawItemText draws: a text is shaped once for its font, whether it
    // is measured or drawn.
    int lineAdvance(const QString &text, const QFont &font, QPaintDevice *device) const;

private:
    textpainter::CachedLayout &line(const QString &text, const QFont &font,
                                    QPaintDevice *device) const;

    // The single lines measured and drawn last, by text, font and resolution.
    mutable std::map<QString, textpainter::CachedLayout> m_lines;
};
