#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

// How a range field's text and value relate. The text is the only store of the value.
class SpinRules {
public:
    constexpr SpinRules(std::int32_t minValue, std::int32_t maxValue)
        : m_minValue(minValue), m_maxValue(maxValue) {}

    std::int32_t minValue() const { return m_minValue; }
    std::int32_t maxValue() const { return m_maxValue; }

    // The whole text converted strictly, else MinValue; the limits are not applied.
    std::int32_t read(std::string_view text) const;

    std::int32_t limit(std::int64_t value) const;

    // The text that writing `value` leaves: limited, then plain decimal.
    std::string write(std::int64_t value) const;

    // The text the field takes when the focus leaves it: a valid number outside the limits becomes
    // the nearer limit; anything else stays as typed (nothing is returned then).
    std::optional<std::string> textOnExit(std::string_view text) const;

    // Up or Down: +1 or -1 on the value as read, written through the limits.
    std::string step(std::string_view text, int delta) const;

private:
    std::int32_t m_minValue;
    std::int32_t m_maxValue;
};

}  // namespace runtime
