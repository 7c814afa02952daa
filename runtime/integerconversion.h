#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace runtime {

// Strict conversion, as the range fields read their text: leading blanks, an optional sign, then
// decimal digits or a hexadecimal number after "$", "x", "X", "0x" or "0X", and nothing after
// them, within the 32-bit signed range. Anything else is no number.
std::optional<std::int32_t> strictToInt(std::string_view text);

// Lenient conversion, as an answer is scored. Same syntax, but it stops at the first character
// that does not fit: a text read to the end gives its number; any other text gives the value of
// the digits read before the stop, without the sign, or 0 when there were none. A digit that
// would take the number out of the 32-bit signed range counts as a character that does not fit,
// so the value never wraps around.
std::int32_t lenientToInt(std::string_view text);

}  // namespace runtime
