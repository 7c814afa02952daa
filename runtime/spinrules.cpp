/*
 * Converts between a range field's text and its number: reading falls back to the minimum, and
 * every text produced here passes through the limits.
 */
#include "runtime/spinrules.h"

#include <algorithm>

#include "runtime/integerconversion.h"
#include "runtime/textformat.h"

namespace runtime {

std::int32_t SpinRules::read(std::string_view text) const {
    return runtime::strictToInt(text).value_or(m_minValue);
}

std::int32_t SpinRules::limit(std::int64_t value) const {
    // Clamping happens in 64 bits, before the narrowing, and needs m_minValue <= m_maxValue.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, m_minValue, m_maxValue));
}

std::string SpinRules::write(std::int64_t value) const {
    return runtime::intToStr(limit(value));
}

std::optional<std::string> SpinRules::textOnExit(std::string_view text) const {
    const auto value = runtime::strictToInt(text);
    if (!value || (*value >= m_minValue && *value <= m_maxValue)) {
        return std::nullopt;
    }
    return write(*value);
}

std::string SpinRules::step(std::string_view text, int delta) const {
    // The 64-bit sum lets 2147483647 + 1 reach the limits without overflowing.
    return write(static_cast<std::int64_t>(read(text)) + delta);
}

}  // namespace runtime
