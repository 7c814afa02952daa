#pragma once

#include <string>
#include <vector>

// The game's countdown: only whether it is on; the test calls the ticks itself.
class FakeCountdown {
public:
    explicit FakeCountdown(std::vector<std::string> &log) : m_log(log) {}

    void set(bool on) {
        m_on = on;
        m_log.push_back(on ? "countdown on" : "countdown off");
    }
    bool on() const { return m_on; }

private:
    std::vector<std::string> &m_log;
    bool m_on = false;
};
