// The demo victory screen's files read back with the engine's readers: every window the screen
// makes with the ids its handlers look up, the bank entries it draws from, its fonts and music; and
// the snapshot year's struck merchant fleet that leads to the screen.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/victory_state.h"
#include "engine/audio/wav_file.h"
#include "engine/core/locks.h"
#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "engine/gfx/font.h"
#include "engine/gfx/math.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_windows.h"
#include "runtime/clock.h"
#include "runtime/towns.h"
#include "runtime/world_object.h"
#include "seamap/sail_dial.h"
#include "ships/ai_codes.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_type.h"
#include "ships/nav_network.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/demo_world_fixture.h"
#include "tools/demo_economy.h"
#include "tools/demo_victory.h"

namespace {
std::set<int32_t> VictoryRange(int32_t first, int32_t last) {
    std::set<int32_t> ids;
    for (int32_t id = first; id <= last; ++id) ids.insert(id);
    return ids;
}

std::set<int32_t> VictoryIds(std::initializer_list<std::set<int32_t>> parts) {
    std::set<int32_t> ids;
    for (const std::set<int32_t>& part : parts) ids.insert(part.begin(), part.end());
    return ids;
}

// Every layout window the screen creates, with the ids its handlers and fills look up.
std::vector<std::pair<const char*, std::set<int32_t>>> VictoryWindowIds() {
    std::set<int32_t> seaPillage =
        VictoryIds({VictoryRange(1, 6), VictoryRange(17, 22), VictoryRange(50, 59), {99, 160, 161, 165, 166, 167}});
    for (int32_t k = 0; k < 6; ++k) seaPillage.merge(VictoryRange(100 + 10 * k, 106 + 10 * k));
    return {
        {"RightSide",
         VictoryIds({VictoryRange(1, 3), VictoryRange(5, 8), VictoryRange(10, 21), VictoryRange(25, 29), {100}})},
        {"SeaPillage", seaPillage},
        {"BackDrop", {}},
        {"MessageWindow", {}},
        {"Destroy", VictoryIds({VictoryRange(301, 310), {316}})},
        {"Occupy", VictoryIds({VictoryRange(201, 243), {266}})},
        {"Torture", VictoryIds({VictoryRange(101, 106), VictoryRange(108, 118)})},
        {"StdMessage", VictoryRange(1, 4)},
        {"CashPopup", VictoryRange(1, 23)},
        {"Booty", {1, 503}},
    };
}

const LayoutWindowRecord* VictoryWindow(const LayoutDesc& layout, const std::string& name) {
    for (const LayoutWindowRecord& window : layout.windows)
        if (window.name == name) return &window;
    return nullptr;
}

class DemoVictoryFiles : public ::testing::Test {
protected:
    void SetUp() override {
        File_SetGameFolder(folder.path().string());
        File_Init();
        ASSERT_TRUE(DemoVictory_WriteFiles());
        const std::vector<uint8_t> bytes = folder.read(kDemoVictoryLayoutPath);
        ASSERT_TRUE(Ui_ReadLayout(bytes, &layout));
        bank = Sprite_LoadBank(kDemoVictoryBankPath, true);
        ASSERT_NE(bank, nullptr);
    }
    void TearDown() override {
        if (bank) Sprite_FreeBank(bank);
        File_Shutdown();
    }

    TempFolder folder;
    LayoutDesc layout;
    SpriteBank* bank = nullptr;
};

TEST_F(DemoVictoryFiles, MakesEveryWindowWithTheIdsTheScreenLooksUp) {
    const std::vector<uint8_t> bytes = folder.read(kDemoVictoryLayoutPath);
    LockGuard ui(gUiLock);
    for (const auto& [name, ids] : VictoryWindowIds()) {
        UiWindow* window = Ui_CreateWindowFromLayout(bytes, name, nullptr, bank, nullptr);
        ASSERT_NE(window, nullptr) << name;
        for (int32_t id : ids) EXPECT_NE(Ui_FindWindowElement(window, id), nullptr) << name << " lacks " << id;
        Ui_DestroyWindow(window);
    }
}

// The table's sliders and the salvage's turn into horizontal sliders when the screen asks.
TEST_F(DemoVictoryFiles, LaysOutTheSlidersSoThatTheyCanBeMade) {
    const std::vector<uint8_t> bytes = folder.read(kDemoVictoryLayoutPath);
    const std::vector<std::pair<const char*, std::vector<int32_t>>> sliders = {
        {"SeaPillage", {103, 113, 123, 133, 143, 153}}, {"CashPopup", {9, 13, 17}}};
    LockGuard ui(gUiLock);
    for (const auto& [name, ids] : sliders) {
        UiWindow* window = Ui_CreateWindowFromLayout(bytes, name, nullptr, bank, nullptr);
        ASSERT_NE(window, nullptr) << name;
        for (int32_t id : ids) {
            UiElement* element = Ui_FindWindowElement(window, id);
            ASSERT_NE(element, nullptr) << name << " " << id;
            ASSERT_TRUE(Ui_MakeSlider(element)) << name << " " << id;
            ASSERT_NE(element->firstChild, nullptr) << name << " " << id;
            EXPECT_EQ(element->firstChild->id, UIID_SLIDER_HTRACK) << name << " " << id;
        }
        Ui_DestroyWindow(window);
    }
}

// "RightSide" takes the screen's right edge, the panels and pop-ups fit left of it; every button
// is captioned and every picture is a frame of the bank.
TEST_F(DemoVictoryFiles, PlacesThePanelsLeftOfTheRightSideAndCaptionsEveryButton) {
    const LayoutWindowRecord* right = VictoryWindow(layout, "RightSide");
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->rect.right, 799);
    EXPECT_EQ(right->rect.bottom, 599);
    for (const LayoutWindowRecord& window : layout.windows) {
        EXPECT_GE(window.rect.left, 0) << window.name;
        EXPECT_GE(window.rect.top, 0) << window.name;
        EXPECT_LE(window.rect.bottom, 599) << window.name;
        if (&window != right) {
            EXPECT_LT(window.rect.right, right->rect.left) << window.name;
        }
        for (int32_t i = 0; i < window.elementCount; ++i) {
            const ElementTemplate& element = layout.elements[static_cast<size_t>(window.firstElement + i)];
            const bool picture = element.kinds[0] == IMG_SPRITE;
            if (picture && (element.flags & EF_CLICKABLE)) {
                EXPECT_NE(element.name[0], '\0') << window.name << " button " << element.id;
            }
            for (size_t k = 0; k < element.images.size(); ++k) {
                if (element.kinds[k] != IMG_SPRITE) continue;
                const size_t entry = element.images[k] & 0xFFFF;
                ASSERT_LT(entry, bank->entries.size()) << window.name << " " << element.id;
                EXPECT_LT(element.images[k] >> 16, bank->entries[entry].frames.size())
                    << window.name << " " << element.id;
            }
        }
    }
}

