/*
 * Collects the ids of the program, readme, picture, sound and every entry of kUpdDataFiles, and
 * requires Upd_FindResource to return a non-empty byte span for each. The program's bytes must
 * start with the ELF magic, the picture must decode to 320 by 240, and the sound must parse as a
 * wave.
 */
#include "updater/update_embedded.h"

#include <gtest/gtest.h>

#include "engine/platform/wave_player.h"
#include "updater/update_picture.h"

namespace {
TEST(UpdEmbedded, CarriesTheProgramTheDataFilesThePictureAndTheSound) {
    std::span<const UpdResource> resources = Upd_EmbeddedResources();
    std::vector<int> ids = {kUpdProgramResource, kUpdReadmeResource, kUpdPictureResource, kUpdWaveResource};
    for (const UpdDataFile& file : kUpdDataFiles) ids.push_back(file.id);
    for (int id : ids) {
        auto bytes = Upd_FindResource(resources, id);
        ASSERT_TRUE(bytes) << id;
        EXPECT_FALSE(bytes->empty()) << id;
    }
    // The earlier loop has already asserted every id resolves, so dereferencing these look-ups
    // cannot reach an empty result.
    auto program = *Upd_FindResource(resources, kUpdProgramResource);
    ASSERT_GE(program.size(), 4u);
    EXPECT_EQ(std::string(program.begin(), program.begin() + 4),
              "\x7f"
              "ELF");

    auto picture = UpdPicture_Load(*Upd_FindResource(resources, kUpdPictureResource));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 320);
    EXPECT_EQ(picture->height, 240);
    EXPECT_TRUE(Wave_Parse(*Upd_FindResource(resources, kUpdWaveResource)));
}
}  // namespace
