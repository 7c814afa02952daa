#pragma once

#include <QBasicTimer>
#include <QLineEdit>

#include "ui/controls/clientarea.h"
#include "ui/controls/contentsized.h"

// A single-line box with a sunken classic edge and the text flush left. Its height follows the
// font (cell height + 8); its width stays. Entering it by Tab, Backtab or by the program selects
// all of its text, entering it by a click does not; the selection is hidden while it has no
// focus and comes back when the window gets the focus back. Read-only keeps keys from changing the
// text, nothing else: the box still takes the focus and shows a blinking caret in its own colour.
class EditBox : public QLineEdit, public ContentSized, public ClientArea {
    Q_OBJECT
public:
    // The classic sunken edge drawn inside the bounds.
    static constexpr int EdgeWidth = 2;

    explicit EditBox(QWidget *parent = nullptr);

    QColor color() const;
    void setColor(const QColor &color);

    void fitToContent() override;
    // Inside the sunken edge.
    QRect clientRect() const override;

protected:
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    struct Selection {
        int start = 0;
        int length = 0;
        int cursor = 0;
    };

    Selection m_hiddenSelection;
    bool m_leftWithWindow = false;
    QBasicTimer m_caretTimer;
    bool m_caretOn = false;
};
