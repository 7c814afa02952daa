#include "ui/controls/editfield.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QTimerEvent>

#include "ui/input/keypreview.h"
#include "ui/input/programtext.h"
#include "ui/input/typedcharacter.h"
#include "ui/platform/modalsession.h"

namespace {

// Qt keeps a 2-pixel gap on each side of the text inside the frame; the classic field has none.
constexpr int lineEditGap = 2;

// Qt lays the whole line out again at every blink of the caret and for every typed character, so
// a field holding megabytes (a paste) would keep a core busy, and text typed into a long one slows
// down with its square. A thousand characters are far above any text the game reads as a number:
// a 32-bit number with its sign is 11 characters, in decimal or hexadecimal.
constexpr int maxTextLength = 1000;

}  // namespace

EditField::EditField(QWidget *parent) : FilledControl(QPalette::Base, parent) {
    setMaxLength(maxTextLength);
    setTextMargins(-lineEditGap, 0, -lineEditGap, 0);
    setFocusPolicy(Qt::StrongFocus);
    // Dropped text would pass by the character filters and, in a field without the focus, by the
    // rules applied on leaving it. Text still arrives by the clipboard keys, the context menu and
    // the middle button.
    setAcceptDrops(false);
    fitToContent();
}

void EditField::fitToContent() {
    resize(width(), style()->pixelMetric(ClassicStyle::PM_FieldHeight, nullptr, this));
}

QRect EditField::clientRect() const {
    const int edge = style()->pixelMetric(ClassicStyle::PM_FieldEdgeWidth, nullptr, this);
    return rect().adjusted(edge, edge, -edge, -edge);
}

void EditField::fontChanged() {
    fitToContent();
}

void EditField::setOnKeyPress(engine::KeyPressHandler handler) {
    m_onKeyPress = std::move(handler);
}

bool EditField::typeCharacter(unsigned char key) {
    const auto *preview = dynamic_cast<const KeyPreview *>(window());
    // A handler may open a message box, inside which the window can go, and the field with it:
    // the character then goes no further.
    const QPointer<EditField> self(this);
    const engine::KeyPressHandler ownHandler = [self](unsigned char &key) {
        if (self.isNull()) {
            key = 0;
        } else if (self->m_onKeyPress) {
            self->m_onKeyPress(key);
        }
    };
    key = engine::routeTypedCharacter(key, preview ? preview->keyPreview() : nullptr, ownHandler);
    if (key == 0 || self.isNull()) {
        return true;
    }
    return edit(key);
}

bool EditField::edit(unsigned char key) {
    constexpr unsigned char backspaceCharacter = 8;
    const bool printable = key >= 0x20 && key != 0x7f;
    if (key != backspaceCharacter && !printable) {
        return false;
    }
    if (isReadOnly()) {
        return true;
    }
    if (key == backspaceCharacter) {
        backspace();
    } else {
        insert(fromProgramText(std::string(1, static_cast<char>(key))));
    }
    return true;
}

void EditField::typeText(const std::string &characters) {
    const QPointer<QWidget> window = this->window();
    const int boxesBefore = ModalSession::boxesOpened();
    for (const char character : characters) {
        if (window.isNull() || ModalSession::boxesOpened() != boxesBefore) {
            return;
        }
        auto *into = qobject_cast<EditField *>(window->focusWidget());
        if (into == nullptr) {
            return;
        }
        into->typeCharacter(static_cast<unsigned char>(character));
    }
}

void EditField::selectForTyping(int start, int end) {
    const int length = static_cast<int>(text().size());
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    if (end > start) {
        setSelection(start, end - start);
    } else {
        setCursorPosition(start);
    }
}

void EditField::keyPressEvent(QKeyEvent *event) {
    if (const auto key = typedCharacter(*event)) {
        if (!typeCharacter(*key)) {
            // Its character has been through the window already; the key keeps its editing
            // meaning (Ctrl+C copies), and goes no further.
            QLineEdit::keyPressEvent(event);
        }
        event->accept();
        return;
    }
    // Alt+X and the like would otherwise type the letter.
    if (typesNothingAndEditsNothing(*event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

QVariant EditField::inputMethodQuery(Qt::InputMethodQuery query) const {
    return inputMethodQuery(query, QVariant());
}

QVariant EditField::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const {
    if (query == Qt::ImEnabled) {
        return false;
    }
    return QLineEdit::inputMethodQuery(query, std::move(argument));
}

// What an input method commits all the same is typed; its pre-edit text and any change around
// the caret that it asks for are left out.
void EditField::inputMethodEvent(QInputMethodEvent *event) {
    typeText(toProgramText(event->commitString()));
    event->accept();
}

void EditField::focusInEvent(QFocusEvent *event) {
    QLineEdit::focusInEvent(event);
    switch (event->reason()) {
        case Qt::MouseFocusReason:
        case Qt::PopupFocusReason:
            break;
        case Qt::ActiveWindowFocusReason:
            if (m_leftWithWindow) {
                const Selection &s = m_hiddenSelection;
                if (s.length == 0) {
                    setCursorPosition(s.cursor);
                } else if (s.cursor == s.start) {
                    setSelection(s.start + s.length, -s.length);
                } else {
                    setSelection(s.start, s.length);
                }
                break;
            }
            selectAll();
            break;
        default:
            selectAll();
            break;
    }
    m_leftWithWindow = false;
    const int flashTime = QApplication::cursorFlashTime();
    if (isReadOnly() && flashTime > 0) {
        m_caretTimer.start(flashTime / 2, this);
    }
    m_caretOn = true;
}

void EditField::focusOutEvent(QFocusEvent *event) {
    // The window losing the focus does not leave the field: keep the selection to show it again.
    m_leftWithWindow = event->reason() == Qt::ActiveWindowFocusReason;
    if (m_leftWithWindow) {
        m_hiddenSelection = {selectionStart(), selectionLength(), cursorPosition()};
    }
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason) {
        deselect();
    }
    m_caretTimer.stop();
    m_caretOn = false;
}

void EditField::paintEvent(QPaintEvent *event) {
    // The style draws the sunken edge and the fill, Qt's line edit the text.
    QLineEdit::paintEvent(event);
    // Qt draws no caret in a read-only field.
    if (isReadOnly() && hasFocus() && m_caretOn && !hasSelectedText()) {
        QPainter painter(this);
        const QRect r = cursorRect();
        painter.fillRect(QRect((r.left() + r.right() + 1) / 2, r.top(), 1, r.height()),
                         palette().color(QPalette::Text));
    }
}

void EditField::timerEvent(QTimerEvent *event) {
    if (event->timerId() != m_caretTimer.timerId()) {
        QLineEdit::timerEvent(event);
        return;
    }
    m_caretOn = !m_caretOn;
    update();
}
