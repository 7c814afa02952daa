#include "ui/look/classiclook.h"

#include <cmath>

#include <QApplication>
#include <QFontMetricsF>
#include <QStyle>
#include <QWidget>

#include "ui/look/classicstyle.h"

void ClassicLook::apply() {
    QApplication::setStyle(new ClassicStyle);
    QApplication::setPalette(QApplication::style()->standardPalette());
    // Measured at the design sizes: DejaVu Sans Condensed is nearest to MS Sans Serif in cell
    // height (16 at 13 px, 23 against 24 at 19 px) and in width ("=" 14 against 13 px).
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"),
                              QStringLiteral("DejaVu Sans Condensed"));
    // Liberation Sans sets the 19 px bold italic title 558 px wide against 572, in a 22 px cell.
    QFont::insertSubstitution(QStringLiteral("Lucida Sans"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

QColor ClassicLook::systemColor(SystemColor color) {
    // The "Windows Standard" scheme.
    switch (color) {
        case clScrollBar:
        case clBtnFace:
            return {212, 208, 200};
        case clWindow:
        case clBtnHighlight:
            return {255, 255, 255};
        case clWindowText:
            return {0, 0, 0};
        case clBtnShadow:
        case clGrayText:
            return {128, 128, 128};
        case cl3DDkShadow:
            return {64, 64, 64};
        case clHighlight:
            return {10, 36, 106};
    }
    return {};
}

void ClassicLook::setPaletteColor(QWidget &widget, QPalette::ColorRole role, const QColor &color) {
    QPalette p = widget.palette();
    p.setColor(role, color);
    widget.setPalette(p);
}

QFont ClassicLook::designFont(const QString &family, int pixelHeight, bool bold, bool italic) {
    QFont font(family);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

int ClassicLook::cellHeight(const QFont &font) {
    return static_cast<int>(std::ceil(QFontMetricsF(font).height()));
}
