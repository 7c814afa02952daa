#pragma once

#include <QList>
#include <QRect>
#include <QStringList>
#include <QStyle>
#include <QWidget>

#include "ui/controls/filledcontrol.h"

class QRadioButton;

// A group of radio buttons without caption: an etched frame, one button per item laid out in
// columns, where the style puts them (ClassicStyle::SE_RadioGroupFrame, SE_RadioGroupItems). The
// buttons are the group's children and take its font. The group is one focus stop and hands the
// focus to the selected button (the first one while none is selected); the arrow keys move the
// focus and the selection from button to button, wrapping at both ends. Its colour is the palette's
// Window colour.
class RadioGroup : public FilledControl<QWidget> {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget *parent = nullptr);

    QStringList items() const { return m_items; }
    void setItems(const QStringList &items);

    int columns() const { return m_columns; }
    void setColumns(int columns);

    // -1 while no item is selected.
    int itemIndex() const { return m_itemIndex; }
    void setItemIndex(int index);

    QList<QRadioButton *> buttons() const { return m_buttons; }

    // The etched frame.
    QRect frameRect() const;

    // Where item `index` (0 <= index < count) goes in `items`, the room of the buttons; room too
    // small for the items gives empty rectangles.
    static QRect itemRect(int index, int count, int columns, const QRect &items);

signals:
    void itemIndexChanged(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void fontChanged() override;
    void focusInEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Where the style puts a part of the group.
    QRect styledRect(QStyle::SubElement element) const;
    void layoutButtons();
    void select(int index);
    void moveFocus(int from, int delta);

    QStringList m_items;
    QList<QRadioButton *> m_buttons;
    int m_columns = 1;
    int m_itemIndex = -1;
};
