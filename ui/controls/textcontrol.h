#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include "ui/controls/contentsized.h"

// What the window's plain texts share: a text that is their accessible name and that, like the
// font, sizes them by their own rule (fitToContent); and the colour that fills them, the palette's
// Window colour, so by default it follows the parent's.
class TextControl : public QWidget, public ContentSized {
    Q_OBJECT
public:
    QString text() const { return m_text; }
    void setText(const QString &text);

    QColor color() const;
    void setColor(const QColor &color);

protected:
    explicit TextControl(QWidget *parent);

    void changeEvent(QEvent *event) override;

private:
    QString m_text;
};
