#include "engine/core/text.h"

#include <array>
#include <cstdint>

namespace {
// Code points of bytes 0x80..0x9F in Windows-1252 (0 where the byte is undefined).
constexpr std::array<char32_t, 32> kHighControls = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int ToCp1252Byte(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c) return static_cast<int>(0x80 + i);
    return -1;
}

// The bytes a lead byte starts and the range its first continuation byte must lie in (RFC 3629),
// which keeps out overlong forms, surrogates and values above U+10FFFF.
struct LeadForm {
    int extra;
    uint8_t low;
    uint8_t high;
};

LeadForm FormOf(uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return {1, 0x80, 0xBF};
    if (lead == 0xE0) return {2, 0xA0, 0xBF};
    if (lead == 0xED) return {2, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF) return {2, 0x80, 0xBF};
    if (lead == 0xF0) return {3, 0x90, 0xBF};
    if (lead == 0xF4) return {3, 0x80, 0x8F};
    if (lead >= 0xF1 && lead <= 0xF3) return {3, 0x80, 0xBF};
    return {-1, 0, 0};  // a continuation byte, C0, C1 or F5..FF: never a lead
}

// Decodes one UTF-8 sequence at s[i]; advances i. A malformed sequence yields U+FFFD once and
// consumes only its valid beginning, so the byte that broke it is decoded afresh.
char32_t DecodeUtf8(std::string_view s, size_t& i) {
    auto lead = static_cast<uint8_t>(s[i++]);
    if (lead < 0x80) return lead;
    LeadForm form = FormOf(lead);
    if (form.extra < 0) return 0xFFFD;
    char32_t c = lead & (0x3F >> form.extra);
    for (int k = 0; k < form.extra; ++k) {
        if (i >= s.size()) return 0xFFFD;
        auto next = static_cast<uint8_t>(s[i]);
        uint8_t low = k == 0 ? form.low : 0x80;
        uint8_t high = k == 0 ? form.high : 0xBF;
        if (next < low || next > high) return 0xFFFD;
        c = (c << 6) | (next & 0x3F);
        ++i;
    }
    return c;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
}  // namespace

std::string Text_ToCp1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        int b = ToCp1252Byte(DecodeUtf8(utf8, i));
        out += static_cast<char>(b < 0 ? '?' : b);
    }
    return out;
}

std::string Text_FromCp1252(std::string_view cp1252) {
    std::string out;
    for (char ch : cp1252) {
        auto b = static_cast<uint8_t>(ch);
        char32_t c = b;
        if (b >= 0x80 && b < 0xA0) c = kHighControls[b - 0x80] ? kHighControls[b - 0x80] : 0xFFFD;
        AppendUtf8(out, c);
    }
    return out;
}
