#pragma once

#include <QString>
#include <QWidget>

#include "ui/controls/contentsized.h"
#include "ui/controls/textpainter.h"

// A one-line caption sized to its text: the width of the text with the "&" counted, plus 4, by
// the cell height plus 4, on every text or font change. The character after "&" is underlined and
// the "&" is not shown; no shortcut is bound to it. It reports clicks, and a screen reader's press
// as a click, but never takes the focus.
// Its colour is the palette's Window colour and its text colour the WindowText colour, so both
// follow the parent's unless set.
class StaticText : public QWidget, public ContentSized {
    Q_OBJECT
public:
    explicit StaticText(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);

    QColor color() const;
    void setColor(const QColor &color);
    QColor textColor() const;
    void setTextColor(const QColor &color);

    void fitToContent() override;

    // `text` as shown: without the "&" that marks the next character as the underlined hint, and
    // with "&&" as one "&". `hintAt`, when given, receives the hint's index, or -1.
    static QString shownText(const QString &text, int *hintAt = nullptr);

    // Whether a handler listens to the clicks: only then is the text something to press.
    bool isClickable() const;

signals:
    // A left press and release, both inside the text.
    void clicked();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString m_text;
    textpainter::CachedLayout m_layout;
    bool m_pressed = false;
};
