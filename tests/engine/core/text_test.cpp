/*
 * Checks conversion between UTF-8 and Windows-1252. A character with a code-page byte maps to that
 * byte and any other character becomes '?'. A code-page byte with no character decodes to a
 * replacement sequence, and malformed UTF-8 is turned into question marks.
 */
#include "engine/core/text.h"

#include <gtest/gtest.h>

TEST(Text, ConvertsFrenchTextsToWindows1252) {
    EXPECT_EQ(Text_ToCp1252("Très légère brise"), "Tr\xE8s l\xE9g\xE8re brise");
    EXPECT_EQ(Text_ToCp1252("• Au mouillage"), "\x95 Au mouillage");
    EXPECT_EQ(Text_ToCp1252("€"), "\x80");
    EXPECT_EQ(Text_ToCp1252("中"), "?");
}

TEST(Text, RoundTripsThroughUtf8) {
    std::string cp = "Amarr\xE9 \x95 \x80";
    EXPECT_EQ(Text_ToCp1252(Text_FromCp1252(cp)), cp);
    // 0x81 has no character in the code page, so the round trip holds only for mapped bytes.
    EXPECT_EQ(Text_FromCp1252("\x81"), "\xEF\xBF\xBD");
}

// Typed text reaches names and file names: only well-formed UTF-8 is decoded, and each malformed
// sequence gives one '?' without swallowing the byte that broke it.
TEST(Text, MalformedUtf8BecomesQuestionMarks) {
    struct Case {
        const char* name;
        std::string utf8;
        std::string cp1252;
    };
    // Invalid leads such as C0, E0 80 or F5 fail one byte at a time, so an overlong form gives one
    // '?' per byte. A lead cut short gives a single '?' and keeps the byte that stopped it:
    // "\xE2\x82A" becomes "?A", and in "\xC3\xC3\xA9" the second C3 starts a pair that decodes.
    const Case cases[] = {
        {"overlong slash",
         "a\xC0\xAF"
         "b",
         "a??b"},
        {"overlong NUL", std::string("\xC0\x80", 2), "??"},
        {"overlong three-byte slash", "\xE0\x80\xAF", "???"},
        {"overlong four-byte", "\xF0\x8F\xBF\xBF", "????"},
        {"surrogate", "\xED\xA0\x80", "???"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "????"},
        {"lead F5", "\xF5\x80\x80\x80", "????"},
        {"lone continuation", "x\x80y", "x?y"},
        {"lead cut by the end", "ab\xC3", "ab?"},
        {"three-byte lead cut short",
         "\xE2\x82"
         "A",
         "?A"},
        {"lead followed by ASCII",
         "\xC3"
         "A",
         "?A"},
        {"lead followed by a lead", "\xC3\xC3\xA9", "?\xE9"},
        {"highest character", "\xF4\x8F\xBF\xBF", "?"},
        {"last before the surrogates", "\xED\x9F\xBF", "?"},
        {"smallest two-byte form", "\xC2\xA0", "\xA0"},
    };
    for (const Case& c : cases) EXPECT_EQ(Text_ToCp1252(c.utf8), c.cp1252) << c.name;
}
