/*
 * Checks the ship record's layout table against fixed offsets and its total size, then creates
 * ships to check the defaults each class and nation receives, and ends with the per-nation name
 * lists. OffsetOf looks fields up by name in kShipObjectLayout. The create tests use the ShipTest
 * fixture's Make helper, while the layout and name tests need no fixture.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ships/fleet_ring.h"
#include "ships/ship_names.h"
#include "tests/ships/ship_fixture.h"

namespace {
// Scans the layout's field list for an exact name match; an unknown name yields 0, so a misspelt
// entry in the table below fails its check instead of crashing.
uint32_t OffsetOf(const char* name) {
    for (const FieldSpec& field : kShipObjectLayout.fields) {
        if (std::strcmp(field.name, name) == 0) return field.offset;
    }
    return 0;
}

TEST(ShipLayoutTest, FieldsSitAtTheOffsetsOtherRecordsQuote) {
    // The whole record is 1552 bytes; each quoted offset below is then checked by name, so moving
    // any listed field breaks this test.
    EXPECT_EQ(kShipObjectLayout.size, 1552u);
    EXPECT_TRUE(Layout_CoversRecord(kShipObjectLayout));
    const std::pair<const char*, uint32_t> quoted[] = {
        {"mast0.condition", 200}, {"mast1.condition", 244}, {"mast2.condition", 288}, {"deck0.firePower", 292},
        {"hullOutline", 564},     {"cargo", 720},           {"contacts", 776},        {"leaderOrCount", 1032},
        {"people", 1048},         {"load", 1132},           {"sailors", 1176},        {"pesos", 1340},
        {"name", 1392},           {"berth", 1466},          {"shipClass", 1476},      {"currentSpeed", 1489},
        {"fleetType", 1502},      {"driftHeading", 1547},
    };
    for (const auto& [name, offset] : quoted) EXPECT_EQ(OffsetOf(name), offset) << name;
}

class ShipCreateTest : public ShipTest {};

TEST_F(ShipCreateTest, NewShipTakesItsDefaults) {
    // Only cell 14 of row 10 gets wind (strength 100, direction 64); the index is row times
    // kWindColumns plus column.
    gWindCurrent.cells[10 * kWindColumns + 14] = {100, 64, {}};
    ShipObject* ship = Make(CLASS_FRIGATE, 1);
    const WorldObject& header = ship->header;
    EXPECT_EQ(header.side, 1);
    EXPECT_EQ(header.phaseMask, 255);
    EXPECT_EQ(header.root.baseDepth, 2u);
    EXPECT_TRUE(header.flags & OF_GUNS_FREE);
    EXPECT_TRUE(header.flags & OF_FLEET_LEADER);
    EXPECT_EQ(ship->memberCount, 1);
    EXPECT_EQ(ship->nextInFleet, ship);
    EXPECT_EQ(ship->prevInFleet, ship);
    EXPECT_EQ(header.screenMask, OBJ_SCREEN_SAILING | OBJ_SCREEN_BATTLE);
    EXPECT_EQ(ship->attackMode, -1);
    EXPECT_EQ(ship->orderedSpeed, 255);
    EXPECT_EQ(ship->cruiseSpeed, 255);
    EXPECT_EQ(ship->currentSpeed, 0);
    EXPECT_EQ(ship->speedLimit, 0x7fffffff);
    EXPECT_EQ(ship->signal, 255);
    EXPECT_EQ(ship->byte1497, 255);
    EXPECT_EQ(ship->sinkingCountdown, -1);
    EXPECT_EQ(ship->statusText, 37);
    EXPECT_EQ(ship->gunneryBytes[0], 2);
    // The second gunnery byte is not fixed, so the test only bounds it to 8..23 inclusive.
    EXPECT_GE(ship->gunneryBytes[1], 8);
    EXPECT_LE(ship->gunneryBytes[1], 23);
    EXPECT_EQ(ship->word1260, 10240);
    EXPECT_EQ(ship->hullCondition, 255);
    EXPECT_EQ(ship->riggingCondition, 255);
    EXPECT_EQ(ship->hullEfficiency, 100);
    for (size_t d = 0; d < 6; ++d) {
        EXPECT_EQ(ship->decks[d].condition, 255);
        // Decks pair up by position: d / 2 puts decks 0 and 1 at 0, 2 and 3 at 1, and 4 and 5 at
        // 2.
        EXPECT_EQ(ship->decks[d].position, d / 2);
    }
    // The wind is taken at (122,880,000, 81,920,000), between the centres of cells 14..15 and
    // rows 9..10: the one windy cell (14, 10) reaches it.
    EXPECT_GT(ship->windStrength, 0);
    // The name is one of the French list's, in Windows-1252 bytes.
    const std::string name(ship->name.data());
    bool listed = false;
    // Searches every entry of list 1 instead of expecting one name, since the name a new ship
    // receives is not pinned down.
    for (size_t i = 0; i < Ship_NameCount(1); ++i) listed = listed || Ship_NameAt(1, i) == name;
    EXPECT_TRUE(listed) << name;
}

TEST_F(ShipCreateTest, ClassesShapeDecksAndMasts) {
    // Class 7 is refused outright: Ship_Create returns nullptr.
    EXPECT_EQ(Ship_Create(7, 0), nullptr);
    ShipObject* sloop = Make(CLASS_SLOOP);
    EXPECT_EQ(sloop->decks[2].condition, 0);
    EXPECT_EQ(sloop->decks[3].condition, 0);
    EXPECT_EQ(sloop->masts[0].condition, 0);  // one mast: only mast 1 stands
    EXPECT_EQ(sloop->masts[1].condition, 255);
    EXPECT_EQ(sloop->masts[2].condition, 0);
    ShipObject* brig = Make(CLASS_BRIG);
    EXPECT_EQ(brig->masts[0].condition, 0);  // two masts
    EXPECT_EQ(brig->masts[2].condition, 255);
    ShipObject* boat = Make(CLASS_ROWING_BOAT);
    EXPECT_EQ(boat->currentSpeed, 255);
}

TEST(ShipNamesTest, ListsHaveTheirLengthsAndOpenWithTheirFirstNames) {
    EXPECT_EQ(Ship_NameCount(0), 850u);
    EXPECT_EQ(Ship_NameCount(1), 381u);
    EXPECT_EQ(Ship_NameCount(2), 433u);
    EXPECT_EQ(Ship_NameCount(3), 339u);
    EXPECT_EQ(Ship_NameCount(4), 339u);
    EXPECT_EQ(Ship_NameCount(6), 850u);
    // The literal is split after the escape so the letters "de" that follow are not read as more
    // hex digits of \xF4.
    EXPECT_EQ(Ship_NameAt(1, 0),
              "R\xF4"
              "deur Heureux");  // Windows-1252 o circumflex
    EXPECT_EQ(Ship_NameAt(0, 1), "Rebecca's Pearl");
    EXPECT_EQ(Ship_NameAt(3, 0),
              "Fr\xF6"
              "hlicher Rover");
    for (uint8_t nation : {0, 1, 2, 3}) {
        for (size_t i = 0; i < Ship_NameCount(nation); ++i) {
            EXPECT_LT(Ship_NameAt(nation, i).size(), 64u);
            // Compares each name with every earlier one; ASSERT stops at the first duplicate
            // instead of reporting the same pair again and again.
            for (size_t j = 0; j < i; ++j) ASSERT_NE(Ship_NameAt(nation, i), Ship_NameAt(nation, j));
        }
    }
}
}  // namespace
