/*
 * Tests of the saved-game format and of the reader and writer behind it. A save is a header
 * followed by numbered sections, each closed by kSaveSeparator; the fixed offsets below hold for a
 * campaign with no texts, treasures, letters or overlays. Most tests build a world, write a slot
 * with Save_Write or bytes with Save_Encode, reset the globals, load with Save_Read, and check
 * that objects, links, pop-ups, flags and side files come back and that byte images round trip.
 * Others feed mutated, short or in-memory files and over-large behaviour trees, and expect one
 * diagnostic line, a negative result, and the running game or the old slot left as it was.
 */
#include "game/save_game.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "battle/battle_windows.h"
#include "economy/town_record_io.h"
#include "engine/core/wire.h"
#include "engine/files/file_library.h"
#include "engine/files/memory_files.h"
#include "engine/shell/app_shell.h"
#include "frontend/logbook.h"
#include "game/save_layouts.h"
#include "runtime/behaviour.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/land_records.h"
#include "runtime/message_ticker.h"
#include "runtime/mission.h"
#include "runtime/treasure_list.h"
#include "runtime/world_object.h"
#include "ships/attack_paths.h"
#include "ships/cannonballs.h"
#include "ships/nav_network.h"
#include "ships/ship_boats.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/ship_popup.h"
#include "ships/spoils_pool.h"
#include "ships/unit_popup.h"
#include "tests/ships/popup_windows.h"
#include "tests/support/diagnostic_capture.h"
#include "tests/support/save_world.h"

namespace {
// Where the sections of a campaign without texts, treasures, letters or overlays begin.
constexpr size_t kSettingsAt = 248;
// Each offset is the previous start plus that section's length plus a 6-byte separator: 248 + 132
// + 6 = 386, 386 + 5252 + 6 = 5644, 5644 + 32 + 6 = 5682 and 5682 + 4 + 6 = 5692.
constexpr size_t kCampaignAt = 386;
constexpr size_t kTextsAt = 5644;
constexpr size_t kOverlayCountAt = 5682;
constexpr size_t kObjectsAt = 5692;

uint32_t WordAt(const std::vector<uint8_t>& bytes, size_t offset) { return Wire_LoadU32(bytes.data() + offset); }

// Compares the separator's bytes at offset; the callers keep offset plus the separator's size
// within the buffer.
bool SeparatorAt(const std::vector<uint8_t>& bytes, size_t offset) {
    return std::memcmp(bytes.data() + offset, kSaveSeparator, sizeof kSaveSeparator) == 0;
}

// Where the towns begin: after the separators that end sections 2 to 9.
size_t TownsAt(const std::vector<uint8_t>& bytes) {
    // Counts matches at every byte offset and returns the position just past the eighth; with
    // fewer than eight it returns the buffer size.
    size_t separators = 0;
    for (size_t at = 0; at + sizeof kSaveSeparator <= bytes.size(); ++at) {
        if (SeparatorAt(bytes, at) && ++separators == 8) return at + sizeof kSaveSeparator;
    }
    return bytes.size();
}

// The header opens with the magic bytes and the title as a NUL-terminated string from byte 4; the
// word at 196 counts the saved objects, zero here. After that the test walks the sections by their
// separators: five empty text words, then nothing between the separators where treasures, letters,
// objects and trees would go.
TEST_F(SaveTest, AnEmptyCampaignPutsEachSectionAtItsOffset) {
    const std::vector<uint8_t> bytes = Save_Encode("Vide", "rien");
    EXPECT_EQ(std::memcmp(bytes.data(), "BMK5", 4), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 4)), "Vide");
    EXPECT_EQ(WordAt(bytes, 196), 0u);
    EXPECT_EQ(WordAt(bytes, 204), 85u);
    EXPECT_TRUE(SeparatorAt(bytes, kSettingsAt + 132));
    EXPECT_TRUE(SeparatorAt(bytes, kCampaignAt + 5252));
    for (int text = 0; text < 5; ++text) EXPECT_EQ(WordAt(bytes, kTextsAt + 4 * text), 0u);
    EXPECT_TRUE(SeparatorAt(bytes, kTextsAt + 20));
    EXPECT_TRUE(SeparatorAt(bytes, kTextsAt + 26));  // no treasure
    EXPECT_TRUE(SeparatorAt(bytes, kTextsAt + 32));  // no letter
    EXPECT_EQ(WordAt(bytes, kOverlayCountAt), 0u);
    EXPECT_TRUE(SeparatorAt(bytes, kOverlayCountAt + 4));
    EXPECT_TRUE(SeparatorAt(bytes, kObjectsAt));      // no object
    EXPECT_TRUE(SeparatorAt(bytes, kObjectsAt + 6));  // no tree
}

