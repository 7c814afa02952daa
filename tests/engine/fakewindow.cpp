/*
 * Plays the game's window in memory: field texts are plain strings, and the calls the game makes
 * are logged in order for tests to compare. Typed characters pass through the engine's key routing
 * and the game's handlers before they edit the focused field. Leaving a range field calls back
 * into the game, which may rewrite both bounds before the field limits itself. m_game must
 * therefore point to the game before keys are typed or a range field is left. The bounds are kept
 * only as text and converted anew on each read.
 */
#include "fakewindow.h"

#include <cstdio>
#include <utility>

#include "engine/keyrouting.h"
#include "runtime/textformat.h"

using engine::BoundField;
using engine::TextField;

namespace {

const runtime::SpinRules &rulesOf(BoundField field) {
    return field == BoundField::LowEdt ? engine::LowRules : engine::HighRules;
}

// Edits at the end of the text only; there is no caret or selection. A backspace on an empty text
// does nothing, since pop_back needs at least one character.
void edit(std::string &text, unsigned char key) {
    if (key == '\b') {
        if (!text.empty()) {
            text.pop_back();
        }
    } else {
        text += static_cast<char>(key);
    }
}

}  // namespace

const char *fieldName(TextField field) {
    switch (field) {
        case TextField::EqEdt:
            return "EqEdt";
        case TextField::AnsEdt:
            return "AnsEdt";
        case TextField::TimeLeftEdt:
            return "TimeLeftEdt";
        case TextField::RightEdt:
            return "RightEdt";
        case TextField::WrongEdt:
            return "WrongEdt";
    }
    return "?";
}

const char *fieldName(BoundField field) {
    return field == BoundField::LowEdt ? "LowEdt" : "HighEdt";
}

void FakeWindow::type(std::string_view keys) {
    const engine::KeyPressHandler formKeyPress = [this](unsigned char &key) {
        m_game->FormKeyPress(key);
    };
    const engine::KeyPressHandler ansEdtKeyPress = [this](unsigned char &key) {
        m_game->AnsEdtKeyPress(key);
    };
    for (const char c : keys) {
        // The answer field's handler takes part only while that field has the focus; otherwise an
        // empty handler is passed. Handlers get the key by reference, so the returned key, not c,
        // is what edits the text, and 0 means no edit.
        const unsigned char key = engine::routeTypedCharacter(
            static_cast<unsigned char>(c), formKeyPress,
            focus == Focus::AnsEdt ? ansEdtKeyPress : engine::KeyPressHandler());
        if (key == 0) {
            continue;
        }
        // The focus is read after the handlers have run, so if one of them moves it, the key goes
        // to the newly focused field.
        switch (focus) {
            case Focus::AnsEdt:
                edit(texts[TextField::AnsEdt], key);
                break;
            case Focus::LowEdt:
                edit(lowText, key);
                break;
            case Focus::HighEdt:
                edit(highText, key);
                break;
            case Focus::None:
                break;
        }
    }
}

std::string &FakeWindow::boundText(BoundField field) {
    return field == BoundField::LowEdt ? lowText : highText;
}

// `mark` is an earlier log.size() and must not exceed the present one; the entries are returned as
// a copy.
std::vector<std::string> FakeWindow::logSince(std::size_t mark) const {
    return {log.begin() + static_cast<std::ptrdiff_t>(mark), log.end()};
}

void FakeWindow::focusAnswerField() {
    if (focus == Focus::LowEdt || focus == Focus::HighEdt) {
        // The shared exit handler runs first, then the field limits itself.
        const BoundField field = focus == Focus::LowEdt ? BoundField::LowEdt : BoundField::HighEdt;
        log.push_back(std::string("exit ") + fieldName(field));
        m_game->ValEdtExit();
        // The text is fetched after the handler, which may have changed it: Low 500 with High 12
        // is already "12" by now and needs no limiting.
        if (const auto limited = rulesOf(field).textOnExit(boundText(field))) {
            boundText(field) = *limited;
            log.push_back(std::string("limit ") + fieldName(field) + "=" + *limited);
        }
    }
    if (focus != Focus::AnsEdt) {
        focus = Focus::AnsEdt;
        log.push_back("focus AnsEdt");
    }
}

std::string FakeWindow::text(TextField field) const {
    return texts.at(field);
}

void FakeWindow::setText(TextField field, const std::string &text) {
    texts[field] = text;
    log.push_back(std::string("text ") + fieldName(field) + "=" + text);
}

std::int32_t FakeWindow::value(BoundField field) const {
    return rulesOf(field).read(field == BoundField::LowEdt ? lowText : highText);
}

void FakeWindow::setValue(BoundField field, std::int32_t value) {
    boundText(field) = rulesOf(field).write(value);
    // Logs the value as passed, not as limited: 500 for HighEdt is logged as 500 while the text
    // becomes "100".
    log.push_back(std::string("value ") + fieldName(field) + "=" + runtime::intToStr(value));
}

void FakeWindow::showMessage(const std::string &text) {
    messages.push_back(text);
    // The countdown's state is captured at the moment of the message, so a test can tell whether
    // it was stopped first.
    log.push_back(std::string("message[countdown ") + (countdown.on() ? "on" : "off") + "] " +
                  text);
}

void FakeWindow::messageBeep(engine::Alert alert) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned>(alert));
    log.push_back(std::string("beep ") + code);
}

void FakeWindow::processMessages() {
    log.push_back("pump");
    // Only what is pending now; whatever these events queue waits for the next pump.
    auto now = std::exchange(pending, {});
    // Looping over the moved-out list also keeps the iteration valid when an event appends to
    // `pending`.
    for (auto &event : now) {
        event();
    }
}
