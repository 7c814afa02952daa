#pragma once

#include <QWidget>

#include "ui/controls/filledcontrol.h"

// A plain panel: a one-pixel raised bevel, the inside filled with the panel's own colour, which
// the texts on it take too unless they have one of their own.
class BevelPanel : public FilledControl<QWidget> {
    Q_OBJECT
public:
    explicit BevelPanel(QWidget *parent = nullptr);

    // The raised bevel's width, in logical pixels, as the style draws it.
    int bevelWidth() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
