// What the demo loop reads is in the demo folder, in its reader's layout: the start-up files, the
// advisor's remarks, the ship classes' parts, the start fleet of the tuning block and the
// shipyard's two sides under their headings.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/files/file_library.h"
#include "engine/gfx/anim_bank.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/ui/ui_layout.h"
#include "runtime/mission_lists.h"
#include "runtime/tuning.h"
#include "seamap/map_bank.h"
#include "ships/fleet_type.h"
#include "ships/ship_banks.h"
#include "tests/tools/demo_folder_suite.h"
#include "tests/tools/demo_layout_lookup.h"
#include "tools/demo_advisor.h"

namespace {
namespace fs = std::filesystem;

class DemoFolderFiles : public DemoFolderSuite {};

// The clip named by a literal "gfx/ad/<path>[%d].smk" starting at text[at]: its path and whether
// it is numbered; an empty path when the literal there is not one.
std::pair<std::string, bool> AdvisorLiteralAt(const std::string& text, size_t at) {
    constexpr std::string_view kPrefix = "\"gfx/ad/";
    size_t end = at + kPrefix.size();
    while (end < text.size() && (std::islower(static_cast<unsigned char>(text[end])) ||
                                 std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '/'))
        ++end;
    if (end == at + kPrefix.size()) return {};
    const std::string path = text.substr(at + 1, end - at - 1);
    const bool numbered = text.compare(end, 2, "%d") == 0;
    if (numbered) end += 2;
    if (text.compare(end, 5, ".smk\"") != 0) return {};
    return {path, numbered};
}

// Every advisor remark the game's sources name; a numbered one stands for the numbers it takes.
std::set<std::string> AdvisorClipsInSources() {
    std::set<std::string> clips;
    for (const char* folder :
         {"engine", "runtime", "ships", "economy", "seamap", "battle", "landbattle", "port", "portservices", "game"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(BRINEMARK_SOURCE_DIR) / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream file(entry.path(), std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
            for (size_t at = text.find("\"gfx/ad/"); at != std::string::npos; at = text.find("\"gfx/ad/", at + 1)) {
                const auto [path, numbered] = AdvisorLiteralAt(text, at);
                if (path.empty()) continue;
                if (!numbered) {
                    clips.insert(path + ".smk");
                    continue;
                }
                // The first mate's six remarks on a deal.
                for (int n = 1; n <= 6; ++n) clips.insert(path + std::to_string(n) + ".smk");
            }
        }
    }
    return clips;
}
}  // namespace

TEST_F(DemoFolderFiles, HoldsTheStartUpFilesTheProgramAsksFor) {
    for (const char* path : {kMainMissionListPath, kMissionTownListPath, kFleetCompositionPath, kTuningPath})
        EXPECT_TRUE(File_SizeOf(path).has_value()) << path;
    EXPECT_TRUE(Mission_ReadMainList());
    EXPECT_TRUE(Mission_ReadTownList());
    EXPECT_TRUE(Ai_LoadFleetComposition(kFleetCompositionPath));
    Mission_FreeMainList();
}

// The demo program adds the advisor's clips to the folder.
TEST_F(DemoFolderFiles, HoldsEveryAdvisorRemarkTheGameAsksFor) {
    ASSERT_TRUE(DemoAdvisor_WriteFiles());
    const std::set<std::string> clips = AdvisorClipsInSources();
    ASSERT_GT(clips.size(), 100u);
    for (const std::string& clip : clips) EXPECT_TRUE(File_SizeOf(clip).has_value()) << clip;
    EXPECT_TRUE(File_SizeOf("gfx/ad/addef.spb").has_value());
}

// Every picture part of a class is a numbered ship part (no "missing identifier"), and its two
// damage pictures follow its frame in the entry; the other parts are the overlays' bare points.
TEST_F(DemoFolderFiles, ShipClassPartsCarryAShipPartNumberAndTheirDamagePictures) {
    for (const char* name : kShipClassFiles) {
        const std::string base = std::string("gfx/ships/") + name;
        SpriteBank* sprites = Sprite_LoadBank(base + ".spb", true);
        ASSERT_NE(sprites, nullptr) << base;
        AnimBank* anims = Anim_LoadBank(base + ".anb", sprites);
        ASSERT_NE(anims, nullptr) << base;
        for (int32_t a = 0; a < anims->animCount; ++a) {
            const AnimNode& anim = anims->nodes[static_cast<size_t>(a)];
            const AnimNode* frame = anim.firstChild;
            for (int32_t f = 0; frame && f < anim.childCount; ++f, frame = frame->next) {
                for (int32_t p = 0; p < frame->childCount; ++p) {
                    const AnimNode& part = frame->firstChild[p];
                    if (Anim_Kind(part) != ANIM_KIND_LEAF) continue;
                    const bool mast = part.tag >= 1 && part.tag <= 4;
                    const bool deck = part.tag >= 15 && part.tag <= 20;
                    EXPECT_TRUE(mast || deck) << base << " animation " << a << " part tag " << part.tag;
                    ASSERT_LT(part.entryIndex, sprites->entries.size());
                    EXPECT_LT(part.frameIndex + 2u, sprites->entries[part.entryIndex].frames.size()) << base;
                }
            }
        }
        Anim_FreeBank(anims);
        Sprite_FreeBank(sprites);
    }
}

// The town chosen in the sea map's town list is told from the others on the chart by its frame.
TEST_F(DemoFolderFiles, FoundTownMarkerStandsApartFromThePlainOne) {
    SpriteBank* bank = Sprite_LoadBank("gfx/ms2/ms2.spb", true);
    ASSERT_NE(bank, nullptr);
    for (const uint16_t entry : {MAPBANK_TOWN, MAPBANK_TOWN9}) {
        ASSERT_LT(entry, bank->entries.size());
        const std::vector<SpriteFrame>& frames = bank->entries[entry].frames;
        ASSERT_EQ(frames.size(), 4u) << entry;
        EXPECT_GT(frames[2].width, frames[0].width) << entry;
        EXPECT_EQ(frames[3].width, frames[0].width) << entry;
    }
    Sprite_FreeBank(bank);
}

// The start fleet's gunners and cannons are a ship's, not the built-in block's placeholder bytes.
TEST_F(DemoFolderFiles, StartsTheFleetWithTheReleasedGunnersAndCannons) {
    ASSERT_TRUE(Tune_Load(kTuningPath));
    EXPECT_EQ(gTuning.startGunners, 24);
    EXPECT_EQ(gTuning.startGuns, 8);
    EXPECT_EQ(gTuning.startSailors, 50);
    EXPECT_EQ(gTuning.startTroops, 50);
    Tune_SetDefaults();
}

// The shipyard's trade rows keep the yard's figures in the half under "CHANTIER NAVAL" and the
// fleet's in the half under "FLOTTE", so that selling does not read as buying.
TEST_F(DemoFolderFiles, ShipyardTradeSidesStandUnderTheirOwnHeadings) {
    const std::optional<std::vector<uint8_t>> bytes = File_ReadWhole("gfx/fp/fp.kxt");
    ASSERT_TRUE(bytes.has_value());
    LayoutDesc layout;
    ASSERT_TRUE(Ui_ReadLayout(*bytes, &layout));
    const ElementTemplate* yard = DemoLayout_Element(layout, "BuyShip", 203);
    const ElementTemplate* fleet = DemoLayout_Element(layout, "BuyShip", 204);
    ASSERT_NE(yard, nullptr);
    ASSERT_NE(fleet, nullptr);
    auto under = [&](const ElementTemplate* heading, int32_t id) {
        const ElementTemplate* element = DemoLayout_Element(layout, "BuyShip", id);
        return element && element->rect.left >= heading->rect.left && element->rect.right <= heading->rect.right;
    };
    // The yard's cash and each row's stock and asking price; the fleet's gold and each row's
    // holding and the yard's offer for it.
    EXPECT_TRUE(under(yard, 86));
    EXPECT_TRUE(under(fleet, 85));
    for (int32_t k = 0; k < 5; ++k) {
        EXPECT_TRUE(under(yard, 25 + k)) << k;
        EXPECT_TRUE(under(yard, 65 + k)) << k;
        EXPECT_TRUE(under(fleet, 6 + k)) << k;
        EXPECT_TRUE(under(fleet, 59 + k)) << k;
    }
}
