// The provision level words: days of stock at the men's daily consumption.
#include "economy/provision_level.h"

#include <gtest/gtest.h>

#include <string>

namespace {
TEST(ProvisionLevel, UnderSevenDaysIsLowUnderFourteenMiddleElseHigh) {
    // Ten men at a rate of 4 eat 40/2048 t a day: 7 days are 280/2048 t, 14 days 560/2048 t.
    const struct {
        double units;  // 1/2048 t
        int32_t men;
        uint8_t rate;
        const char* word;
    } cases[] = {
        {279, 10, 4, "Bas"},   {280, 10, 4, "Moyen"}, {559, 10, 4, "Moyen"}, {560, 10, 4, "Haut"},
        {0, 10, 4, "Bas"},     {139, 10, 2, "Bas"},   {140, 10, 2, "Moyen"}, {420, 10, 3, "Haut"},
        {419, 10, 3, "Moyen"}, {0, 10, 0, "Haut"},  // nothing eaten at a rate of 0
        {0, 0, 4, "Haut"},                          // nor by no men
        {0, -5, 4, "Haut"},                         // nor by a negative count
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(Provision_LevelWord(c.units / 2048.0, c.men, c.rate)), c.word)
            << c.units << "/2048 t, " << c.men << " men at " << int{c.rate};
    }
}
}  // namespace
