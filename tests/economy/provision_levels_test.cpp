// The provision level words: days of stock at the men's daily consumption.
#include "economy/provision_levels.h"

#include <gtest/gtest.h>

#include <string>

#include "economy/econ_tables.h"

namespace {
class ProvisionLevelsTest : public ::testing::Test {
protected:
    ProvisionLevelsTest() { gPlayConsum = {4, 2, 0, 3}; }
    ~ProvisionLevelsTest() override { gPlayConsum = {}; }
};

TEST_F(ProvisionLevelsTest, UnderSevenDaysIsLowUnderFourteenMiddleElseHigh) {
    // Ten men eat 40/2048 t of rations a day: 7 days are 280/2048 t, 14 days 560/2048 t.
    const struct {
        int32_t provision;
        float units;  // 1/2048 t
        int32_t men;
        const char* word;
    } cases[] = {
        {0, 279.0f, 10, "Bas"},   {0, 280.0f, 10, "Moyen"}, {0, 559.0f, 10, "Moyen"}, {0, 560.0f, 10, "Haut"},
        {0, 0.0f, 10, "Bas"},     {1, 139.0f, 10, "Bas"},   {1, 140.0f, 10, "Moyen"}, {3, 420.0f, 10, "Haut"},
        {3, 419.0f, 10, "Moyen"}, {2, 0.0f, 10, "Haut"},  // nothing eaten at a rate of 0
        {0, 0.0f, 0, "Haut"},                             // nor by no men
        {-1, 0.0f, 10, "Haut"},   {4, 0.0f, 10, "Haut"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(Provision_LevelWord(c.provision, c.units / 2048.0f, c.men)), c.word)
            << "provision " << c.provision << ", " << c.units << "/2048 t, " << c.men << " men";
    }
}
}  // namespace
