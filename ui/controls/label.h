#pragma once

#include <QString>
#include <QWidget>

#include <vector>

#include "ui/controls/contentsized.h"
#include "ui/controls/textpainter.h"

// An opaque text: its rectangle filled with its colour, the text left-aligned at the top. With
// autosize it takes the size of its text on every text or font change; without, it keeps its box
// and, with word wrap, wraps at word boundaries. A line break ("\r", "\n" or both) starts a new
// line. The colour is the palette's Window colour, so by default it follows the parent's.
class Label : public QWidget, public ContentSized {
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);

    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);

    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on);

    QColor color() const;
    void setColor(const QColor &color);

    void fitToContent() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString m_text;
    // One a paragraph, each laid out once for its font and width.
    std::vector<textpainter::CachedLayout> m_layouts;
    bool m_autoSize = true;
    bool m_wordWrap = false;
};
