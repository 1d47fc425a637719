// The victory screen's town panels on windows our layout writer builds, driven by UiEvents sent to
// their handlers: the governor pressed with scripted draws, the town destroyed, an officer chosen
// and appointed, and the capture the screen's exit applies.
#include "battle/victory_town.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "battle/landing_deploy.h"
#include "battle/victory_state.h"
#include "economy/deposed_governors.h"
#include "economy/npc_fields.h"
#include "economy/year_records.h"
#include "engine/core/locks.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/files/file_library.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/gfx/sprite_bank_file.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_windows.h"
#include "landbattle/unit_tick.h"
#include "runtime/campaign.h"
#include "runtime/campaign_lists.h"
#include "runtime/campaign_screen.h"
#include "runtime/land_records.h"
#include "runtime/startup_tables.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "ships/fleet_campaign.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_type.h"
#include "ships/land_terms.h"
#include "ships/people_aboard.h"
#include "ships/spoils_pool.h"
#include "ships/town_sack.h"
#include "tests/battle/land_state_reset.h"
#include "tests/ships/popup_windows.h"
#include "tests/ships/ship_fixture.h"
#include "tests/support/temp_folder.h"

namespace {
// Town index every test works on; the fixture saves its record and governor years and restores
// them afterwards.
constexpr uint8_t kVtTown = 12;
// A second town whose guard ship must be left alone by appointments and captures at kVtTown.
constexpr uint8_t kVtOtherTown = 13;
constexpr const char* kVtGovernorName = "Don Pedro de Alvarado";
constexpr const char* kVtLongName = "Bartholomew Roberts of Casnewydd Bach";  // longer than the intel field

// A seed after which the draws pass the test (each test draws as the routine will).
uint32_t VtSeedWhere(const std::function<bool()>& draws) {
    for (uint32_t seed = 1; seed < 2'000'000; ++seed) {
        Rand_Seed(seed);
        if (draws()) return seed;
    }
    ADD_FAILURE() << "no seed gives those draws";
    return 1;
}

// Each test gets a Spanish town 12 that has surrendered, with a named governor, a player galleon
// as flagship, a three-face portrait bank and the five victory windows. The constructor saves the
// town record, its governor years and the campaign, and the destructor restores them.
class VictoryTownTest : public ShipTest {
protected:
    VictoryTownTest()
        : savedTown_(gTowns[kVtTown]), savedGovernors_(gGovernorYears[kVtTown]), savedCampaign_(gCampaign) {
        ResetLandBattleState();
        Pillage_ResetState();
        Ships_InstallCampaignRoutines();
        // The year decides which slot Governor() addresses, so tests change only the month and
        // day. Day 10 of month 0 is the starting point for the four-week audience dates checked
        // below.
        gDate = CampaignDate{1650, 0, 0, 10, 8, 0, 0};
        gLoadedTown = kVtTown;
        // The booty panel's "La ville s'est rendue." relies on this flag.
        gTownSurrendered = 1;
        gCampaign.infamy = 0;
        gCampaign.currentTown = -1;
        // No letter of marque by default, so a capture flies the pirate flag unless a test
        // installs a letter.
        gCampaign.letters = nullptr;
        gCampaign.letterCount = 0;
        gPrizeCourtHeld = 0;
        Governor() = GovernorYearRecord{};
        std::snprintf(Governor().name, sizeof Governor().name, "%s", kVtGovernorName);
        Governor().nation = kNationSpanish;
        Governor().kind = 0;
        TownRecord& town = gTowns[kVtTown];
        town.nation = kNationSpanish;
        town.alertLevel = 1;
        // Wealth and good 12's stock are fixed so that the treasure amounts the torture tests
        // expect, 10122 pesos and 2.0 of good 12, stay the same from run to run.
        town.wealth = 20000.0f;
        town.stock.fill(0.0f);
        town.stock[12] = 4.5f;
        // Made a player ship and registered as the flagship, which is where the torture payouts
        // and the officers land.
        flagship_ = Make(CLASS_GALLEON, kSidePlayer);
        gPlayerFlagship = Ship_Object(flagship_);
        File_SetGameFolder(folder_.path());
        // The bank is written to the temporary folder, and the cached portraits are freed so the
        // next load reads this three-entry bank.
        folder_.write(kOfficerPortraitsPath, Portraits());
        Battle_FreeOfficerPortraits();
        CreateWindows();
    }
    // The windows are destroyed under the UI lock before the globals are restored.
    ~VictoryTownTest() override {
        {
            LockGuard ui(gUiLock);
            for (UiWindow*& window : gVictoryWindows) {
                if (window) Ui_DestroyWindow(window);
            }
        }
        Battle_FreeOfficerPortraits();
        gTowns[kVtTown] = savedTown_;
        gGovernorYears[kVtTown] = savedGovernors_;
        gCampaign = savedCampaign_;
        gPrizeCourtHeld = 0;
        Pillage_ResetState();
        ResetLandBattleState();
    }

