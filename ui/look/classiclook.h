#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

class QWidget;

// The classic, unthemed look of the window: its style (ClassicStyle), the classic system colours
// and the fonts the window was designed with, resolved to installed faces.
class ClassicLook {
public:
    ClassicLook() = delete;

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

    static constexpr QColor clYellow{255, 255, 0};
    static constexpr QColor clTeal{0, 128, 128};

    // Style, palette and font substitutions for the whole application; call before any widget
    // exists.
    static void apply();

    static QColor systemColor(SystemColor color);
    // Gives `widget` a colour of its own for `role`, in every colour group; its children without
    // one of their own take it too.
    static void setPaletteColor(QWidget &widget, QPalette::ColorRole role, const QColor &color);

    // `pixelHeight` is the em height (the character height without internal leading).
    static QFont designFont(const QString &family, int pixelHeight, bool bold = false,
                            bool italic = false);

    // Ascent plus descent in whole pixels, rounded up: 18 for "Arial" 16 px. QFontMetrics::height()
    // rounds ascent and descent apart and gives 17 there.
    static int cellHeight(const QFont &font);

    // The screen's default font is the classic 16-pixel system font.
    static int screenFontCellHeight() { return 16; }
};
