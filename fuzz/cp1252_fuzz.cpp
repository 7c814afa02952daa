// Checks the Windows-1252 text helpers: any bytes survive a round trip through UTF-8, and only
// well-formed UTF-8 decodes, each longest start of a malformed sequence becoming one "?".
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/cp1252.h"

namespace cp1252 = runtime::cp1252;

namespace {

void check(bool holds, std::string_view input, const char *rule) {
    if (!holds) {
        std::fprintf(stderr, "%s failed for %zu bytes:", rule, input.size());
        for (const char c : input) {
            std::fprintf(stderr, " %02X", static_cast<unsigned char>(c));
        }
        std::fputc('\n', stderr);
        std::abort();
    }
}

std::string encode(char32_t c) {
    if (c < 0x80) {
        return std::string(1, static_cast<char>(c));
    }
    std::string out;
    const int length = c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    constexpr unsigned char leads[] = {0, 0, 0xC0, 0xE0, 0xF0};
    for (int k = length - 1; k > 0; --k) {
        out.insert(out.begin(), static_cast<char>(0x80 | ((c >> (6 * (length - 1 - k))) & 0x3F)));
    }
    out.insert(out.begin(), static_cast<char>(leads[length] | (c >> (6 * (length - 1)))));
    return out;
}

// A sequence is well formed when it is exactly the shortest encoding of a scalar value: decode its
// bits without any check, then encode them again and compare.
std::optional<char32_t> wellFormed(std::string_view s) {
    const auto lead = static_cast<unsigned char>(s[0]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (static_cast<int>(s.size()) != length) {
        return std::nullopt;
    }
    constexpr unsigned char leadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t c = lead & leadBits[length];
    for (int k = 1; k < length; ++k) {
        c = (c << 6) | (static_cast<unsigned char>(s[k]) & 0x3F);
    }
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || encode(c) != s) {
        return std::nullopt;
    }
    return c;
}

// Whether some well-formed sequence begins with s: try it completed with the lowest and the
// highest continuation bytes, which cover every range a later byte may have to fall in.
bool startsWellFormed(std::string_view s) {
    for (std::size_t length = s.size(); length <= 4; ++length) {
        const std::size_t rest = length - s.size();
        for (unsigned pick = 0; pick < (1u << rest); ++pick) {
            std::string candidate(s);
            for (std::size_t k = 0; k < rest; ++k) {
                candidate += static_cast<char>(pick & (1u << k) ? 0xBF : 0x80);
            }
            if (wellFormed(candidate)) {
                return true;
            }
        }
    }
    return false;
}

// The byte whose character is c, found by searching the whole code page, or "?".
char byteOf(char32_t c) {
    for (int b = 0; b < 256; ++b) {
        if (cp1252::toUnicode(static_cast<unsigned char>(b)) == c) {
            return static_cast<char>(b);
        }
    }
    return '?';
}

std::string modelFromUtf8(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t length = 1;
        while (length < 4 && i + length < utf8.size() &&
               startsWellFormed(utf8.substr(i, length + 1))) {
            ++length;
        }
        const auto c = wellFormed(utf8.substr(i, length));
        out += c ? byteOf(*c) : '?';
        i += length;
    }
    return out;
}

bool isWellFormedUtf8(std::string_view utf8) {
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t length = 1;
        while (length <= 4 && i + length <= utf8.size() && !wellFormed(utf8.substr(i, length))) {
            ++length;
        }
        if (length > 4 || i + length > utf8.size()) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);

    // Any program text survives the way to Qt's Unicode and back.
    const std::string utf8 = cp1252::toUtf8(bytes);
    check(isWellFormedUtf8(utf8), bytes, "toUtf8 writes well-formed UTF-8");
    check(cp1252::fromUtf8(utf8) == bytes, bytes, "round trip of any bytes");

    // The same bytes read as UTF-8: only well-formed characters decode.
    const std::string decoded = cp1252::fromUtf8(bytes);
    check(decoded == modelFromUtf8(bytes), bytes, "fromUtf8 against the model");
    if (isWellFormedUtf8(bytes) && decoded.find('?') == std::string::npos) {
        check(cp1252::toUtf8(decoded) == bytes, bytes, "round trip of well-formed UTF-8");
    }
    return 0;
}