    // The record for the current year of town 12; its slot comes from gDate.year.
    static GovernorYearRecord& Governor() { return gGovernorYears[kVtTown][Econ_YearSlot(gDate.year)]; }

    // Three 8x8 entries named face0 to face2, each filled with one value (70, 71, 72), RLE-encoded
    // and written as a bank file. Only entries 0 to 2 exist, so a portrait index of 9 finds
    // nothing.
    static std::vector<uint8_t> Portraits() {
        std::vector<SpriteEntryImage> entries(3);
        for (size_t i = 0; i < entries.size(); ++i) {
            entries[i].name = "face" + std::to_string(i);
            std::vector<uint8_t> pixels(8 * 8, static_cast<uint8_t>(70 + i));
            entries[i].rleFrames.push_back({8, 8, Sprite_EncodeRle(pixels, 8, 8, 0)});
        }
        return Sprite_WriteBank01(entries);
    }

    // Expands inclusive id ranges into one clickable element per id, all sharing one rectangle and
    // no image; for example {{12, 13}} gives ids 12 and 13.
    static std::vector<ElementTemplate> Elements(std::initializer_list<std::pair<int32_t, int32_t>> ranges) {
        std::vector<ElementTemplate> elements;
        for (const auto& [first, last] : ranges) {
            for (int32_t id = first; id <= last; ++id)
                elements.push_back(PopupWindows_Element(id, {0, 0, 99, 9}, IMG_NONE, 0, EF_CLICKABLE));
        }
        return elements;
    }

    // One layout holds all five windows, with the element ids the handlers look up. It is written
    // to bytes once and each window is created from those bytes into its gVictoryWindows slot,
    // whose address is also passed. The lock is taken only after the layout is written.
    static void CreateWindows() {
        LayoutDesc layout;
        Ui_AddLayoutWindow(layout, "RightSide", 0, {600, 0, 799, 599}, Elements({{12, 13}}));
        Ui_AddLayoutWindow(layout, "Booty", 0, {100, 100, 399, 399}, Elements({{1, 1}, {503, 503}}));
        Ui_AddLayoutWindow(layout, "Destroy", 0, {100, 100, 399, 399}, Elements({{301, 310}, {316, 316}}));
        Ui_AddLayoutWindow(layout, "Occupy", 0, {100, 100, 399, 399}, Elements({{201, 243}, {266, 266}}));
        Ui_AddLayoutWindow(layout, "Torture", 0, {100, 100, 399, 399}, Elements({{101, 118}}));
        const std::vector<uint8_t> file = Ui_WriteLayout(layout);
        LockGuard ui(gUiLock);
        const std::array<std::pair<const char*, VictoryWindow>, 5> windows = {{{"RightSide", VW_RIGHT_SIDE},
                                                                               {"Booty", VW_BOOTY},
                                                                               {"Destroy", VW_DESTROY},
                                                                               {"Occupy", VW_OCCUPY},
                                                                               {"Torture", VW_TORTURE}}};
        for (const auto& [name, slot] : windows)
            gVictoryWindows[slot] = Ui_CreateWindowFromLayout(file, name, nullptr, nullptr, &gVictoryWindows[slot]);
    }

    // Builds the event under the UI lock. Id 0 leaves the element null, which is how UIEV_OPENED
    // is addressed to the whole window. The handler's return value is passed back.
    static int Send(int (*handler)(UiEvent*), VictoryWindow slot, int32_t code, int32_t id = 0) {
        LockGuard ui(gUiLock);
        UiEvent event;
        event.code = code;
        event.window = gVictoryWindows[slot];
        event.element = id ? Ui_FindWindowElement(event.window, id) : nullptr;
        return handler(&event);
    }
    static void Press(int (*handler)(UiEvent*), VictoryWindow slot, int32_t id) {
        Send(handler, slot, UIEV_ACTIVATED, id);
    }
    static UiElement* Element(VictoryWindow slot, int32_t id) {
        return Ui_FindWindowElement(gVictoryWindows[slot], id);
    }
    static std::string Text(VictoryWindow slot, int32_t id) { return std::string(Ui_ElementText(Element(slot, id))); }

