#include "ui/controls/classiclook.h"

#include <cmath>

#include <QApplication>
#include <QFontMetricsF>
#include <QStyleFactory>

namespace {

// The "Windows Standard" scheme.
constexpr QColor scrollBar{212, 208, 200};
constexpr QColor window{255, 255, 255};
constexpr QColor windowText{0, 0, 0};
constexpr QColor btnFace{212, 208, 200};
constexpr QColor btnShadow{128, 128, 128};
constexpr QColor btnHighlight{255, 255, 255};
constexpr QColor btnDarkShadow{64, 64, 64};
constexpr QColor highlight{10, 36, 106};
constexpr QColor grayText{128, 128, 128};

}  // namespace

void ClassicLook::apply() {
    // Qt draws glyphs above 64 px as paths, uncached; maximized on a 4K screen the texts reach
    // 115 px and every repaint would take longer than a frame.
    if (!qEnvironmentVariableIsSet("QT_MAX_CACHED_GLYPH_SIZE")) {
        qputenv("QT_MAX_CACHED_GLYPH_SIZE", "256");
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    QApplication::setPalette(palette());
    // Measured at the design sizes: DejaVu Sans Condensed is nearest to MS Sans Serif in cell
    // height (16 at 13 px, 23 against 24 at 19 px) and in width ("=" 14 against 13 px).
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"),
                              QStringLiteral("DejaVu Sans Condensed"));
    // Liberation Sans sets the 19 px bold italic title 558 px wide against 572, in a 22 px cell.
    QFont::insertSubstitution(QStringLiteral("Lucida Sans"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

QColor ClassicLook::systemColor(SystemColor color) {
    switch (color) {
        case clScrollBar:
            return scrollBar;
        case clWindow:
            return window;
        case clWindowText:
            return windowText;
        case clBtnFace:
            return btnFace;
        case clBtnShadow:
            return btnShadow;
        case clBtnHighlight:
            return btnHighlight;
    }
    return {};
}

QPalette ClassicLook::palette() {
    QPalette p;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool enabled = group != QPalette::Disabled;
        p.setColor(group, QPalette::Window, btnFace);
        p.setColor(group, QPalette::WindowText, enabled ? windowText : grayText);
        p.setColor(group, QPalette::Base, window);
        p.setColor(group, QPalette::AlternateBase, btnFace);
        p.setColor(group, QPalette::Text, enabled ? windowText : grayText);
        p.setColor(group, QPalette::PlaceholderText, grayText);
        p.setColor(group, QPalette::Button, btnFace);
        p.setColor(group, QPalette::ButtonText, enabled ? windowText : grayText);
        p.setColor(group, QPalette::BrightText, btnHighlight);
        p.setColor(group, QPalette::Light, btnHighlight);
        p.setColor(group, QPalette::Midlight, btnFace);
        p.setColor(group, QPalette::Mid, btnShadow);
        p.setColor(group, QPalette::Dark, btnShadow);
        p.setColor(group, QPalette::Shadow, btnDarkShadow);
        p.setColor(group, QPalette::Highlight, highlight);
        p.setColor(group, QPalette::HighlightedText, btnHighlight);
        p.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 225));
        p.setColor(group, QPalette::ToolTipText, windowText);
    }
    return p;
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
