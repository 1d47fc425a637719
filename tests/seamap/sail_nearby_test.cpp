/*
 * Builds the nearby list from the fleets around the flagship, steps its selection and describes
 * the selected entry on the panel. Sail_BuildNearbyList fills gNearbyFleets, gNearbyCount and
 * gNearbyTown. gNearbyIndex picks an entry, and the index equal to the count stands for the nearby
 * town. Sail_DescribeNearby then writes the panel lines, caption 20 and the pending words of flag
 * box 0 (nation) and box 1 (signal). Sail_UpdatePanels reads the latched Tab and Shift keys once
 * per step.
 */
#include <gtest/gtest.h>

#include "engine/core/text.h"
#include "engine/platform/key_latch.h"
#include "runtime/towns.h"
#include "seamap/map_panel.h"
#include "seamap/sail_view.h"
#include "tests/seamap/sail_panels_fixture.h"

namespace {
constexpr uint8_t kTown = 12;

// Reads and writes a flag box's current word. Pending reads -1 when the reported value equals the
// current word.
int32_t Current(int box) { return Sail_FlagBoxWord(box, FLAGBOX_CURRENT); }
void SetCurrent(int box, int32_t value) { Sail_SetFlagBoxWord(box, FLAGBOX_CURRENT, value); }
// Panel lines are kept in CP1252, so expected UTF-8 text is converted before it is compared.
std::string Cp(const char* utf8) { return Text_ToCp1252(utf8); }
}  // namespace