    // Creates an active unit without touching the live or start counts, which lets a test add a
    // unit the counts don't know of.
    static WorldObject* TownUnit(uint8_t kind) {
        WorldObject* object = Obj_Create(OBJ_LAND_UNIT);
        Land_AsUnit(object)->kind = kind;
        Land_AsUnit(object)->active = 1;
        return object;
    }
    // Live and start counts are both set to count, so a panel sees a full town before anything is
    // killed.
    static void TownPeople(uint8_t kind, int16_t count) {
        for (int16_t i = 0; i < count; ++i) TownUnit(kind);
        gLandBattle.liveCounts[kind] = gLandBattle.startCounts[kind] = count;
    }
    // A player's officer aboard the ship (kind 16 unless told), with skills and portrait.
    static LandUnit* Officer(ShipObject* ship, const char* name, uint8_t portrait, bool captain = false,
                             uint8_t kind = kUnitPirateOfficer) {
        PersonRecord record{};
        Person_SetName(record, name);
        // Skill s is stored as s + 1, so each of the five is distinct and the occupy panel's order
        // can be read off.
        for (uint8_t s = 0; s < 5; ++s) record.skills[s] = static_cast<uint8_t>(s + 1);
        record.portrait = portrait;
        LandUnit* unit = Unit_CreatePerson(kind, 0, 0, kWeaponCutlass, false, kSidePlayer, &record);
        EXPECT_NE(unit, nullptr);
        Ship_AddPerson(ship, &unit->carried.header);
        // The captain flag is set after boarding; a flagged officer is expected to be left out of
        // the candidate list.
        if (captain) unit->carried.header.flags |= PF_CAPTAIN;
        return unit;
    }
    // A Spanish guard frigate of the given town, with attitude 0, standing -20 and standing change
    // -3. An appointment at kVtTown is expected to reset these to 5, 0 and 0 on its own guards
    // only.
    static ShipObject* GuardShip(uint8_t town) {
        ShipObject* ship = Make(CLASS_FRIGATE, kNationSpanish);
        ship->fleetType = FLEET_GUARD;
        ship->homeTown = town;
        ship->attitude = 0;
        Npc_SetStanding(ship, -20);
        Npc_SetStandingChange(ship, -3);
        return ship;
    }
    // Accented panel texts are compared as CP1252 bytes, so UTF-8 literals are converted first.
    static std::string Cp(const char* utf8) { return Text_ToCp1252(utf8); }

