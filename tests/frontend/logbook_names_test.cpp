/*
 * Checks Logbook_ShortenName on a set of cases: several words give the initial and the last word,
 * and one word is copied whole; null writes nothing, and a short buffer cuts the text.
 */
#include "frontend/logbook_names.h"

#include <gtest/gtest.h>

#include <array>

namespace {
TEST(LogbookShortenName, TheInitialAndTheLastWordOrTheWholeName) {
    struct Case {
        const char* name;
        const char* shortened;
        int32_t result;
    };
    // Shortened names return 0; a single word returns its length plus one, Dupont giving 7 and the
    // empty name 1.
    for (const Case c : {Case{"Jean Dupont", "J. Dupont", 0}, Case{"Dupont", "Dupont", 7},
                         Case{"Jean Baptiste Morgan", "J. Morgan", 0}, Case{"", "", 1}}) {
        std::array<char, 32> out{};
        EXPECT_EQ(Logbook_ShortenName(c.name, out), c.result) << c.name;
        EXPECT_STREQ(out.data(), c.shortened);
    }
    std::array<char, 4> out{'x', '\0'};
    EXPECT_EQ(Logbook_ShortenName(nullptr, out), 0);
    EXPECT_STREQ(out.data(), "x") << "no name writes nothing";
    // Barbenoire's 10 letters return 11 by the same rule, though only 3 letters and the terminator
    // fit the 4-byte buffer.
    EXPECT_EQ(Logbook_ShortenName("Barbenoire", out), 11);
    EXPECT_STREQ(out.data(), "Bar") << "cut to the buffer, terminator included";
}
}  // namespace