TEST_F(DemoVictoryFiles, HoldsTheThumbsLootIconsMessageIconsFontsAndMusic) {
    const std::vector<std::pair<uint16_t, int32_t>> entries = {
        {kVictoryThumbEntry, kDemoVictoryThumbFrames},
        {kVictoryLootIconEntry, kDemoVictoryLootIconFrames},
        {kVictoryMessageIconEntry, kDemoVictoryMessageIconFrames}};
    for (const auto& [entry, frames] : entries) {
        ASSERT_LT(entry, bank->entries.size());
        EXPECT_EQ(bank->entries[entry].frames.size(), static_cast<size_t>(frames)) << entry;
    }
    // The three thumbs, a sailor, a soldier and a gunner, each its own picture.
    std::set<std::vector<uint8_t>> thumbs;
    for (uint16_t frame = 27; frame < 30; ++frame)
        thumbs.insert(Sprite_EntryImage(bank->entries[kVictoryThumbEntry])->rleFrames[frame].stream);
    EXPECT_EQ(thumbs.size(), 3u);

    SpriteBank* glyphs = Sprite_LoadBank(kDemoVictoryGlyphsPath, true);
    ASSERT_NE(glyphs, nullptr);
    EXPECT_FALSE(glyphs->entries.empty());
    Sprite_FreeBank(glyphs);
    EXPECT_NE(Font_ReadTable(folder.read(kDemoVictoryFontTablePath)), nullptr);
    std::ifstream music(folder.path() / kDemoVictoryMusicPath, std::ios::binary);
    EXPECT_TRUE(Wav_ReadInfo(music, kDemoVictoryMusicPath).has_value());
}

// The demo folder's snapshot year: a new game's world holds one fleet of three merchants out of
// port, 12 miles off the start town's harbour and bound for it, with cargo to take.
class DemoMerchantFleet : public DemoWorld {};

TEST_F(DemoMerchantFleet, SailsInToTheSnapshotYearsStartTown) {
    std::vector<ShipObject*> merchants;
    for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) {
        ShipObject* ship = Ship_From(o);
        if (ship->destinationTown == kDemoMerchantFleetPort && ship->homeTown == kDemoMerchantFleetHome &&
            !(o->flags & OF_IN_PORT))
            merchants.push_back(ship);
    }
    ASSERT_EQ(merchants.size(), static_cast<size_t>(kDemoMerchantFleetShips));
    const ShipObject* leader = Fleet_LeaderOf(merchants[0]);
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->memberCount, kDemoMerchantFleetShips);
    // A new game's flagship lies at the start town's docking node, within a mile of the town.
    const size_t dock = static_cast<size_t>(gTowns[kDemoMerchantFleetPort].dockNode);
    ASSERT_LT(dock, gSeaChart.size());
    const NavNode& start = gSeaChart[dock];
    const TownRecord& town = gTowns[kDemoMerchantFleetPort];
    EXPECT_LT(std::hypot(double(start.x - town.x), double(start.y - town.y)), kMile);
    for (const ShipObject* ship : merchants) {
        EXPECT_EQ(Fleet_LeaderOf(const_cast<ShipObject*>(ship)), leader);
        EXPECT_EQ(ship->fleetType, FLEET_TRADE);
        EXPECT_FALSE(ship->header.flags & OF_STRUCK);
        EXPECT_GT(ship->cargo[3], 0.0f);
        EXPECT_NEAR(std::hypot(double(ship->header.x - start.x), double(ship->header.y - start.y)),
                    kDemoMerchantFleetOffingMiles * kMile, 0.1 * kMile);
    }
    // They are the nearest fleet at sea, beyond the sailing screen's view, so that the dial's
    // nearest-fleet marker points at them from the first step instead of swinging to them as they
    // close on another fleet; the start town's own guards cruise farther out.
    const WorldObject* nearest = nullptr;
    int32_t best = kDialFleetMaxDistance;
    for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) {
        if (!(o->flags & OF_FLEET_LEADER) || (o->flags & OF_IN_PORT)) continue;
        const int32_t d = Math_ApproxDistance(o->x, o->y, start.x, start.y);
        if (d < best) {
            best = d;
            nearest = o;
        }
    }
    EXPECT_EQ(nearest, &leader->header);
    EXPECT_GT(best, kDialFleetMinDistance);
}
}  // namespace