    ShipObject* flagship_ = nullptr;
    TempFolder folder_;

private:
    TownRecord savedTown_;
    GovernorYears savedGovernors_;
    CampaignState savedCampaign_;
};

// The answer of each temper at a level, from the two draws the routine makes after the first.
struct VtInterrogation {
    uint8_t kind;
    // The level passed to Pillage_InterrogateGovernor.
    int32_t level;
    // The expected answer from the first, second and third draws of a seed.
    uint8_t (*expected)(int first, int second);
};

// Answers 0 to 2 mean he speaks, 3 to 5 that he refuses, 6 to 8 that he dies; the checks on
// treasureFound and governorGone below hold this mapping.
TEST_F(VictoryTownTest, EachTemperAnswersByTheDrawsInTheirOrder) {
    const std::vector<VtInterrogation> cases = {
        // A coward at level 4: speaks at once one time in five, else t = 0 and he dies.
        {0, 4, [](int first, int) -> uint8_t { return first % 5 == 0 ? 0 : 6; }},
        // A soldier at level 1: speaks one time in four, else dies one time in eleven, else refuses.
        {6, 1, [](int first, int second) -> uint8_t { return first % 4 == 0     ? 2
                                                             : second % 11 == 0 ? 8
                                                                                : 5; }},
        // Level 5: after the first draw, an even draw speaks and an odd one dies.
        {0, 5, [](int first, int second) -> uint8_t { return first % 6 == 0 || second % 2 == 0 ? 0 : 6; }},
        {3, 5, [](int first, int second) -> uint8_t { return first % 11 == 0 || second % 2 == 0 ? 1 : 7; }},
        {8, 5, [](int first, int second) -> uint8_t { return first % 16 == 0 || second % 2 == 0 ? 2 : 8; }},
        // The stubborn kind answers the level whatever is drawn.
        {7, 1, [](int, int) -> uint8_t { return 1; }},
        {7, 2, [](int, int) -> uint8_t { return 2; }},
        {7, 5, [](int, int) -> uint8_t { return 5; }},
    };
    // For each seed from 1 to 300 the two draws are read first, the expected answer is computed,
    // and the generator is reseeded so the routine sees the same draws. For example, a coward at
    // level 4 whose first draw is 10 gives 10 % 5 == 0, so the expected answer is 0.
    for (const VtInterrogation& c : cases) {
        std::array<int, 3> seen{};
        for (uint32_t seed = 1; seed <= 300; ++seed) {
            Rand_Seed(seed);
            const int first = Rand_Next();
            const int second = Rand_Next();
            const uint8_t expected = c.expected(first, second);
            Governor().kind = c.kind;
            // The routine sets these flags, so they are cleared on every seed or an earlier answer
            // would leak into this one.
            gVictory.treasureFound = gVictory.governorGone = 0;
            Rand_Seed(seed);
            const uint8_t answer = Pillage_InterrogateGovernor(c.level);
            ASSERT_EQ(answer, expected) << "kind " << int{c.kind} << " level " << c.level << " seed " << seed;
            EXPECT_EQ(gVictory.treasureFound, answer < 3 ? 1 : 0);
            EXPECT_EQ(gVictory.governorGone, answer >= 6 ? 1 : 0);
            // Counts the outcome by band: answer / 3 gives 0 for speaking, 1 for refusing and 2
            // for dying.
            ++seen[answer / 3];
        }
        // Kind 7 answers the level itself and never reaches the dying band, so only the other
        // tempers must show both outcomes within 300 seeds.
        if (c.kind != 7) {
            EXPECT_GT(seen[0], 0) << "kind " << int{c.kind} << " never spoke";
            EXPECT_GT(seen[2], 0) << "kind " << int{c.kind} << " never died";
        }
    }
}

TEST_F(VictoryTownTest, StubbornGovernorPaysTheTreasureAndTheTortureEnds) {
    Governor().kind = 7;
    Governor().disposition = 0;
    // The first draw is skipped and the second is fixed to one remainder, which makes the payout
    // checked below the same on every run.
    const uint32_t seed = VtSeedWhere([] {
        Rand_Next();  // his resistance
        return Rand_Next() % 666 == 123;
    });
    // The panel is opened first, as the screen does, so its state is set up before the button is
    // pressed.
    Send(Pillage_TortureHandler, VW_TORTURE, UIEV_OPENED);
    Rand_Seed(seed);
    Press(Pillage_TortureHandler, VW_TORTURE, 101);

    EXPECT_EQ(Text(VW_TORTURE, 113), Cp("Le gouverneur résiste un moment puis parle."));
    EXPECT_EQ(Text(VW_TORTURE, 118), "Tr\xe9sor d\xe9trouss\xe9, 2 Bijoux et 10122 Pesos");
    EXPECT_EQ(flagship_->pesos, 10122);
    EXPECT_FLOAT_EQ(flagship_->cargo[12], 2.0f);
    EXPECT_EQ(gCampaign.infamy, 3u);
    // Pressing once costs 3 infamy and moves the disposition from 0 to -1.
    EXPECT_EQ(Governor().disposition, -1);

    // A second press after the treasure is found changes neither infamy nor pesos.
    Press(Pillage_TortureHandler, VW_TORTURE, 102);
    EXPECT_EQ(gCampaign.infamy, 3u) << "the treasure is found: no further level";
    EXPECT_EQ(flagship_->pesos, 10122);
}

TEST_F(VictoryTownTest, AnEmptyTreasureIsARefusalAndThePlayerMayTryAgain) {
    gTowns[kVtTown].alertLevel = 0;
    Governor().kind = 0;
    // A coward (kind 0) in a town at alert 0, with the first draw even and the second a multiple
    // of 666; the test expects an empty treasure for these draws, which shows as a refusal.
    const uint32_t seed = VtSeedWhere([] { return Rand_Next() % 2 == 0 && Rand_Next() % 666 == 0; });
    Send(Pillage_TortureHandler, VW_TORTURE, UIEV_OPENED);
    Rand_Seed(seed);
    Press(Pillage_TortureHandler, VW_TORTURE, 101);
    EXPECT_EQ(Text(VW_TORTURE, 113), Cp("Le gouverneur refuse de parler."));
    EXPECT_EQ(gVictory.treasureFound, 0);
    EXPECT_EQ(flagship_->pesos, 0);

    // After a refusal a further button is accepted: infamy grows from 3 to 43, while the
    // disposition is clamped at -10.
    Press(Pillage_TortureHandler, VW_TORTURE, 105);
    EXPECT_EQ(gCampaign.infamy, 3u + 40u) << "another level may be tried";
    EXPECT_EQ(Governor().disposition, -10) << "the disposition stops at -10";
}

TEST_F(VictoryTownTest, ATownWithoutAGovernorHasNothingToTell) {
    // The name "No name" stands for no governor: the panel says so, pressing costs no infamy and
    // the governor counts as gone.
    std::snprintf(Governor().name, sizeof Governor().name, "No name");
    Send(Pillage_TortureHandler, VW_TORTURE, UIEV_OPENED);
    EXPECT_EQ(Text(VW_TORTURE, 106), "Il n'y a pas de gouverneur dans cette ville.");
    Press(Pillage_TortureHandler, VW_TORTURE, 103);
    EXPECT_EQ(gCampaign.infamy, 0u);
    EXPECT_EQ(gVictory.governorGone, 1);
}

TEST_F(VictoryTownTest, RazingAfterTheSoldiersKeepsTheirCountAndDoesTheRest) {
    // Three soldiers, a governor, two civilian men and four civilian women, with matching live and
    // start counts.
    TownPeople(kUnitSoldierRegular, 3);
    TownPeople(kUnitGovernor, 1);
    TownPeople(kUnitCivilianMan, 2);
    TownPeople(kUnitCivilianWoman, 4);
    // Two buildings of type 5 and strength 400, one of them already at damage 200, which razing is
    // expected to leave as it is.
    Building* fort = Land_AsBuilding(Obj_Create(OBJ_BUILDING));
    fort->buildingType = 5;
    fort->strength = 400;
    Building* ruin = Land_AsBuilding(Obj_Create(OBJ_BUILDING));
    ruin->buildingType = 5;
    ruin->strength = 400;
    ruin->damage = 200;  // already half down
    Send(Pillage_DestroyHandler, VW_DESTROY, UIEV_OPENED);
    EXPECT_EQ(Text(VW_DESTROY, 307), "Tuer les soldats");

    // Button 302 kills the soldiers: the row reads 3 and the live count drops to 0.
    Press(Pillage_DestroyHandler, VW_DESTROY, 302);
    EXPECT_EQ(Text(VW_DESTROY, 307), "3 Soldats abattus");
    EXPECT_EQ(gLandBattle.liveCounts[kUnitSoldierRegular], 0);
    // This unit is not counted. The soldier row still reads 3 after razing, which shows that
    // razing does not repeat an action already done.
    TownUnit(kUnitSoldierRegular);  // one more comes: the done action is not run again
    // Button 305 razes the rest: the militia row counts the governor and the two men as 3, the
    // civilian row counts the four women, and only the intact building is damaged, to strength - 1
    // = 399.
    Press(Pillage_DestroyHandler, VW_DESTROY, 305);

    EXPECT_EQ(Text(VW_DESTROY, 306), Cp("1 Bâtiments détruits"));
    EXPECT_EQ(Text(VW_DESTROY, 307), "3 Soldats abattus");
    EXPECT_EQ(Text(VW_DESTROY, 308), Cp("3 Miliciens tués"));
    EXPECT_EQ(Text(VW_DESTROY, 309), Cp("4 Civils assassinés"));
    EXPECT_EQ(Text(VW_DESTROY, 310), Cp("Ville entière détruite"));
    EXPECT_EQ(fort->damage, 399);
    EXPECT_EQ(ruin->damage, 200);
    // The expected total is 9 + 1000 + 15 + 100 = 1124.
    EXPECT_EQ(gCampaign.infamy, 3u * 3 + 1000 + (2 * 3 + 9) + 4 * 25);
    // The town record stores 1 for civilians killed, not the four women, next to the one building
    // destroyed.
    EXPECT_EQ(gTowns[kVtTown].buildingsDestroyed, 1);
    EXPECT_EQ(gTowns[kVtTown].civiliansKilled, 1);
    for (uint8_t kind : {kUnitGovernor, kUnitCivilianMan, kUnitCivilianWoman})
        EXPECT_EQ(gLandBattle.liveCounts[kind], 0) << int{kind};

    // Pressing both buttons again adds no infamy, and reopening the panel still shows the earlier
    // results.
    const uint32_t infamy = gCampaign.infamy;
    Press(Pillage_DestroyHandler, VW_DESTROY, 305);
    Press(Pillage_DestroyHandler, VW_DESTROY, 302);
    EXPECT_EQ(gCampaign.infamy, infamy);
    Send(Pillage_DestroyHandler, VW_DESTROY, UIEV_OPENED);
    EXPECT_EQ(Text(VW_DESTROY, 307), "3 Soldats abattus") << "a reopened panel shows the results";
}

TEST_F(VictoryTownTest, KillingTheMilitiaTakesTheGovernorOnlyWhenHeWasAlive) {
    // Run once with a live governor and once without; objects, land-battle counts and pillage
    // state are cleared each time so the runs don't mix.
    for (const int16_t governors : {int16_t{1}, int16_t{0}}) {
        Pillage_ResetState();
        Obj_DestroyByTypeMask(1u << OBJ_LAND_UNIT);
        gLandBattle = LandBattleState{};
        TownPeople(kUnitGovernor, governors);
        TownPeople(kUnitCivilianMan, 2);
        // Button 303 kills the militia; governorGone becomes 1 only when a governor was among
        // them.
        Press(Pillage_DestroyHandler, VW_DESTROY, 303);
        EXPECT_EQ(gVictory.governorGone, governors) << governors;
        const uint32_t infamy = gCampaign.infamy;
        // Torture costs infamy only when the governor was not killed with the militia.
        Press(Pillage_TortureHandler, VW_TORTURE, 101);
        EXPECT_EQ(gCampaign.infamy != infamy, governors == 0) << "a dead governor is not pressed";
    }
}

TEST_F(VictoryTownTest, OfficersAreListedAndOnlyARowWithOneCanBeAppointed) {
    // A second player ship joins the flagship's fleet, so officers on both ships are candidates.
    ShipObject* second = Make(CLASS_BRIG, kSidePlayer);
    Fleet_Join(second, flagship_);
    Officer(flagship_, "Jean Bart", 1);
    // Flagged as captain, so not listed; Anne Bonny is of captain kind but not flagged, and is
    // listed.
    Officer(flagship_, "Le Capitaine", 0, true, kUnitPirateCaptain);
    Officer(second, "Anne Bonny", 9, false, kUnitPirateCaptain);
    ShipObject* guard = GuardShip(kVtTown);
    ShipObject* stranger = GuardShip(kVtOtherTown);

    Send(Pillage_OccupyHandler, VW_OCCUPY, UIEV_OPENED);
    // Two candidates: Jean Bart in the first row (209) and Anne Bonny in the second (210).
    ASSERT_EQ(gVictory.candidateCount, 2);
    EXPECT_EQ(Text(VW_OCCUPY, 209), "Jean Bart");
    EXPECT_EQ(Text(VW_OCCUPY, 210), "Anne Bonny");
    EXPECT_EQ(Text(VW_OCCUPY, 240), "1");
    // Gunnery, authority, combat, navigation, loyalty of skills stored 1..5.
    for (int32_t s = 0; s < 5; ++s) EXPECT_EQ(Text(VW_OCCUPY, 213 + s), std::string(1, "25314"[s])) << s;
    // Row 0's portrait is bank entry 1. Row 1's portrait 9 lies past the three entries and draws
    // nothing, and row 2 has no candidate.
    EXPECT_EQ(Element(VW_OCCUPY, 203)->kinds[0], IMG_SPRITE);
    EXPECT_EQ(Element(VW_OCCUPY, 203)->images[0].sprite.entry, 1);
    EXPECT_EQ(Element(VW_OCCUPY, 204)->kinds[0], IMG_NONE) << "a portrait beyond the bank draws nothing";
    EXPECT_EQ(Element(VW_OCCUPY, 205)->kinds[0], IMG_NONE);

    // Pressing the empty third row and then appoint (266) neither picks anyone nor appoints.
    Press(Pillage_OccupyHandler, VW_OCCUPY, 205);
    Press(Pillage_OccupyHandler, VW_OCCUPY, 266);
    EXPECT_EQ(gVictory.candidatePicked, 0) << "an empty row picks nothing";
    EXPECT_EQ(gVictory.governorAppointed, 0);

    // Picking the second row shows Anne Bonny in 208. Appointing then stores her index 1, holds
    // the prize court, blanks the rows to " ", hides right-side elements 12 and 13, and resets
    // only town 12's guards.
    Press(Pillage_OccupyHandler, VW_OCCUPY, 204);
    EXPECT_EQ(Text(VW_OCCUPY, 208), "Anne Bonny");
    Press(Pillage_OccupyHandler, VW_OCCUPY, 266);
    EXPECT_EQ(gVictory.governorAppointed, 1);
    EXPECT_EQ(gVictory.chosenCandidate, 1);
    EXPECT_EQ(gPrizeCourtHeld, 1);
    EXPECT_EQ(Text(VW_OCCUPY, 209), " ");
    EXPECT_TRUE(Element(VW_RIGHT_SIDE, 12)->flags & EF_HIDDEN);
    EXPECT_TRUE(Element(VW_RIGHT_SIDE, 13)->flags & EF_HIDDEN);
    EXPECT_EQ(guard->attitude, 5);
    EXPECT_EQ(Npc_Standing(guard), 0);
    EXPECT_EQ(Npc_StandingChange(guard), 0);
    EXPECT_EQ(stranger->attitude, 0);

    // Once an appointment is made, pressing a row changes nothing.
    Press(Pillage_OccupyHandler, VW_OCCUPY, 203);
    EXPECT_EQ(gVictory.chosenCandidate, 1) << "the choice is closed once appointed";
}

// The exit's capture with an officer appointed, under the pirate flag or a letter of marque.
struct VtAppointment {
    // Whether a French letter of marque is installed for the capture.
    bool letter;
    // Expected nation of the town, its intel and its new governor.
    uint8_t nation;
    // Expected governor kind, from the first draw.
    uint8_t (*kind)(int first);
    // The draw part of the expected term, to which the test adds 5 + 3; for example, under the
    // pirate flag a first draw of 13 gives 13 % 8 + 8 = 13.
    int32_t (*termDraw)(int first, int second);
};

TEST_F(VictoryTownTest, TheAppointedOfficerTakesTheTownAtExit) {
    // Under the pirate flag the kind is always 8 and the term uses the first draw. Under the
    // French letter the kind is the first draw % 5 and the term uses the second draw.
    const std::vector<VtAppointment> cases = {
        {false, kNationPirate, [](int) -> uint8_t { return 8; }, [](int first, int) { return first % 8; }},
        {true, kNationFrench, [](int first) { return static_cast<uint8_t>(first % 5); },
         [](int, int second) { return second % 8; }},
    };
    for (const VtAppointment& c : cases) {
        Pillage_ResetState();
        std::snprintf(Governor().name, sizeof Governor().name, "%s", kVtGovernorName);
        gTowns[kVtTown].nation = kNationSpanish;
        // A one-entry circular list: next and prev both point at the letter itself.
        LetterOfMarque letter{nullptr, nullptr, kNationFrench, 0, 3, 0};
        letter.next = letter.prev = &letter;
        gCampaign.letters = c.letter ? &letter : nullptr;
        gCampaign.letterCount = c.letter ? 1 : 0;
        // The officer reference is taken before the capture so the test can check afterwards that
        // his object no longer resolves.
        LandUnit* officer = Officer(flagship_, kVtLongName, 0);
        const ObjRef officerRef = Obj_MakeRef(&officer->carried.header);
        GuardShip(kVtTown);
        ShipObject* stranger = GuardShip(kVtOtherTown);
        // The ring position is read before the capture, which writes the old governor's name
        // there.
        const int32_t deposedAt = gCampaign.deposedNext;
        // The appointment state is set directly, as if the occupy panel had chosen this officer.
        gVictory.candidates[0] = officerRef;
        gVictory.candidateCount = 1;
        gVictory.chosenCandidate = 0;
        gVictory.governorAppointed = 1;

        // The two draws are read and the generator reseeded, so the capture makes the same draws.
        Rand_Seed(77);
        const int first = Rand_Next();
        const int second = Rand_Next();
        Rand_Seed(77);
        Pillage_CaptureTown();

        // Walks every ship object and counts the guards still at town 12; the capture must remove
        // them all while the other town's guard survives.
        int32_t guards = 0;
        for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType)
            guards += Ship_From(o)->fleetType == FLEET_GUARD && Ship_From(o)->homeTown == kVtTown;
        EXPECT_EQ(guards, 0);
        EXPECT_NE(Obj_Resolve(Obj_MakeRef(Ship_Object(stranger))), nullptr);
        const TownRecord& town = gTowns[kVtTown];
        EXPECT_STREQ(Governor().name, kVtLongName);
        EXPECT_EQ(Governor().kind, c.kind(first));
        EXPECT_EQ(Governor().nation, c.nation);
        EXPECT_EQ(town.nation, c.nation);
        EXPECT_EQ(town.intel.nation, c.nation);
        // The intel field keeps only the first 32 bytes: the 37-character name becomes
        // "Bartholomew Roberts of Casnewydd".
        EXPECT_EQ(std::string(town.intel.governorName), std::string(kVtLongName, 32));
        EXPECT_EQ(Governor().term, c.termDraw(first, second) + 5 + 3);
        EXPECT_EQ(Governor().disposition, 10);
        EXPECT_EQ(Governor().leader, 0);
        EXPECT_TRUE(Governor().flags & kGovernorKeepsNation);
        EXPECT_EQ(town.attitudeBase, 5);
        EXPECT_EQ(town.attitudeAdjust, 0);
        EXPECT_STREQ(gCampaign.deposedGovernors[deposedAt], kVtGovernorName);
        // The officer left the ship, so the flagship's officer count returns to 0.
        EXPECT_EQ(Obj_Resolve(officerRef), nullptr) << "the officer left his ship for the town";
        EXPECT_EQ(flagship_->officers, 0);
        // The letter lives only for this iteration, so the campaign is cleared of it before the
        // loop goes on.
        gCampaign.letters = nullptr;
        gCampaign.letterCount = 0;
    }
}

