#include "runtime/cp1252.h"

#include <array>

namespace runtime::cp1252 {
namespace {

// 0x80 .. 0x9F; 0 marks the bytes that Windows-1252 leaves unassigned.
constexpr std::array<char32_t, 32> HighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

void appendUtf8(std::string &out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

constexpr char32_t Replacement = 0xFFFD;

// Decodes one UTF-8 character at `i`, advancing past it. Only well-formed sequences decode: an
// overlong form, a surrogate, a value above U+10FFFF or a cut-off sequence gives U+FFFD, and `i`
// then stops at the first byte that cannot continue it, so that byte starts the next character.
char32_t nextUtf8(std::string_view text, std::size_t &i) {
    const auto byteAt = [text](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byteAt(i++);
    if (lead < 0x80) {
        return lead;
    }
    int extra = 0;
    char32_t c = 0;
    // The second byte's range excludes the overlong forms, the surrogates and values above
    // U+10FFFF; every later byte is a plain continuation byte.
    unsigned char lower = 0x80;
    unsigned char upper = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        c = lead & 0x0F;
        lower = lead == 0xE0 ? 0xA0 : lower;
        upper = lead == 0xED ? 0x9F : upper;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        c = lead & 0x07;
        lower = lead == 0xF0 ? 0x90 : lower;
        upper = lead == 0xF4 ? 0x8F : upper;
    } else {
        return Replacement;
    }
    for (; extra > 0; --extra) {
        if (i >= text.size() || byteAt(i) < lower || byteAt(i) > upper) {
            return Replacement;
        }
        c = (c << 6) | (byteAt(i++) & 0x3F);
        lower = 0x80;
        upper = 0xBF;
    }
    return c;
}

}  // namespace

char32_t toUnicode(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F && HighControls[byte - 0x80] != 0) {
        return HighControls[byte - 0x80];
    }
    return byte;
}

std::optional<unsigned char> fromUnicode(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<unsigned char>(c);
    }
    for (std::size_t i = 0; i < HighControls.size(); ++i) {
        if (HighControls[i] == c) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    if (c >= 0x80 && c <= 0x9F && HighControls[c - 0x80] == 0) {
        return static_cast<unsigned char>(c);
    }
    return std::nullopt;
}

std::string toUtf8(std::string_view cp1252Text) {
    std::string out;
    out.reserve(cp1252Text.size() * 2);
    for (const char byte : cp1252Text) {
        appendUtf8(out, toUnicode(static_cast<unsigned char>(byte)));
    }
    return out;
}

std::string fromUtf8(std::string_view utf8Text) {
    std::string out;
    out.reserve(utf8Text.size());
    for (std::size_t i = 0; i < utf8Text.size();) {
        out += static_cast<char>(fromUnicode(nextUtf8(utf8Text, i)).value_or('?'));
    }
    return out;
}

}  // namespace runtime::cp1252
