/*
 * Looks at the key code first, then the modifiers, then the text Qt supplies; the first stage that
 * decides ends the search. So Ctrl+Enter gives 13, since Enter is settled before Ctrl is seen.
 */
#include "ui/controls/typedcharacter.h"

#include <QKeyEvent>

#include "runtime/cp1252.h"

namespace {

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7f && c < 0xa0);
}

}  // namespace

std::optional<unsigned char> typedCharacter(const QKeyEvent &event) {
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Escape:
            return 27;
        default:
            break;
    }
    const Qt::KeyboardModifiers mods = event.modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    // Ctrl+Alt together is AltGr on Windows keyboards, which types text.
    if ((alt && !ctrl) || (mods & Qt::MetaModifier)) {
        return std::nullopt;
    }
    if (ctrl && !alt) {
        if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) {
            // Ctrl+C gives 3: C is two after A, plus 1.
            return static_cast<unsigned char>(event.key() - Qt::Key_A + 1);
        }
        return std::nullopt;
    }
    const QString text = event.text();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    // UCS-4 joins a surrogate pair, so the first character is read whole; the rest is not used.
    const char32_t c = text.toUcs4().value(0);
    // Tab and Delete can bring text too, 0x09 and 0x7f, and stop here.
    if (isControl(c)) {
        return std::nullopt;
    }
    return runtime::cp1252::fromUnicode(c).value_or('?');
}
