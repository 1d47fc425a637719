#include "frontend/logbook_names.h"

#include <gtest/gtest.h>

#include <array>

namespace {
TEST(LogbookShortenName, TheInitialAndTheLastWordOrTheWholeName) {
    struct Case {
        const char* name;
        const char* shortened;
    };
    for (const Case c : {Case{"Jean Baptiste Morgan", "J. Morgan"}, Case{"Anne Bonny", "A. Bonny"},
                         Case{"Barbenoire", "Barbenoire"}}) {
        std::array<char, 32> out{};
        Logbook_ShortenName(c.name, out);
        EXPECT_STREQ(out.data(), c.shortened);
    }
    std::array<char, 4> out{'x', '\0'};
    Logbook_ShortenName(nullptr, out);
    EXPECT_STREQ(out.data(), "x");
}
}  // namespace