// A brig with one boat: its record starts with its byte size, 1552, then the type word and a body
// whose save id and boat count sit at fixed words. The boat's 96 bytes follow the body before the
// next separator. The map marker exists in the world but is not saved.
TEST_F(SaveTest, AShipRecordIsItsSizeThenItsBoats) {
    Ship_InstallCleanup();
    ShipObject* ship = Ship_Create(CLASS_BRIG, 5);
    Ship_AddBoat(ship);
    Obj_Create(OBJ_MAP_MARKER);
    const std::vector<uint8_t> bytes = Save_Encode("", "");
    EXPECT_EQ(WordAt(bytes, 196), 1u) << "the marker is not counted";
    EXPECT_EQ(WordAt(bytes, kObjectsAt), 1552u);
    EXPECT_EQ(WordAt(bytes, kObjectsAt + 4), uint32_t{OBJ_SHIP});
    EXPECT_EQ(WordAt(bytes, kObjectsAt + 4 + kObjSaveId), 0u);
    EXPECT_EQ(WordAt(bytes, kObjectsAt + 4 + kShipBoatCountWord), 1u);
    EXPECT_TRUE(SeparatorAt(bytes, kObjectsAt + 4 + 1552 + 96));
}

// Saved while the logbook covers a battle: the header keeps the screen and scene mode beneath the
// logbook, and the flag word at 228 does not carry the logbook-open bit.
TEST_F(SaveTest, TheHeaderNamesTheScreenUnderTheLogbook) {
    gScreenId = SCREEN_BATTLE;
    gSceneMode = 3;
    Logbook_Open(0, 0);
    const std::vector<uint8_t> bytes = Save_Encode("", "");
    Logbook_Close();
    EXPECT_EQ(WordAt(bytes, 212), uint32_t{SCREEN_BATTLE});
    EXPECT_EQ(WordAt(bytes, 216), 3u);
    EXPECT_EQ(WordAt(bytes, 228) & FLAG_LOGBOOK_OPEN, 0u);
}

// After the load only FLAG_CAMPAIGN_RUNNING comes from the file: FLAG_PAUSED is not restored, the
// live FLAG_MAP_ZOOMED is cleared and the live FLAG_APP_INACTIVE is kept; FLAG_FADING is masked
// because the load sets it.
TEST_F(SaveTest, OnlyTheCampaignFlagsAreWrittenAndRestored) {
    Flags_Set(FLAG_CAMPAIGN_RUNNING | FLAG_PAUSED | FLAG_FADING);
    ASSERT_EQ(Save_Write(Save_SlotPath(1), "", ""), 0);
    gFlags = FLAG_MAP_ZOOMED | FLAG_APP_INACTIVE;
    ASSERT_EQ(Save_Read(Save_SlotPath(1)), 0);
    EXPECT_EQ(gFlags.load() & ~FLAG_FADING, FLAG_CAMPAIGN_RUNNING | FLAG_APP_INACTIVE) << "the load starts a fade";
}

// Words the reader rebuilds or does not read: the node total, the focus id and the step counter.
void MaskUnreadWords(std::vector<uint8_t>& bytes) {
    for (size_t offset : {200, 232, 240, 244}) Wire_StoreU32(bytes.data() + offset, 0);
}

