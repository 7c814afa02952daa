#pragma once

#include <QString>
#include <QStringList>
#include <QTextOption>

#include <vector>

#include "ui/controls/textcontrol.h"
#include "ui/look/textpainter.h"

// An opaque text: its rectangle filled with its colour, the text left-aligned at the top. With
// autosize it takes the size of its text on every text or font change; without, it keeps its
// rectangle and, with word wrap, wraps at word boundaries. A line break ("\r", "\n" or both) starts
// a new line.
class Label : public TextControl {
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr);

    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool on);

    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool on);

    void fitToContent() override;

    // The paragraphs of `text`, each line break ("\r", "\n" or both) starting a new one.
    static QStringList paragraphs(const QString &text);
    // How a paragraph breaks into lines: at word boundaries only with word wrap and no autosize.
    QTextOption::WrapMode wrapMode() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The paragraph laid out for the label's font, wrapping and cell height.
    const QTextLayout &laidOut(qsizetype paragraph, const QString &text, int cell);

    // One a paragraph, each laid out once for its font and width.
    std::vector<textpainter::CachedLayout> m_layouts;
    bool m_autoSize = true;
    bool m_wordWrap = false;
};
