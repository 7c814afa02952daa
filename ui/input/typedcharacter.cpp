/*
 * Turns a key press into one byte by tests in a fixed order: modifiers, keys with fixed codes,
 * Ctrl with a letter, then the event's text. The second function sorts the presses that gave no
 * byte.
 */
#include "ui/input/typedcharacter.h"

#include <QKeyEvent>

#include "runtime/cp1252.h"

namespace {

bool isControl(char32_t c) {
    // Tests the Unicode code point, not the byte: the euro sign, U+20AC, passes although its
    // Windows-1252 byte is 0x80.
    return c < 0x20 || (c >= 0x7f && c < 0xa0);
}

// Enter, Backspace and Esc, which type a control character of their own.
bool isCharacterKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Backspace ||
           key == Qt::Key_Escape;
}

}  // namespace

std::optional<unsigned char> typedCharacter(const QKeyEvent &event) {
    const Qt::KeyboardModifiers mods = event.modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    // Ctrl+Alt together is AltGr on Windows keyboards, which types text.
    const bool altGr = ctrl && alt;
    if ((alt && !ctrl) || (mods & Qt::MetaModifier)) {
        return std::nullopt;
    }
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return altGr ? std::nullopt : std::optional<unsigned char>(ctrl ? 10 : 13);
        case Qt::Key_Backspace:
            return altGr ? std::nullopt : std::optional<unsigned char>(ctrl ? 127 : 8);
        case Qt::Key_Escape:
            return altGr ? std::nullopt : std::optional<unsigned char>(27);
        default:
            break;
    }
    if (ctrl && !alt) {
        if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) {
            // Ctrl+C gives 67 - 65 + 1 = 3.
            return static_cast<unsigned char>(event.key() - Qt::Key_A + 1);
        }
        return std::nullopt;
    }
    const QString text = event.text();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    // UCS-4 joins a surrogate pair, so a character beyond U+FFFF yields a single "?".
    const char32_t c = text.toUcs4().value(0);
    if (isControl(c)) {
        return std::nullopt;
    }
    return runtime::cp1252::fromUnicode(c).value_or('?');
}

bool typesNothingAndEditsNothing(const QKeyEvent &event) {
    if (typedCharacter(event)) {
        return false;
    }
    // Must precede the text test, which would take these keys' control characters for editing
    // keys.
    if (isCharacterKey(event.key())) {
        return true;
    }
    const QString text = event.text();
    return !text.isEmpty() && !isControl(text.toUcs4().value(0));
}
