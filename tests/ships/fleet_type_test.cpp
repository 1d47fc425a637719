/*
 * Checks the lookout clip chosen for each fleet type: trade, guard, patrol, pirate and
 * pirate-hunter fleets each get a clip path, with guard and patrol sharing the battle clip, while
 * controlled, mission and an unlisted type such as 200 get a null pointer.
 */
#include "ships/fleet_type.h"

#include <gtest/gtest.h>

#include <string>

namespace {
TEST(FleetTypeTest, LookoutClipsByKind) {
    struct Case {
        uint8_t type;
        const char* clip;
    };
    const Case cases[] = {
        {FLEET_TRADE, "gfx/ad/cnk/cntraders.smk"},
        {FLEET_GUARD, "gfx/ad/cnk/cnbattle.smk"},
        {FLEET_PATROL, "gfx/ad/cnk/cnbattle.smk"},
        {FLEET_PIRATE, "gfx/ad/cnk/cnpirates.smk"},
        {FLEET_PIRATEHUNTER, "gfx/ad/cnk/cnpirhunt.smk"},
        {FLEET_CONTROLLED, nullptr},
        {FLEET_MISSION, nullptr},
        {200, nullptr},
    };
    for (const Case& c : cases) {
        const char* clip = Fleet_LookoutClip(c.type);
        if (c.clip == nullptr) {
            EXPECT_EQ(clip, nullptr) << int{c.type};
        } else {
            // The assert stops the case before a std::string is built from a null pointer, which
            // would be undefined behaviour.
            ASSERT_NE(clip, nullptr) << int{c.type};
            EXPECT_EQ(std::string(clip), c.clip);
        }
    }
}
}  // namespace
