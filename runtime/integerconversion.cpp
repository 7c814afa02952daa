#include "runtime/integerconversion.h"

namespace runtime {
namespace {

struct Scan {
    std::int64_t magnitude = 0;  // of the digits read, never above Limit
    int base = 10;
    bool negative = false;
    bool anyDigit = false;
    bool readToEnd = false;
};

constexpr std::int64_t Limit = 2147483648;  // magnitude of the smallest 32-bit value

int digitValue(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    return value < base ? value : -1;
}

Scan scan(std::string_view text) {
    Scan result;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        result.negative = text[i] == '-';
        ++i;
    }
    int &base = result.base;
    if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    const std::int64_t limit = result.negative ? Limit : Limit - 1;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text[i], base);
        if (digit < 0) {
            break;
        }
        const std::int64_t next = result.magnitude * base + digit;
        if (next > limit) {
            break;
        }
        result.magnitude = next;
        result.anyDigit = true;
    }
    result.readToEnd = i == text.size();
    return result;
}

}  // namespace

std::optional<std::int32_t> strictToInt(std::string_view text) {
    const Scan s = scan(text);
    if (!s.readToEnd || !s.anyDigit) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(s.negative ? -s.magnitude : s.magnitude);
}

std::int32_t lenientToInt(std::string_view text) {
    const Scan s = scan(text);
    if (s.readToEnd && s.anyDigit && s.negative) {
        return static_cast<std::int32_t>(-s.magnitude);
    }
    // Without its sign, a cut-off negative number may not fit any more: its last digit then
    // counts as the one that does not fit, a hexadecimal digit as much as a decimal one.
    const std::int64_t magnitude = s.magnitude < Limit ? s.magnitude : s.magnitude / s.base;
    return static_cast<std::int32_t>(magnitude);
}

}  // namespace runtime
