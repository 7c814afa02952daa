#pragma once

#include <QRadioButton>

#include "ui/look/textpainter.h"

// One item of a radio group. It is never a focus stop of its own, since the group is, and a click
// anywhere in its rectangle selects it, as does a screen reader's press.
class RadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit RadioButton(const QString &text, QWidget *parent = nullptr);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    textpainter::CachedLayout m_layout;
};
