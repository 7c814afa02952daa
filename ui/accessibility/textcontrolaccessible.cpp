/*
 * Answers questions about a control's text from one source, the subclass's shownText(). Nothing is
 * cached: each text, count or position query calls it anew. An offset indexes both the string and
 * the rectangle list, so a subclass must supply exactly one rectangle per QChar. Rectangles stay
 * in widget coordinates; characterRect() and offsetAtPoint() convert to and from the screen's.
 */
#include "ui/accessibility/textcontrolaccessible.h"

#include <algorithm>

#include <QTextLayout>
#include <QWidget>

#include "ui/accessibility/accessiblerelations.h"

TextControlAccessible::TextControlAccessible(QWidget *widget)
    : QAccessibleWidget(widget, QAccessible::StaticText) {}

QString TextControlAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        return shownText().text;
    }
    return QAccessibleWidget::text(t);
}

QList<QPair<QAccessibleInterface *, QAccessible::Relation>> TextControlAccessible::relations(
    QAccessible::Relation match) const {
    return QAccessibleWidget::relations(match) + accessibility::labelRelations(widget(), match);
}

void *TextControlAccessible::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::TextInterface) {
        // Cast before it becomes a void pointer, because the text interface is a second base class
        // at its own address.
        return static_cast<QAccessibleTextInterface *>(this);
    }
    return QAccessibleWidget::interface_cast(t);
}

void TextControlAccessible::selection(int, int *startOffset, int *endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

QString TextControlAccessible::text(int startOffset, int endOffset) const {
    const QString shown = shownText().text;
    // An end past the text is cut by mid(): for "abc", 1 to 10 gives "bc". An end before the start
    // gives an empty string.
    if (startOffset < 0 || endOffset < startOffset || startOffset > shown.size()) {
        return {};
    }
    return shown.mid(startOffset, endOffset - startOffset);
}

int TextControlAccessible::characterCount() const {
    return static_cast<int>(shownText().text.size());
}

QRect TextControlAccessible::characterRect(int offset) const {
    const ShownText shown = shownText();
    if (offset < 0 || offset >= shown.characters.size()) {
        return {};
    }
    const QRect local = shown.characters.at(offset);
    return {widget()->mapToGlobal(local.topLeft()), local.size()};
}

int TextControlAccessible::offsetAtPoint(const QPoint &point) const {
    const QPoint local = widget()->mapFromGlobal(point);
    const ShownText shown = shownText();
    // The first match wins where rounded rectangles overlap; one without width, such as a line
    // break's, contains no point.
    for (int i = 0; i < shown.characters.size(); ++i) {
        if (shown.characters.at(i).contains(local)) {
            return i;
        }
    }
    return -1;
}

QString TextControlAccessible::attributes(int, int *startOffset, int *endOffset) const {
    // One run without attributes of its own: the control's font is the whole text's.
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

QList<QRect> TextControlAccessible::characterRects(const QTextLayout &layout, int height) {
    QList<QRect> rects;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const int end = line.textStart() + line.textLength();
        for (int offset = line.textStart(); offset < end; ++offset) {
            // In right-to-left text the next cursor position lies further left, so the two are
            // ordered below. Rounding outwards turns 3.4 to 7.2 into 3 to 8, so neighbours can
            // share a pixel column.
            const qreal left = line.cursorToX(offset);
            const qreal right = line.cursorToX(offset + 1);
            rects.append(QRectF(QPointF(std::min(left, right), line.y()),
                                QPointF(std::max(left, right), line.y() + height))
                             .toAlignedRect());
        }
    }
    return rects;
}
