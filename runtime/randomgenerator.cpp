/*
 * Steps a 32-bit linear congruential state and scales it down to a range, so equal seeds give
 * equal sequences of draws.
 */
#include "runtime/randomgenerator.h"

namespace runtime {

std::int32_t RandomGenerator::draw(std::int32_t n) {
    m_state = m_state * Multiplier + 1u;
    const std::uint64_t product =
        static_cast<std::uint64_t>(static_cast<std::uint32_t>(n)) * m_state;
    // The high 32 bits are n * state / 2^32 rounded down: n = 10 with state 0x80000000 gives 5.
    return static_cast<std::int32_t>(product >> 32);
}

void RandomGenerator::randomize(std::chrono::system_clock::time_point now) {
    m_state = millisecondsSinceMidnightUtc(now);
}

std::uint32_t RandomGenerator::millisecondsSinceMidnightUtc(
    std::chrono::system_clock::time_point t) {
    using namespace std::chrono;
    const auto sinceEpoch = floor<milliseconds>(t).time_since_epoch();
    // Flooring instead of truncating keeps the result in 0 .. 86399999 even for times before 1970.
    const auto sinceMidnight = sinceEpoch - floor<days>(sinceEpoch);
    return static_cast<std::uint32_t>(sinceMidnight.count());
}

}  // namespace runtime
