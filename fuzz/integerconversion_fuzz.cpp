// Checks the strict and the lenient conversion against an independent model of their rules.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "conversionmodel.h"
#include "runtime/integerconversion.h"

namespace {

void fail(std::string_view text, const char *what, long long got, long long expected) {
    std::fprintf(stderr, "\"%.*s\": %s gave %lld, expected %lld\n", static_cast<int>(text.size()),
                 text.data(), what, got, expected);
    std::abort();
}

constexpr long long None = -(1LL << 40);  // stands for "no number" in the report

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const model::Conversion expected = model::convert(text);

    const auto strict = runtime::strictToInt(text);
    if (strict != expected.strict) {
        fail(text, "strictToInt", strict.value_or(None), expected.strict.value_or(None));
    }
    const std::int32_t lenient = runtime::lenientToInt(text);
    if (lenient != expected.lenient) {
        fail(text, "lenientToInt", lenient, expected.lenient);
    }
    // Rules that hold whatever the text: a strict number is also the lenient one, and a text
    // that is no number never gives a negative lenient result.
    if ((strict && lenient != *strict) || (!strict && lenient < 0)) {
        fail(text, "lenientToInt against strictToInt", lenient, strict.value_or(None));
    }
    return 0;
}
