#pragma once

#include <optional>
#include <string>
#include <string_view>

// The program's texts are Windows-1252, one byte a character ("×" 0xD7, "÷" 0xF7, "è" 0xE8).
namespace runtime::cp1252 {

// The Unicode character of a byte; the five unassigned bytes map to the C1 control of that value.
char32_t toUnicode(unsigned char byte);

// The byte of a Unicode character, or nothing when Windows-1252 has none.
std::optional<unsigned char> fromUnicode(char32_t c);

// Byte to byte conversions between Windows-1252 and UTF-8; a character without a byte becomes "?".
// Only well-formed UTF-8 decodes: each longest start of a malformed sequence becomes one "?".
std::string toUtf8(std::string_view cp1252Text);
std::string fromUtf8(std::string_view utf8Text);

}  // namespace runtime::cp1252
