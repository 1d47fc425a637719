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
    EXPECT_EQ(Text_FromCp1252("\x81"), "\xEF\xBF\xBD");
}
