#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include "ui/controls/contentsized.h"
#include "ui/controls/filledcontrol.h"

// What the window's plain texts share: a text that is their accessible name and that, like the
// font, sizes them by their own rule (fitToContent); and the colour that fills them, the palette's
// Window colour, so by default it follows the parent's.
class TextControl : public FilledControl<QWidget>, public ContentSized {
    Q_OBJECT
public:
    QString text() const { return m_text; }
    void setText(const QString &text);

protected:
    explicit TextControl(QWidget *parent);

    void fontChanged() override;

private:
    QString m_text;
};