// The next audience after a capture without an appointment: four weeks from today.
struct VtAudience {
    uint8_t month;
    uint8_t day;
    uint16_t year;
    uint8_t expectedMonth;
    uint8_t expectedDay;
};

TEST_F(VictoryTownTest, AGovernorLeftInOfficeReceivesThePlayerFourWeeksLater) {
    // Four weeks is 28 days: day 10 of month 0 gives 38 - 31 = day 7 of month 1. Day 3 gives day
    // 31 of month 0. Day 10 of month 11 rolls over to day 7 of month 0 in 1651, while gDate.year
    // still addresses the 1650 record.
    const std::vector<VtAudience> cases = {
        {0, 10, 1650, 1, 7},
        {0, 3, 1650, 0, 31},
        {11, 10, 1651, 0, 7},
    };
    for (const VtAudience& c : cases) {
        gDate.month = c.month;
        gDate.day = c.day;
        Pillage_ResetState();
        // No appointment and a living governor: he stays in office, his disposition drops to -10,
        // and he receives the player only from the computed date.
        Pillage_CaptureTown();
        EXPECT_EQ(Governor().receiveFrom.year, c.year) << int{c.day};
        EXPECT_EQ(Governor().receiveFrom.month, c.expectedMonth) << int{c.day};
        EXPECT_EQ(Governor().receiveFrom.day, c.expectedDay) << int{c.day};
        EXPECT_EQ(Governor().disposition, -10);
        EXPECT_STREQ(Governor().name, kVtGovernorName) << "he stays in office";
    }
}