TEST_F(SailPanelsTest, FleetsInPortAreCountedForTheTownNotListed) {
    // The listing radius is inclusive at 655,360 units: the fleet at 655,360 is listed and the one
    // at 655,361 is not. Fleets in port whose destination is the nearby town are counted on the
    // town's lines, not listed. The one bound for town 13 is neither listed nor counted.
    TestTown_Place(kTown, kFlagshipX + 400'000, kFlagshipY, 100, kNationSpanish);
    ShipObject* listed = AddFleet(655'360, 0, kNationFrench);
    AddFleet(655'361, 0, kNationFrench);  // too far
    ShipObject* inPort = AddFleet(400'000, 0, kNationSpanish);
    inPort->header.flags |= OF_IN_PORT;
    inPort->destinationTown = kTown;
    ShipObject* otherPort = AddFleet(400'000, 0, kNationSpanish);
    otherPort->header.flags |= OF_IN_PORT;
    otherPort->destinationTown = kTown + 1;
    ShipObject* secondInPort = AddFleet(0, 300'000, kNationSpanish);
    secondInPort->header.flags |= OF_IN_PORT;
    secondInPort->destinationTown = kTown;
    ShipObject* pirate = AddFleet(0, 300'000, kNationPirate);
    pirate->header.flags |= OF_IN_PORT;
    pirate->destinationTown = kTown;
    ShipObject* ours = Ship_Create(CLASS_SLOOP, kSidePlayer);  // another fleet of the player's side
    ours->header.x = kFlagshipX;
    ours->header.y = kFlagshipY;
    AddFleet(1000, 0, kNationDutch, {CLASS_SLOOP, CLASS_BRIG});  // its member is no leader

    Sail_BuildNearbyList();
    EXPECT_EQ(gNearbyTown, kTown);
    ASSERT_EQ(gNearbyCount, 2);
    EXPECT_LT(Sail_NearbyIndexOf(Ship_Object(listed)), 2);
    EXPECT_EQ(Sail_NearbyFleet(2), nullptr);
    // A fleet that is not listed gets the index equal to the count, the town slot.
    EXPECT_EQ(Sail_NearbyIndexOf(Ship_Object(inPort)), 2);

    // Selecting the town clears the selected fleet and circles the town. The lines show its name,
    // then one count line per nation, and both flag boxes read -2.
    gNearbyIndex = 2;  // the town entry
    Sail_DescribeNearby();
    EXPECT_EQ(gSailSelectedFleet, nullptr);
    EXPECT_EQ(gSailCircledTown, kTown);
    const std::vector<std::string> expected = {
        gTownNames[kTown], Cp("2 flottes Espagnol."), Cp("1 flotte Pirate."), "", "", "", "", "", ""};
    EXPECT_EQ(Lines(), expected);
    EXPECT_EQ(Sail_FlagBoxPending(0), -2);
    EXPECT_EQ(Sail_FlagBoxPending(1), -2);
}

TEST_F(SailPanelsTest, NoFleetAndNoTownSaysSo) {
    // The only fleet is beyond 655,360 units, so the list is empty. The stale panel line and
    // caption are overwritten: the first line says no fleet is near, and caption 20 is emptied.
    AddFleet(700'000, 0, kNationFrench);
    Map_SetText(gScreenRootWindow, 1004, "old line");
    Map_SetText(gScreenRootWindow, 20, "Défi");
    Sail_BuildNearbyList();
    EXPECT_EQ(gNearbyTown, kNoTown);
    EXPECT_EQ(gNearbyCount, 0);
    Sail_DescribeNearby();
    const std::vector<std::string> expected = {Cp("Aucune flotte à proximité"), "", "", "", "", "", "", "", ""};
    EXPECT_EQ(Lines(), expected);
    EXPECT_EQ(Text(20), "");
}

TEST_F(SailPanelsTest, TabStepsThroughFleetsAndTheTown) {
    struct Case {
        int32_t count;
        bool town;
        int32_t from;
        bool tab, shift;
        int32_t to;
    };
    // Traced cases with 3 fleets: Tab goes from 2 to 0, or to 3 (the town) when one is near, and
    // from the town back to 0. Shift-Tab from 0 gives 3 with a town and 2 without. With no fleets
    // the index stays 0. Without a key an index in range is kept, and an out-of-range one such as
    // 5 drops to 0.
    const Case cases[] = {
        {3, false, 0, true, false, 1}, {3, false, 2, true, false, 0}, {3, true, 2, true, false, 3},
        {3, true, 3, true, false, 0},  {3, true, 0, true, true, 3},   {3, false, 0, true, true, 2},
        {0, false, 0, true, true, 0},  {0, true, 0, true, true, 0},   {0, true, 0, true, false, 0},
        {3, true, 3, true, true, 2},   {3, false, 1, true, true, 0},  {3, false, 3, false, false, 0},
        {3, true, 3, false, false, 3}, {3, true, 5, false, false, 0}, {3, false, 2, false, false, 2},
        {3, false, 5, true, false, 0},
    };
    for (const Case& c : cases) {
        gNearbyCount = c.count;
        gNearbyTown = c.town ? kTown : kNoTown;
        gNearbyIndex = c.from;
        Sail_StepNearbySelection(c.tab, c.shift);
        EXPECT_EQ(gNearbyIndex, c.to) << c.count << (c.town ? " with town from " : " from ") << c.from
                                      << (c.tab ? (c.shift ? " shift-tab" : " tab") : " no key");
    }
    gNearbyCount = 0;
}

TEST_F(SailPanelsTest, PanelDescribesWhatTheFleetHasReported) {
    // With no aiFlags reported, all nine lines are empty and the nation box reads -2.
    ShipObject* one = AddFleet(100'000, 0, kNationDanish);
    ShipObject* several =
        AddFleet(200'000, 0, kNationFrench, {CLASS_FRIGATE, CLASS_SLOOP, CLASS_FRIGATE, CLASS_GALLEON});
    Sail_BuildNearbyList();
    ASSERT_EQ(gNearbyCount, 2);

    gNearbyIndex = Sail_NearbyIndexOf(Ship_Object(one));
    Sail_DescribeNearby();
    EXPECT_EQ(gSailSelectedFleet, Ship_Object(one));
    EXPECT_EQ(gSailCircledTown, kNoTown);
    EXPECT_EQ(Lines(), std::vector<std::string>(9, ""));
    EXPECT_EQ(Sail_FlagBoxPending(0), -2);

    // Bit 0x800 shows the ship count and bit 0x400 reports the nation, which goes to box 0 as
    // pending until it equals the current word.
    one->aiFlags = 0x800 | 0x400;
    Sail_DescribeNearby();
    EXPECT_EQ(Text(1001), "1 Navire");
    EXPECT_EQ(Sail_FlagBoxPending(0), kNationDanish);
    SetCurrent(0, kNationDanish);
    Sail_DescribeNearby();
    EXPECT_EQ(Sail_FlagBoxPending(0), -1);

    gNearbyIndex = Sail_NearbyIndexOf(Ship_Object(several));
    // The class lines list galleon, frigates, sloop, not the order in which the ships were added.
    // Home town 12 is named on the sixth line.
    several->aiFlags = 0x800 | 0x2000 | 0x4000;
    several->homeTown = kTown;
    std::snprintf(several->name.data(), several->name.size(), "Le Vengeur");
    Sail_DescribeNearby();
    const std::vector<std::string> expected = {
        "4 Navires", "1 Galion", Cp("2 Frégates"), "1 Sloop", "Le Vengeur", gTownNames[kTown], "", "", ""};
    EXPECT_EQ(Lines(), expected);
    EXPECT_EQ(Sail_FlagBoxPending(0), -2);  // its nation is not reported

    several->aiFlags = 0x400 | 0x2000 | 0x4000;
    several->homeTown = 200;  // a home town out of the table names none
    Sail_DescribeNearby();
    EXPECT_EQ(Text(1001), "");
    EXPECT_EQ(Text(1006), "");
    EXPECT_EQ(Sail_FlagBoxPending(0), kNationFrench);
}

TEST_F(SailPanelsTest, EachReportedSignalIsCaptionedAndFlown) {
    ShipObject* fleet = AddFleet(100'000, 0, kNationBritish);
    Sail_BuildNearbyList();
    struct Case {
        uint8_t signal;
        const char* caption;
        int32_t pending;
    };
    // Signals 5 to 11 each set their caption and are written as pending. Signal 255 empties the
    // caption and writes -2.
    const Case cases[] = {
        {5, "Pas de quartier", 5},   {6, "Défi", 6},
        {7, "Se rendre", 7},         {8, "Accepter la trêve", 8},
        {9, "Demande ration", 9},    {10, "Echanger informations", 10},
        {11, "Demande escorte", 11}, {255, "", -2},
    };
    for (const Case& c : cases) {
        fleet->signal = c.signal;
        Sail_DescribeNearby();
        EXPECT_EQ(Text(20), Cp(c.caption)) << int{c.signal};
        EXPECT_EQ(Sail_FlagBoxPending(1), c.pending) << int{c.signal};
    }
    // Signals 0..4 leave the caption and the box as they were.
    fleet->signal = 6;
    Sail_DescribeNearby();
    fleet->signal = 3;
    Sail_SetFlagBoxPending(1, 4);
    Sail_DescribeNearby();
    EXPECT_EQ(Text(20), Cp("Défi"));
    EXPECT_EQ(Sail_FlagBoxPending(1), 4);
    // The flag already flying is not hoisted again.
    SetCurrent(1, 10);
    fleet->signal = 10;
    Sail_DescribeNearby();
    EXPECT_EQ(Sail_FlagBoxPending(1), -1);
    EXPECT_EQ(Current(1), 10);
}

TEST_F(SailPanelsTest, ASunkLeaderLeavesTheListEntryEmpty) {
    // The list keeps a reference, not a pointer. After the destroy, a new fleet that reuses the
    // record must not be returned for entry 0, and the panel then reports no fleet.
    ShipObject* fleet = AddFleet(100'000, 0, kNationBritish);
    Sail_BuildNearbyList();
    gNearbyIndex = 0;
    Obj_Destroy(Ship_Object(fleet));
    AddFleet(300'000, 0, kNationFrench);  // may take the freed record
    EXPECT_EQ(Sail_NearbyFleet(0), nullptr);
    Sail_DescribeNearby();
    EXPECT_EQ(gSailSelectedFleet, nullptr);
    EXPECT_EQ(Text(1001), Cp("Aucune flotte à proximité"));
}

TEST_F(SailPanelsTest, TheStepTakesEachTabPressOnce) {
    AddFleet(100'000, 0, kNationFrench);
    AddFleet(200'000, 0, kNationSpanish);
    // Feeds one window event to the key latch, as a message loop would.
    auto key = [](WindowMessage message, uint32_t virtualKey) {
        const WindowEvent event{message, virtualKey, 0};
        Key_NoteEvents(std::span<const WindowEvent>(&event, 1));
    };
    Key_ResetAll();
    Sail_UpdatePanels();
    EXPECT_EQ(gNearbyIndex, 0);
    key(WindowMessage::KeyDown, VKEY_TAB);
    // The press is latched even though the key is released before the next update, and the next
    // update without a new press leaves the index at 1.
    key(WindowMessage::KeyUp, VKEY_TAB);  // a tap between two steps still counts
    Sail_UpdatePanels();
    EXPECT_EQ(gNearbyIndex, 1);
    Sail_UpdatePanels();
    EXPECT_EQ(gNearbyIndex, 1);
    // Shift is still down when Tab is pressed again, so this second Tab also steps backward. With
    // two fleets and no town it wraps from 0 to 1, and the panel selects that fleet.
    key(WindowMessage::KeyDown, VKEY_SHIFT);
    key(WindowMessage::KeyDown, VKEY_TAB);
    Sail_UpdatePanels();
    EXPECT_EQ(gNearbyIndex, 0);
    key(WindowMessage::KeyDown, VKEY_TAB);  // no town nearby: back from the first to the last fleet
    Sail_UpdatePanels();
    EXPECT_EQ(gNearbyIndex, 1);
    EXPECT_EQ(gSailSelectedFleet, Sail_NearbyFleet(1));
    // Clearing the latch keeps held Shift and Tab from leaking into later tests.
    Key_ResetAll();
}
