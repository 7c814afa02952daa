#pragma once

#include <QColor>
#include <QEvent>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include "ui/look/classiclook.h"
#include "ui/look/classicstyle.h"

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
    void setColor(const QColor &color) {
        ClassicLook::setPaletteColor(*this, this->backgroundRole(), color);
    }

protected:
    FilledControl(QPalette::ColorRole background, QWidget *parent) : Base(parent) {
        this->setBackgroundRole(background);
        followColor();
    }

    // The control's own rule for a new font: by default none.
    virtual void fontChanged() {}

    // The whole control in its colour, whatever the application's style.
    void fill(QPainter &painter) const {
        ClassicStyle::fillControl(painter, this->rect(),
                                  this->palette().brush(this->backgroundRole()));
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
