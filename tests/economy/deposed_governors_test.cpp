#include "economy/deposed_governors.h"

#include <gtest/gtest.h>

#include <cstring>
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
    EXPECT_TRUE(GovTalk_IsDeposedGovernor("Don Luis Vargas"));
    EXPECT_FALSE(GovTalk_IsDeposedGovernor("Don Luis"));
    for (int i = 1; i <= kDeposedGovernorSlots; ++i) Gov_RecordDeposed("Gouverneur " + std::to_string(i));
    EXPECT_FALSE(GovTalk_IsDeposedGovernor("Don Luis Vargas"));
    EXPECT_TRUE(GovTalk_IsDeposedGovernor("Gouverneur 1"));
    EXPECT_TRUE(GovTalk_IsDeposedGovernor("Gouverneur 64"));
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

// The saved entries are compared as they stand: letter case counts, an unwritten entry is an
// empty name, and an entry filling its 64 bytes without an end is still a name of 64 bytes.
TEST_F(DeposedGovernorsTest, TheSavedEntriesAreComparedByteForByte) {
    EXPECT_TRUE(GovTalk_IsDeposedGovernor(""));
    std::memcpy(gCampaign.deposedGovernors[5], "Juan Ortiz\0Lopez", 17);
    std::memset(gCampaign.deposedGovernors[9], 'y', sizeof gCampaign.deposedGovernors[9]);
    const struct {
        const char* name;
        bool deposed;
    } cases[] = {{"Juan Ortiz", true}, {"juan ortiz", false}, {"Juan Ortiz Lopez", false}, {"Juan Orti", false}};
    for (const auto& c : cases) EXPECT_EQ(GovTalk_IsDeposedGovernor(c.name), c.deposed) << c.name;
    EXPECT_TRUE(GovTalk_IsDeposedGovernor(std::string(64, 'y')));
    EXPECT_FALSE(GovTalk_IsDeposedGovernor(std::string(65, 'y')));
    // Once every entry is written, no empty name is deposed.
    for (int i = 0; i < kDeposedGovernorSlots; ++i) Gov_RecordDeposed("Gouverneur " + std::to_string(i));
    EXPECT_FALSE(GovTalk_IsDeposedGovernor(""));
}

TEST_F(DeposedGovernorsTest, ALongNameIsCutToItsSlot) {
    const std::string name(100, 'x');
    Gov_RecordDeposed(name);
    EXPECT_EQ(std::string(gCampaign.deposedGovernors[0]), std::string(63, 'x'));
    EXPECT_TRUE(GovTalk_IsDeposedGovernor(std::string(63, 'x')));
}
}  // namespace
