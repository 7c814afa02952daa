#pragma once

#include <cstdint>

namespace runtime {

// a × b ÷ c rounded to the nearest integer, halves away from zero, without overflow in between;
// c > 0. Scales lengths and font sizes by a ratio of whole numbers.
constexpr int mulDiv(int a, int b, int c) {
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t half = c / 2;
    return static_cast<int>((product >= 0 ? product + half : product - half) / c);
}

}  // namespace runtime