// gStepCounter is 99 so the first image differs from the reloaded one in a masked word; the second
// round trip, from a file the load itself produced, must match byte for byte with no mask.
TEST_F(SaveTest, SaveLoadSaveGivesTheSameBytes) {
    BuildSaveWorld();
    gStepCounter = 99;
    ASSERT_EQ(Save_Write(Save_SlotPath(3), "Partie", "Au large"), 0);
    std::vector<uint8_t> first = folder.read("SavedGames/03.sav");
    ASSERT_EQ(Save_Read(Save_SlotPath(3)), 0);
    std::vector<uint8_t> second = Save_Encode("Partie", "Au large");
    ASSERT_EQ(first.size(), second.size());
    MaskUnreadWords(first);
    MaskUnreadWords(second);
    for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "at " << i;
    ASSERT_EQ(Save_Write(Save_SlotPath(4), "Partie", "Au large"), 0);
    ASSERT_EQ(Save_Read(Save_SlotPath(4)), 0);
    EXPECT_EQ(Save_Encode("Partie", "Au large"), folder.read("SavedGames/04.sav")) << "a second round trip is exact";
}

// Every person kind on the quay, one destroyed since it went there, a person whose bytes changed
// after it was counted, mission persons and boats.
TEST_F(SaveTest, TheQuayKeepsItsPersonsByRoleAndItsBoatsThroughALoad) {
    BuildSaveWorld();
    // Creates a land unit with the given kind bytes and adds it to the dock pool at once, so its
    // role is taken from the kind it has at that moment.
    const auto person = [](uint8_t kind, uint8_t secondKind) {
        WorldObject* unit = Obj_Create(OBJ_LAND_UNIT);
        reinterpret_cast<LandUnit*>(unit)->kind = kind;
        reinterpret_cast<LandUnit*>(unit)->secondKind = secondKind;
        Spoils_AddPerson(gDockPool, unit);
        return unit;
    };
    person(12, 0);
    person(3, 12);
    person(16, 11);
    WorldObject* turned = person(11, 0);
    // The kind changes after the unit joined the pool; the load must keep the role it had, not
    // recount it from the new kind.
    reinterpret_cast<LandUnit*>(turned)->kind = 16;
    // Destroyed after it was added, so the saved pool must leave it out: four live units plus the
    // mission person make the five entries.
    Obj_Destroy(person(11, 0));
    Spoils_AddMissionPerson(gDockPool, Obj_Create(OBJ_MISSION_PERSON));
    for (int boat = 0; boat < 3; ++boat) Spoils_AddBoat(gDockPool);
    gDockPool.goods[12] = 2.5f;
    ASSERT_EQ(Save_Write(Save_SlotPath(5), "", ""), 0);
    ResetSaveGlobals();
    ASSERT_EQ(Save_Read(Save_SlotPath(5)), 0);
    EXPECT_EQ(gDockPool.officers, 1);
    EXPECT_EQ(gDockPool.passengers, 2);
    EXPECT_EQ(gDockPool.prisoners, 2) << "the destroyed prisoner is dropped";
    EXPECT_EQ(gDockPool.people.size(), 5u);
    EXPECT_EQ(gDockPool.missionPersonCount, 1);
    EXPECT_EQ(gDockPool.boatCount, 3);
    EXPECT_FLOAT_EQ(gDockPool.goods[12], 2.5f);
    EXPECT_EQ(gDockPool.pesos, 1234u);
    int32_t turnedPrisoners = 0;
    // Every restored entry must resolve to a live object marked as carried.
    for (const SpoilsPerson& entry : gDockPool.people) {
        const WorldObject* unit = Obj_Resolve(entry.person);
        ASSERT_NE(unit, nullptr);
        EXPECT_TRUE(unit->flags & OF_CARRIED);
        if (entry.role == SpoilsRole::Prisoner && reinterpret_cast<const LandUnit*>(unit)->kind == 16)
            ++turnedPrisoners;
    }
    EXPECT_EQ(turnedPrisoners, 2) << "the second kind and the later kind byte do not move a prisoner";
    ASSERT_EQ(Save_Write(Save_SlotPath(6), "", ""), 0);
    ASSERT_EQ(Save_Read(Save_SlotPath(6)), 0);
    EXPECT_EQ(Save_Encode("", ""), folder.read("SavedGames/06.sav"));
}

