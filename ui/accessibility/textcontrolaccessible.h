#pragma once

#include <QAccessibleWidget>
#include <QList>
#include <QRect>
#include <QString>

// A text that is only shown, never edited: role static text, the shown text as its name (unless
// it has a name of its own) and as its text, and each character's extents where it is drawn.
class TextControlAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    // The text as the player sees it, a line break as "\n", and where each of its characters is
    // drawn, in the widget's coordinates.
    struct ShownText {
        QString text;
        QList<QRect> characters;
    };

    explicit TextControlAccessible(QWidget *widget);

    virtual ShownText shownText() const = 0;

    QString text(QAccessible::Text t) const override;
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(
        QAccessible::Relation match = QAccessible::AllRelations) const override;
    void *interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTextInterface: nothing to select, no caret.
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override;

protected:
    // Where each character of the laid-out text is drawn, each `height` pixels tall from the top
    // of its line.
    static QList<QRect> characterRects(const class QTextLayout &layout, int height);
};
