#pragma once

#include <QColor>
#include <QString>

#include "ui/controls/textcontrol.h"

// A one-line caption sized to its text: the width of the text with the "&" counted and the cell
// height, each plus the style's padding (ClassicStyle::PM_StaticTextPadding), on every text or
// font change. The character after "&" is underlined and
// the "&" is not shown; no shortcut is bound to it. It reports clicks but never takes the focus.
// Its text colour is the palette's WindowText colour, which follows the parent's unless set.
class StaticText : public TextControl {
    Q_OBJECT
public:
    explicit StaticText(QWidget *parent = nullptr);

    QColor textColor() const;
    void setTextColor(const QColor &color);

    void fitToContent() override;

    // `text` as shown: without the "&" that marks the next character as the underlined hint, and
    // with "&&" as one "&". `hintAt`, when given, receives the hint's index, or -1.
    static QString shownText(const QString &text, int *hintAt = nullptr);

    // Whether a handler listens to the clicks: only then is the text something to press.
    bool isClickable() const;
    // What a click does, for a screen reader's press.
    void click();

signals:
    // A left press and release, both inside the text.
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
};
