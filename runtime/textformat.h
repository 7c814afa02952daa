#pragma once

#include <cstdint>
#include <string>

namespace runtime {

// Plain decimal: a "-" before negative numbers, no leading zeros, no grouping.
std::string intToStr(std::int32_t value);

// Upper case of "a" to "z" only; every other byte is returned unchanged.
constexpr unsigned char upCase(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

}  // namespace runtime
