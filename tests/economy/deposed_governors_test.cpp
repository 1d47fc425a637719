#include "economy/deposed_governors.h"

#include <gtest/gtest.h>

#include <string>

namespace {
class DeposedGovernorsTest : public ::testing::Test {
protected:
    DeposedGovernorsTest() { Gov_ClearDeposed(); }
    ~DeposedGovernorsTest() override { Gov_ClearDeposed(); }
};

TEST_F(DeposedGovernorsTest, TheRingIsTheCampaignsAndKeepsTheLastSixtyFour) {
    Gov_RecordDeposed("Don Luis Vargas");
    EXPECT_STREQ(gCampaign.deposedGovernors[0], "Don Luis Vargas");
    EXPECT_EQ(gCampaign.deposedNext, 1);
    EXPECT_TRUE(Gov_IsDeposed("Don Luis Vargas"));
    EXPECT_FALSE(Gov_IsDeposed("Don Luis"));
    EXPECT_FALSE(Gov_IsDeposed(""));
    for (int i = 1; i <= kDeposedGovernorSlots; ++i) Gov_RecordDeposed("Gouverneur " + std::to_string(i));
    EXPECT_FALSE(Gov_IsDeposed("Don Luis Vargas"));
    EXPECT_TRUE(Gov_IsDeposed("Gouverneur 1"));
    EXPECT_TRUE(Gov_IsDeposed("Gouverneur 64"));
    EXPECT_EQ(gCampaign.deposedNext, 1);
}

// A saved game's ring index is taken modulo the ring: 70 names slot 6, -1 the last slot.
TEST_F(DeposedGovernorsTest, ASavedIndexOutsideTheRingNamesASlotInIt) {
    const struct {
        int saved;
        int slot;
    } cases[] = {{70, 6}, {-1, 63}, {64, 0}};
    for (const auto& c : cases) {
        Gov_ClearDeposed();
        gCampaign.deposedNext = c.saved;
        Gov_RecordDeposed("Pedro Alvarez");
        EXPECT_STREQ(gCampaign.deposedGovernors[c.slot], "Pedro Alvarez") << c.saved;
        EXPECT_EQ(gCampaign.deposedNext, (c.slot + 1) % kDeposedGovernorSlots) << c.saved;
    }
}

TEST_F(DeposedGovernorsTest, ALongNameIsCutToItsSlot) {
    const std::string name(100, 'x');
    Gov_RecordDeposed(name);
    EXPECT_EQ(std::string(gCampaign.deposedGovernors[0]), std::string(63, 'x'));
    EXPECT_TRUE(Gov_IsDeposed(std::string(63, 'x')));
}
}  // namespace
