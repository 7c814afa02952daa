#pragma once

#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The rules of the strict and the lenient integer conversion, written a second way to check the
// program's own: digits are accepted by comparing them as text with the largest magnitude that
// fits, so that no step of the model can overflow or wrap.
namespace model {

struct Conversion {
    std::optional<std::int32_t> strict;
    std::int32_t lenient = 0;
};

inline std::int64_t valueOf(std::string_view digits, int base) {
    std::int64_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    return value;
}

inline Conversion convert(std::string_view text) {
    std::string_view rest = text.substr(std::min(text.find_first_not_of(' '), text.size()));
    bool negative = false;
    if (rest.starts_with('+') || rest.starts_with('-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    bool hex = false;
    for (const std::string_view prefix : {"$", "x", "X", "0x", "0X"}) {
        if (rest.starts_with(prefix)) {
            hex = true;
            rest.remove_prefix(prefix.size());
            break;
        }
    }
    const int base = hex ? 16 : 10;
    const std::string_view digitSet = hex ? "0123456789abcdefABCDEF" : "0123456789";
    // Largest magnitudes, lower case, without leading zeros: 2^31 with a minus sign, else 2^31 - 1.
    const std::string_view largest =
        hex ? (negative ? "80000000" : "7fffffff") : (negative ? "2147483648" : "2147483647");

    std::string significant;  // the digits accepted, lower case, without leading zeros
    std::size_t taken = 0;
    for (; taken < rest.size() && digitSet.find(rest[taken]) != std::string_view::npos; ++taken) {
        std::string next = significant;
        const char digit = rest[taken] >= 'A' && rest[taken] <= 'F'
                               ? static_cast<char>(rest[taken] - 'A' + 'a')
                               : rest[taken];
        if (!next.empty() || digit != '0') {
            next += digit;
        }
        if (next.size() > largest.size() || (next.size() == largest.size() && next > largest)) {
            break;  // this digit does not fit
        }
        significant = std::move(next);
    }

    Conversion result;
    if (taken > 0 && taken == rest.size()) {
        const std::int64_t value = valueOf(significant, base);
        result.strict = static_cast<std::int32_t>(negative ? -value : value);
        result.lenient = *result.strict;
        return result;
    }
    // Cut short: the digits before the stop, without the sign; when those no longer fit, the last
    // of them counts as the digit that does not fit.
    if (valueOf(significant, base) > INT32_MAX) {
        significant.pop_back();
    }
    result.lenient = static_cast<std::int32_t>(valueOf(significant, base));
    return result;
}

}  // namespace model