TEST_F(SaveTest, ALoadedGameHasItsLinksBack) {
    // The flagship's boat count is read before the save so the loaded flagship can be compared
    // with it.
    const uint32_t boats = BuildSaveWorld().flagship->boatCount;
    ASSERT_EQ(Save_Write(Save_SlotPath(0), "", ""), 0);
    ResetSaveGlobals();
    ASSERT_EQ(Save_Read(Save_SlotPath(0)), 0);
    // The load rebuilds the links between objects, so fleet leader, carried person, ticker target
    // and cannonball target are checked against the loaded objects, not the ones saved.
    ShipObject* flagship = Ship_From(gPlayerFlagship);
    ASSERT_NE(flagship, nullptr);
    EXPECT_STREQ(flagship->name.data(), "La Fortune");
    EXPECT_EQ(flagship->boatCount, boats);
    ASSERT_NE(flagship->nextInFleet, nullptr);
    EXPECT_EQ(flagship->nextInFleet->leader, flagship);
    EXPECT_EQ(gSelectedObjects, gPlayerFlagship);
    EXPECT_EQ(gPlayerFlagship->firstCarried->type, uint32_t{OBJ_MISSION_PERSON});
    EXPECT_EQ(gCampaign.mission.texts[TEXT_BRIEF], "Sink the Spanish fleet");
    EXPECT_EQ(gCampaign.treasureCount, 1u);
    EXPECT_EQ(gCampaign.letterCount, 1u);
    EXPECT_EQ(gDockPool.officers, 1);
    EXPECT_TRUE(SaveTownsRestored());
    ASSERT_EQ(gMessageTickerCount, 1);
    ASSERT_NE(gMessageTicker, nullptr);
    EXPECT_EQ(Obj_Resolve(gMessageTicker->object), &flagship->nextInFleet->header);
    EXPECT_EQ(gSeaChart[1].markerCount, 2u);
    EXPECT_EQ(gScreenId.load(), uint32_t{SCREEN_SEA_MAP});
    const Cannonball* ball = Combat_AsBall(gObjectTypes[OBJ_CANNONBALL].first);
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(Obj_Resolve(ball->target), &flagship->nextInFleet->header);
    EXPECT_EQ(ball->strength, 300);
    EXPECT_EQ(ball->hitMask, 0x2au);
    EXPECT_EQ(ball->launchHeading, 64);
}

// Radars are never saved: a game saved in battle builds them again for the ships near the view.
TEST_F(SaveTest, ABattleLoadRebuildsTheRadarsOfNearShips) {
    ShipObject* flagship = BuildSaveWorld().flagship;
    // Only the flagship is marked near the view, so only it should get a radar again after the
    // load.
    flagship->header.flags |= OF_NEAR;
    flagship->nextInFleet->header.flags &= ~OF_NEAR;
    gScreenId = SCREEN_BATTLE;
    ASSERT_EQ(Save_Write(Save_SlotPath(0), "", ""), 0);
    ResetSaveGlobals();
    ASSERT_EQ(Save_Read(Save_SlotPath(0)), 0);
    ShipObject* loaded = Ship_From(gPlayerFlagship);
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded->radar, nullptr);
    ASSERT_NE(loaded->nextInFleet, nullptr);
    EXPECT_EQ(loaded->nextInFleet->radar, nullptr);
}