TEST_F(VictoryTownTest, AGovernorGoneIsRecordedDeposedAndReplaced) {
    const int32_t deposedAt = gCampaign.deposedNext;
    // A gone governor is written to the deposed ring and replaced by a new, differently named
    // Spanish governor with a term of 2 to 8. The new governor's audience date is day 7 of month
    // 1, four weeks from the fixture's date.
    gVictory.governorGone = 1;
    Pillage_CaptureTown();
    EXPECT_STREQ(gCampaign.deposedGovernors[deposedAt], kVtGovernorName);
    EXPECT_TRUE(GovTalk_IsDeposedGovernor(kVtGovernorName));
    EXPECT_STRNE(Governor().name, kVtGovernorName);
    EXPECT_EQ(Governor().nation, kNationSpanish);
    EXPECT_GE(Governor().term, 2);
    EXPECT_LE(Governor().term, 8);
    EXPECT_EQ(Governor().receiveFrom.month, 1) << "the new governor receives four weeks from today";
    EXPECT_EQ(Governor().receiveFrom.day, 7);
}

TEST_F(VictoryTownTest, TheBootyPanelShowsTheSurrenderAndTheQuay) {
    // The quay holds 5 muskets and 2.5 of good 0, shown as "Rations 2.50". The middle death count
    // of 3 appears as "3 Civils".
    gDockPool = SpoilsPool{};
    gDockPool.muskets = 5;
    gDockPool.goods[0] = 2.5f;
    gLandDeathCounts = {0, 3, 0};
    Send(Pillage_BootyHandler, VW_BOOTY, UIEV_OPENED);
    EXPECT_EQ(Text(VW_BOOTY, 1), "La ville s'est rendue.");
    EXPECT_EQ(Text(VW_BOOTY, 503),
              "Les provisions et les armes sont entreposes sur le port..\nRations 2.50\n\n5 Mousquet\n\n3 "
              "Civils sont mort pendant la bataille..");
    // These globals are not restored by the fixture, so the test clears them itself.
    gDockPool = SpoilsPool{};
    gLandDeathCounts = {};
}
}  // namespace
