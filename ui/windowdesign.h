#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>
#include <span>
#include <variant>

#include "ui/windowcontrols.h"

class QWidget;

namespace runtime {
class SpinRules;
}

// The window as designed, at DesignDpi: its client area, and its place on the screen when restored.
inline constexpr QSize DesignClientSize{634, 451};
inline constexpr QPoint RestoredPosition{83, 75};
inline constexpr int DesignDpi = 96;

// A font as the window was designed with it; ClassicStyle resolves the family to an installed face.
struct FontDesign {
    const char *family = "";
    int pixelHeight = 0;  // the em height
    bool bold = false;
    bool italic = false;

    QFont font() const;
};

// One control of the window as designed. The member of WindowControls that holds it also gives
// its kind; the control takes the member's name as its object name.
struct ControlDesign {
    using Member = std::variant<TNoBDEResizerPanel * WindowControls::*,
                                BevelPanel * WindowControls::*, Label * WindowControls::*,
                                StaticText * WindowControls::*, EditField * WindowControls::*,
                                SpinEdit * WindowControls::*, RadioGroup * WindowControls::*>;

    enum Option : unsigned {
        ReadOnly = 1u << 0,   // an edit field that keys cannot change
        FixedSize = 1u << 1,  // a label that keeps its bounds instead of fitting its text
        WordWrap = 1u << 2,   // a fixed-size label that wraps at word boundaries
    };

    Member member{};
    const char *name = "";
    // The object name of the control it lies on; empty: the window.
    const char *parent = "";
    // In the parent's coordinates, at 96 dpi. A control sized by its content keeps the position.
    QRect bounds{};
    // A radio group's items, one a line.
    const char *text = "";
    // None: the parent's.
    std::optional<FontDesign> font{};
    QColor color{};
    std::optional<QColor> textColor{};
    unsigned options = 0;
    // A spin field's limits.
    const runtime::SpinRules *rules = nullptr;

    // The control this row describes.
    QWidget *control(const WindowControls &controls) const;
};

// Every control of the window, each parent before its children, in the order they are stacked:
// a later one lies on top.
std::span<const ControlDesign> windowDesign();

// The window is designed at DesignDpi, where the window font's cell is 18 pixels; on another screen
// the fonts follow its resolution and, if the text height changed, so do the positions and sizes of
// the window and of its designed controls.
void scaleDesignToScreen(QWidget &window, const WindowControls &controls, int dpi);
