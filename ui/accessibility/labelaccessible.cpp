#include "ui/accessibility/labelaccessible.h"

#include <QStyle>
#include <QTextLayout>

#include "ui/controls/label.h"
#include "ui/look/classicstyle.h"

LabelAccessible::LabelAccessible(Label *label) : TextControlAccessible(label) {}

const Label *LabelAccessible::label() const {
    return static_cast<const Label *>(widget());
}

// Laid out as Label::paintEvent draws: every line break starts a new paragraph, every line of a
// paragraph takes one cell below the one before.
TextControlAccessible::ShownText LabelAccessible::shownText() const {
    const Label *const shown = label();
    const int cell = shown->style()->pixelMetric(ClassicStyle::PM_TextCellHeight, nullptr, shown);
    QTextOption option;
    option.setWrapMode(shown->wrapMode());
    ShownText result;
    int top = 0;
    const QStringList paragraphs = Label::paragraphs(shown->text());
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        const QString &paragraph = paragraphs.at(p);
        if (p > 0) {
            // The line break stands, without width, where the line before it ends.
            const QRect before = result.characters.isEmpty() ? QRect(0, top - cell, 0, cell)
                                                             : result.characters.last();
            result.text += QLatin1Char('\n');
            result.characters.append(QRect(before.right() + 1, before.top(), 0, cell));
        }
        QTextLayout layout(paragraph, shown->font(), shown);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(shown->width());
            line.setPosition(QPointF(0, top));
            top += cell;
        }
        layout.endLayout();
        result.text += paragraph;
        result.characters += characterRects(layout, cell);
    }
    return result;
}
