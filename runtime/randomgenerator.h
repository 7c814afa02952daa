#pragma once

#include <chrono>
#include <cstdint>

namespace runtime {

// The program's pseudo-random source: a 32-bit linear congruential generator.
class RandomGenerator {
public:
    static constexpr std::uint32_t Multiplier = 134775813u;  // 0x08088405

    explicit RandomGenerator(std::uint32_t seed = 0) : m_state(seed) {}

    /* n >= 1: advances the state, then returns a value in 0 .. n - 1 */
    std::int32_t draw(std::int32_t n);

    // Reseeds from the milliseconds since midnight of the UTC time of day of `now`.
    void randomize(std::chrono::system_clock::time_point now);
    void randomize() { randomize(std::chrono::system_clock::now()); }

    std::uint32_t state() const { return m_state; }
    void setState(std::uint32_t state) { m_state = state; }

    static std::uint32_t millisecondsSinceMidnightUtc(std::chrono::system_clock::time_point t);

private:
    std::uint32_t m_state = 0;
};

}  // namespace runtime