// A pop-up is saved as its kind and opened again by the load, whether the game is saved on the
// battle screen or from the logbook's save page, which covers the screen while it writes.
class PopupSaveTest : public SaveTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PopupSaveTest, AShipsPopupTravelsAsItsKind) {
    const bool fromLogbook = GetParam();
    ShipObject* flagship = BuildSaveWorld().flagship;
    // From the sea map to a battle screen whose windows the test makes; the load enters the screen
    // again, which makes them from the same layout.
    folder.write(kBattleLayoutPath, PopupWindows_Layout());
    // The map's exit routine is taken and the routines cleared before it runs, so the sea map is
    // left once and the battle screen can be set by hand.
    const ScreenRoutine mapExit = gScreenExit;
    Sys_SetScreenRoutines(nullptr, nullptr, nullptr);
    if (mapExit) mapExit();
    gScreenId = SCREEN_BATTLE;
    PopupWindows_Create();
    Ship_OpenPopup(flagship, POPUP_STRUCK_OPTIONS, 1);
    ASSERT_EQ(Battle_UnitPopupKind(&flagship->popup), POPUP_STRUCK_OPTIONS);
    // With the logbook open, the save runs while the logbook covers the battle screen, and the
    // pop-up must still be saved by its kind.
    if (fromLogbook) Logbook_Open(LOGBOOK_SAVE, 0);
    ASSERT_EQ(Save_Write(Save_SlotPath(1), "", ""), 0);
    if (fromLogbook) Logbook_Close();
    ResetSaveGlobals();
    ASSERT_EQ(Save_Read(Save_SlotPath(1)), 0);
    ShipObject* loaded = Ship_From(gPlayerFlagship);
    EXPECT_EQ(Battle_UnitPopupKind(&loaded->popup), POPUP_STRUCK_OPTIONS);
    EXPECT_EQ(Battle_UnitPopupKind(&loaded->nextInFleet->popup), kNoPopup);
    // After the load only one window is left under the view: the reloaded ship's pop-up, not also
    // the one of the game before it.
    EXPECT_EQ(PopupWindows_View()->childCount, 1) << "the pop-up of the game torn down went with its ship";
    // The battle windows are torn down under the UI lock.
    LockGuard ui(gUiLock);
    Battle_DestroyWindows();
}
INSTANTIATE_TEST_SUITE_P(OnTheScreenAndFromTheLogbook, PopupSaveTest, ::testing::Bool());

