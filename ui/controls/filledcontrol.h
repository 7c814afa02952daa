#pragma once

#include <QColor>
#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <QStyleOption>
#include <QWidget>

#include "ui/look/classicstyle.h"

// Gives `widget` a colour of its own for `role`, in every colour group; its children without one of
// their own take it too.
inline void setPaletteColor(QWidget &widget, QPalette::ColorRole role, const QColor &color) {
    QPalette p = widget.palette();
    p.setColor(role, color);
    widget.setPalette(p);
}

// What the window's controls share: each fills all of its pixels with one colour of its own, kept
// as its palette's background role, so that its children without a colour of their own take it
// too and the style draws with it; and each follows a new font by its own rule (fontChanged).
// With an opaque colour Qt paints nothing under the control first, neither the window's background
// nor its parent's fill, so that each pixel is filled once a frame.
template <typename Base>
class FilledControl : public Base {
public:
    QColor color() const { return this->palette().color(this->backgroundRole()); }
    // In every colour group.
    void setColor(const QColor &color) { setPaletteColor(*this, this->backgroundRole(), color); }

protected:
    FilledControl(QPalette::ColorRole background, QWidget *parent) : Base(parent) {
        this->setBackgroundRole(background);
        followColor();
    }

    // The control's own rule for a new font: by default none.
    virtual void fontChanged() {}

    // The whole control in its colour, as the classic style fills a control; under a style that
    // knows no such fill, its logical rectangle.
    void fill(QPainter &painter) const {
        const QStyle *const look = this->style();
        if (qobject_cast<const ClassicStyle *>(look) == nullptr) {
            painter.fillRect(this->rect(), this->palette().brush(this->backgroundRole()));
            return;
        }
        QStyleOption option;
        option.initFrom(this);
        look->drawPrimitive(ClassicStyle::PE_ControlFill, &option, &painter, this);
    }

    void changeEvent(QEvent *event) override {
        Base::changeEvent(event);
        if (event->type() == QEvent::PaletteChange) {
            followColor();
        } else if (event->type() == QEvent::FontChange) {
            fontChanged();
        }
    }

private:
    void followColor() { this->setAttribute(Qt::WA_OpaquePaintEvent, color().alpha() == 255); }
};
