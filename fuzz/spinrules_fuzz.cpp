// Checks the range fields' text rules (reading, writing through the limits, limiting on exit,
// stepping) against their plain statement, for the program's two fields and for any limits.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <fuzzer/FuzzedDataProvider.h>

#include "conversionmodel.h"
#include "engine/drillgame.h"
#include "runtime/spinrules.h"

namespace {

using Int32 = std::numeric_limits<std::int32_t>;

void check(bool holds, const runtime::SpinRules &rules, std::string_view text, const char *rule) {
    if (!holds) {
        std::fprintf(stderr, "limits %d..%d, text \"%.*s\": %s\n", rules.minValue(),
                     rules.maxValue(), static_cast<int>(text.size()), text.data(), rule);
        std::abort();
    }
}

// The program's two fields, a field without limits of its own, or any limits.
runtime::SpinRules pickRules(FuzzedDataProvider &data) {
    switch (data.ConsumeIntegralInRange(0, 3)) {
        case 0:
            return engine::LowRules;
        case 1:
            return engine::HighRules;
        case 2:
            return {Int32::min(), Int32::max()};
        default: {
            const auto a = data.ConsumeIntegral<std::int32_t>();
            const auto b = data.ConsumeIntegral<std::int32_t>();
            return {std::min(a, b), std::max(a, b)};
        }
    }
}

// What writing `value` must leave: the value limited, in plain decimal.
std::string written(const runtime::SpinRules &rules, std::int64_t value) {
    return std::to_string(std::clamp<std::int64_t>(value, rules.minValue(), rules.maxValue()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const runtime::SpinRules rules = pickRules(data);
    const int delta = data.ConsumeBool() ? 1 : -1;
    const std::string text = data.ConsumeRemainingBytesAsString();
    const std::optional<std::int32_t> number = model::convert(text).strict;

    // Reading converts the whole text strictly, else gives MinValue; it never limits.
    const std::int32_t read = rules.read(text);
    check(read == number.value_or(rules.minValue()), rules, text, "read");

    // Writing limits, then writes plain decimal, which reads back as the limited value.
    const std::int64_t values[] = {read, std::int64_t{read} + delta, std::int64_t{Int32::min()} - 1,
                                   std::int64_t{Int32::max()} + 1};
    for (const std::int64_t value : values) {
        const std::string out = rules.write(value);
        check(out == written(rules, value), rules, text, "write");
        check(rules.read(out) == std::stoll(out), rules, text, "a written text reads back");
        check(!rules.textOnExit(out), rules, text, "a written text stays on exit");
    }

    // Stepping adds the delta to the value as read and writes the sum through the limits.
    const std::string stepped = rules.step(text, delta);
    check(stepped == written(rules, static_cast<std::int64_t>(read) + delta), rules, text, "step");

    // Leaving the field replaces only a number outside the limits, by the nearer limit.
    const std::optional<std::string> onExit = rules.textOnExit(text);
    const bool outside = number && (*number < rules.minValue() || *number > rules.maxValue());
    check(onExit.has_value() == outside, rules, text, "exit replaces exactly the outside numbers");
    if (onExit) {
        check(*onExit == written(rules, *number), rules, text, "exit gives the nearer limit");
    }
    return 0;
}