// Values the game uses as table rows or turns into counts are bounded by the reader: a ship's
// pop-up kind names a container (0..14) or none (255), its class is one of the classes (rowing boat
// the last), and the fame base fits the fame. Any other value is refused before anything of the
// running game changes.
TEST_F(SaveTest, ValuesPastTheirTablesAreRefused) {
    // The brig is the only saved object, so its pop-up word and class byte sit at fixed places
    // after kObjectsAt.
    Ship_InstallCleanup();
    Ship_Create(CLASS_BRIG, 5);
    const std::vector<uint8_t> written = Save_Encode("", "");
    const size_t popupAt = kObjectsAt + 4 + kShipPopupWord;
    const size_t classAt = kObjectsAt + 4 + kShipClassByte;
    const size_t fameBaseAt = kCampaignAt + 124;
    ASSERT_EQ(WordAt(written, popupAt), uint32_t{kNoPopup});
    ASSERT_EQ(written[classAt], uint8_t{CLASS_BRIG});
    const std::string popupFault = "section 8, a ship's pop-up kind is out of range";
    const std::string classFault = "section 8, a ship's class is none of the classes";
    const std::string fameFault = "section 3, the fame base is not an amount a fame can hold";
    const auto real = [](float value) { return std::bit_cast<uint32_t>(value); };
    struct Case {
        size_t at;
        size_t width;
        uint32_t value;
        std::string fault;  // empty: accepted
    };
    // Each range is tried at its edges: pop-up kinds 0, 14 and 255 pass while 15, 200, 254, 256
    // and all ones fail; the class after the rowing boat fails; the fame base passes at plus and
    // minus 4,000,000,000 but fails at 4,294,967,296, at -1e30, at infinity and at NaN.
    const Case cases[] = {
        {popupAt, 4, 0, ""},
        {popupAt, 4, 14, ""},
        {popupAt, 4, 255, ""},
        {popupAt, 4, 15, popupFault},
        {popupAt, 4, 200, popupFault},
        {popupAt, 4, 254, popupFault},
        {popupAt, 4, 256, popupFault},
        {popupAt, 4, 0xFFFFFFFF, popupFault},
        {classAt, 1, CLASS_ROWING_BOAT, ""},
        {classAt, 1, CLASS_ROWING_BOAT + 1, classFault},
        {classAt, 1, 242, classFault},
        {fameBaseAt, 4, real(-4'000'000'000.0f), ""},
        {fameBaseAt, 4, real(4'000'000'000.0f), ""},
        {fameBaseAt, 4, real(4294967296.0f), fameFault},
        {fameBaseAt, 4, real(-1e30f), fameFault},
        {fameBaseAt, 4, real(std::numeric_limits<float>::infinity()), fameFault},
        {fameBaseAt, 4, real(std::numeric_limits<float>::quiet_NaN()), fameFault},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = written;
        if (c.width == 1) {
            // A one-byte field gets only the low byte of the value; wider fields get the whole
            // 32-bit word.
            bytes[c.at] = static_cast<uint8_t>(c.value);
        } else {
            Wire_StoreU32(bytes.data() + c.at, c.value);
        }
        folder.write("SavedGames/07.sav", bytes);
        // Fame is set to 1234 and the ship list head recorded, so a refused load can be shown to
        // have changed neither.
        gCampaign.fame = 1234;
        const WorldObject* ship = gObjectTypes[OBJ_SHIP].first;
        DiagnosticCapture capture;
        const int32_t result = Save_Read(Save_SlotPath(7));
        const std::string printed = capture.Finish();
        SCOPED_TRACE(testing::Message() << "offset " << c.at << ", value " << c.value);
        if (c.fault.empty()) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(printed, "");
            continue;
        }
        EXPECT_NE(result, 0);
        EXPECT_EQ(printed, "Refused save file " + Save_SlotPath(7) + ": " + c.fault + "\n");
        EXPECT_EQ(gCampaign.fame, 1234u);
        EXPECT_EQ(gObjectTypes[OBJ_SHIP].first, ship);
        EXPECT_EQ(gObjectTypes[OBJ_SHIP].liveCount, 1);
    }
}

TEST_F(SaveTest, AShipsAttackPathTravelsAsItsIndex) {
    gAttackPaths.steps = {AttackPathStep{2, 1000, 64, {}}};
    gAttackPaths.paths = {AttackPath{0, 1, 0, 0, 0, 0, 0, 0}, AttackPath{0, 1, 1, 0, 0, 0, 0, 0}};
    ShipObject* flagship = BuildSaveWorld().flagship;
    // Paths are saved as indices into gAttackPaths.paths, and on load the index is checked against
    // the paths present then: with the table cut to one entry, index 1 becomes -1.
    flagship->attackPath = 1;
    ASSERT_EQ(Save_Write(Save_SlotPath(1), "", ""), 0);
    ResetSaveGlobals();
    ASSERT_EQ(Save_Read(Save_SlotPath(1)), 0);
    EXPECT_EQ(Ship_From(gPlayerFlagship)->attackPath, 1);
    // A path the loaded file does not have is none.
    gAttackPaths.paths.resize(1);
    ResetSaveGlobals();
    ASSERT_EQ(Save_Read(Save_SlotPath(1)), 0);
    EXPECT_EQ(Ship_From(gPlayerFlagship)->attackPath, -1);
    // The paths are freed so later tests start without them.
    Combat_FreeAttackPaths();
}

TEST_F(SaveTest, DamageFilesTravelWithTheSave) {
    // The damage files under data/temp go into the save: the load puts back 5.nrh's saved bytes
    // and deletes 6.nrh, which did not exist at the time of the save.
    folder.write("data/temp/5.nrh", {1, 2, 3});
    ASSERT_EQ(Save_Write(Save_SlotPath(2), "", ""), 0);
    folder.write("data/temp/5.nrh", {9});
    folder.write("data/temp/6.nrh", {4});
    ASSERT_EQ(Save_Read(Save_SlotPath(2)), 0);
    EXPECT_EQ(folder.read("data/temp/5.nrh"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_FALSE(folder.exists("data/temp/6.nrh")) << "a file missing when saved is deleted";
}

TEST_F(SaveTest, AFailedWriteKeepsTheOldSave) {
    ASSERT_EQ(Save_Write(Save_SlotPath(5), "old", ""), 0);
    const std::vector<uint8_t> old = folder.read("SavedGames/05.sav");
    // One path runs through the existing save as if it were a folder, the other leaves the save
    // folder; both writes return negative and the slot's bytes stay as they were.
    EXPECT_LT(Save_Write("SavedGames/05.sav/inside", "new", ""), 0);
    EXPECT_LT(Save_Write("../outside.sav", "new", ""), 0);
    EXPECT_EQ(folder.read("SavedGames/05.sav"), old);
}

// A save held in memory loads as one on the disk does. A town's people follow its record, so a count
// the rest of the file cannot hold is refused before room is made for them, and a file that ends
// inside a town's record is cut short.
TEST_F(SaveTest, AHeldSaveLoadsAndATownsPeopleMustFitInTheFile) {
    BuildSaveWorld();
    const std::vector<uint8_t> saved = Save_Encode("", "");
    const size_t townsAt = TownsAt(saved);
    // At least one whole town record must lie inside the file for the two mutations to land in a
    // town.
    ASSERT_LT(townsAt + kTownRecordSize, saved.size());
    std::vector<uint8_t> crowded = saved;
    // The first town's people count becomes 65,535, more than the bytes after it can hold; the cut
    // copy ends 100 bytes into that town's record.
    Wire_StoreU16(crowded.data() + townsAt + kTownPeopleCountOffset, 0xFFFF);
    const std::vector<uint8_t> cut(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(townsAt + 100));
    const struct {
        const char* what;
        const std::vector<uint8_t>& bytes;
        const char* fault;
    } cases[] = {
        {"as written", saved, nullptr},
        {"65,535 people", crowded, "a town's people count runs past the file"},
        {"cut in a town", cut, "a town record is cut short"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The bytes are held in memory under the slot's path, so Save_Read loads them as if from
        // disk; both faults give -4 and one line naming section 10.
        File_HoldInMemory("SavedGames/03.sav", c.bytes);
        DiagnosticCapture capture;
        const int32_t result = Save_Read(Save_SlotPath(3));
        const std::string printed = capture.Finish();
        if (!c.fault) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(printed, "");
        } else {
            EXPECT_EQ(result, -4);
            EXPECT_EQ(printed, "Refused save file " + Save_SlotPath(3) + ": section 10, " + c.fault + "\n");
        }
    }
    // After the held files are released, no save folder exists, which shows that nothing was
    // written to disk.
    File_ReleaseHeldFiles();
    EXPECT_FALSE(folder.exists("SavedGames")) << "nothing reached the disk";
}

// The reader's limits are a tree 64 deep and 4,096 nodes: the writer refuses a tree past either,
// with one line, and the slot keeps the save it had.
TEST_F(SaveTest, ATreeTheReaderWouldRefuseIsNotWrittenAndTheSlotKeepsItsSave) {
    // Depth and node count are each tried at the reader's limit and one past it; accepted trees go
    // to slot 5, refused ones to slot 6, which must keep its old bytes.
    const struct {
        const char* what;
        uint32_t depth;
        uint32_t width;
        bool written;
    } cases[] = {
        {"64 deep", 64, 1, true},
        {"65 deep", 65, 1, false},
        {"4,096 nodes", 1, 4096, true},
        {"4,097 nodes", 1, 4097, false},
    };
    ASSERT_EQ(Save_Write(Save_SlotPath(6), "old", ""), 0);
    const std::vector<uint8_t> old = folder.read("SavedGames/06.sav");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WorldObject* object = Obj_Create(OBJ_CANNONBALL);
        // Each push adds one level to the cannonball's tree; the node loop starts at 1, so a width
        // of w adds w - 1 nodes under the root.
        for (uint32_t i = 0; i < c.depth; ++i) Behav_Push(object, 0, kBehavNoLimit, nullptr, 0);
        for (uint32_t i = 1; i < c.width; ++i) Behav_NewNode(&object->root, nullptr);
        DiagnosticCapture capture;
        const int32_t result = Save_Write(Save_SlotPath(c.written ? 5 : 6), "new", "");
        const std::string printed = capture.Finish();
        if (c.written) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(printed, "");
            EXPECT_EQ(Save_Read(Save_SlotPath(5)), 0);
        } else {
            // A refused write returns -1 and prints one line naming section 9 and the slot's path.
            EXPECT_EQ(result, -1);
            EXPECT_EQ(printed,
                      "Refused to save SavedGames/06.sav: section 9, a behaviour tree is too deep, too large or cut "
                      "short\n");
            EXPECT_EQ(folder.read("SavedGames/06.sav"), old);
        }
        // All objects are destroyed so the next case starts from a single fresh tree.
        Obj_DestroyAll();
    }
}
}  // namespace
