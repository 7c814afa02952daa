#include "fakewindow.h"

#include <cstdio>
#include <utility>

#include "runtime/textformat.h"

using engine::BoundBox;
using engine::TextBox;

namespace {

const runtime::SpinRules &rulesOf(BoundBox box) {
    return box == BoundBox::LowEdt ? engine::LowRules : engine::HighRules;
}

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

const char *boxName(TextBox box) {
    switch (box) {
        case TextBox::EqEdt:
            return "EqEdt";
        case TextBox::AnsEdt:
            return "AnsEdt";
        case TextBox::TimeLeftEdt:
            return "TimeLeftEdt";
        case TextBox::RightEdt:
            return "RightEdt";
        case TextBox::WrongEdt:
            return "WrongEdt";
    }
    return "?";
}

const char *boxName(BoundBox box) {
    return box == BoundBox::LowEdt ? "LowEdt" : "HighEdt";
}

void FakeWindow::type(std::string_view keys) {
    for (const char c : keys) {
        auto key = static_cast<unsigned char>(c);
        m_game->FormKeyPress(key);
        if (key != 0 && focus == Focus::AnsEdt) {
            m_game->AnsEdtKeyPress(key);
        }
        if (key == 0) {
            continue;
        }
        switch (focus) {
            case Focus::AnsEdt:
                edit(texts[TextBox::AnsEdt], key);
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

std::string &FakeWindow::boundText(BoundBox box) {
    return box == BoundBox::LowEdt ? lowText : highText;
}

std::vector<std::string> FakeWindow::logSince(std::size_t mark) const {
    return {log.begin() + static_cast<std::ptrdiff_t>(mark), log.end()};
}

void FakeWindow::focusAnswerBox() {
    if (focus == Focus::LowEdt || focus == Focus::HighEdt) {
        // The shared exit handler runs first, then the box limits itself.
        const BoundBox box = focus == Focus::LowEdt ? BoundBox::LowEdt : BoundBox::HighEdt;
        log.push_back(std::string("exit ") + boxName(box));
        m_game->ValEdtExit();
        if (const auto limited = rulesOf(box).textOnExit(boundText(box))) {
            boundText(box) = *limited;
            log.push_back(std::string("limit ") + boxName(box) + "=" + *limited);
        }
    }
    if (focus != Focus::AnsEdt) {
        focus = Focus::AnsEdt;
        log.push_back("focus AnsEdt");
    }
}

std::string FakeWindow::text(TextBox box) const {
    return texts.at(box);
}

void FakeWindow::setText(TextBox box, const std::string &text) {
    texts[box] = text;
    log.push_back(std::string("text ") + boxName(box) + "=" + text);
}

std::int32_t FakeWindow::value(BoundBox box) const {
    return rulesOf(box).read(box == BoundBox::LowEdt ? lowText : highText);
}

void FakeWindow::setValue(BoundBox box, std::int32_t value) {
    boundText(box) = rulesOf(box).write(value);
    log.push_back(std::string("value ") + boxName(box) + "=" + runtime::intToStr(value));
}

void FakeWindow::showMessage(const std::string &text) {
    messages.push_back(text);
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
    for (auto &event : now) {
        event();
    }
}
