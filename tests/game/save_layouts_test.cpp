/*
 * Tests that the save-record layout tables fully describe their records and that Layout_Encode
 * puts each field at its byte offset. CoversFrom checks that a table's rows tile a record from a
 * given start. Tail tables start at 160, so their tests put 160 zero bytes in front of the encoded
 * tail. Each record test fills a runtime struct, encodes it with empty options and reads words
 * back through ExpectWords, which sign-extends 1- and 2-byte values. The land-battle test also
 * decodes its image and re-encodes it to check the round trip.
 */
#include "game/save_layouts.h"
#include "runtime/message_ticker.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/core/wire.h"
#include "runtime/campaign.h"
#include "runtime/land_records.h"
#include "runtime/overlay_anim.h"
#include "runtime/town_scene_state.h"
#include "runtime/world_object.h"
#include "ships/ship_object.h"

namespace {
// The rows from `from` on run in offset order without gaps or overlap up to the record's size.
bool CoversFrom(const RecordLayout& layout, uint32_t from) {
    // end is the offset the next row must start at. Rows are walked in table order, so an unsorted
    // table fails.
    uint32_t end = from;
    for (const FieldSpec& field : layout.fields) {
        // A row starting past end leaves a gap, and one starting before end overlaps. A zero-width
        // row is rejected because it would let the next row share its offset.
        if (field.offset != end || field.width == 0) return false;
        end = field.offset + field.width;
    }
    // For example, rows {0,4} and {4,2} leave end at 6, which passes for a size of 6 and fails for
    // a size of 8, since the last two bytes are uncovered.
    return end == layout.size;
}

TEST(SaveLayouts, EachTableCoversItsRecord) {
    for (const RecordLayout* layout :
         {&kSaveHeaderLayout, &kSavedObjectHeaderLayout, &kSavedCampaignLayout, &kSavedOverlayLayout, &kSavedBoatLayout,
          &kMessageTickerEntryLayout, &kSavedLetterLayout, &kSavedTreasureLayout}) {
        EXPECT_TRUE(CoversFrom(*layout, 0)) << layout->name;
    }
    // The land-battle table is checked through the library's own Layout_CoversRecord, and its size
    // is pinned at 1048 bytes.
    EXPECT_TRUE(Layout_CoversRecord(kSavedLandBattleLayout));
    EXPECT_EQ(kSavedLandBattleLayout.size, 1048u);
    // Each tail table is paired with its object type, so that the tail ends at exactly the record
    // size Obj_RecordSize gives for that type.
    const std::pair<const RecordLayout*, uint32_t> tails[] = {
        {&kSavedShipTailLayout, OBJ_SHIP},
        {&kSavedEffectTailLayout, OBJ_EFFECT},
        {&kSavedCarriableTailLayout, OBJ_MISSION_PERSON},
        {&kSavedLandUnitTailLayout, OBJ_LAND_UNIT},
        {&kSavedBuildingTailLayout, OBJ_BUILDING},
        {&kSavedBeaconTailLayout, OBJ_BEACON},
        {&kSavedTownPropTailLayout, OBJ_TOWN_PROP},
    };
    for (const auto& [layout, type] : tails) {
        // Tails cover the bytes from offset 160 on; the header layout covers the bytes before
        // that.
        EXPECT_TRUE(CoversFrom(*layout, 160)) << layout->name;
        EXPECT_EQ(layout->size, Obj_RecordSize(type)) << layout->name;
    }
}

// The bound tables keep the rows of the owners' layouts: same places, same widths.
TEST(SaveLayouts, BoundRowsSitWhereTheOwnersPutThem) {
    // Every ship tail row needs an owner row at the same offset with the same width. found stays
    // false when no owner row has that offset.
    for (const FieldSpec& row : kSavedShipTailLayout.fields) {
        bool found = false;
        for (const FieldSpec& owner : kShipObjectLayout.fields) {
            if (owner.offset == row.offset) {
                found = owner.width == row.width;
                break;
            }
        }
        EXPECT_TRUE(found) << row.name;
    }
    // Header rows are compared only with owner rows that match both offset and name. A row with no
    // such match is not checked.
    for (const FieldSpec& row : kSavedObjectHeaderLayout.fields) {
        for (const FieldSpec& owner : kWorldObjectLayout.fields) {
            if (owner.offset == row.offset && std::strcmp(owner.name, row.name) == 0) {
                EXPECT_EQ(owner.width, row.width) << row.name;
            }
        }
    }
}

TEST(SaveLayouts, PointersBecomeIdsNumbersAndIndices) {
    WorldObject target{};
    target.saveId = 17;
    WorldObject gone{};
    gone.saveId = 18;
    gone.flags = OF_DESTROYED;
    OverlayAnim overlay{};
    overlay.number = 4;
    // Raw pointers of three kinds sit in memory at offsetof positions that need not match the
    // 4-byte saved slots at offsets 0, 12 and 20.
    struct Record {
        WorldObject* objects[3];
        OverlayAnim* overlays[2];
        ObjUpdateFn update;
    } record{{&target, &gone, nullptr}, {&overlay, nullptr}, nullptr};
    // The last number of each row is where the field sits in Record. The gap row has none and is
    // written as zeros.
    const FieldSpec fields[] = {
        {"objects", 0, 12, FieldKind::SaveId, offsetof(Record, objects)},
        {"overlays", 12, 8, FieldKind::OverlayNumber, offsetof(Record, overlays)},
        {"update", 20, 4, FieldKind::UpdateIndex, offsetof(Record, update)},
        {"gap", 24, 4, FieldKind::Zero},
    };
    Writer out;
    Layout_Encode({"Record", 28, fields}, &record, out, {});
    const std::vector<uint8_t>& bytes = out.data();
    ASSERT_EQ(bytes.size(), 28u);
    // target gives its save id 17, the destroyed object and null both give -1, the overlay gives
    // its number 4, a null overlay gives 0, a null update function gives -1, and the gap gives 0.
    const int32_t expected[] = {17, -1, -1, 4, 0, -1, 0};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(static_cast<int32_t>(Wire_LoadU32(bytes.data() + 4 * i)), expected[i]) << i;
}

TEST(SaveLayouts, TheHeaderWordsSitAtTheirOffsets) {
    SaveHeader header{};
    std::memcpy(header.magic.data(), "BMK5", 4);
    // Each word is set to its own offset, so reading offset N back as N proves the word landed
    // there.
    header.recordCount = 196;
    header.screenId = 212;
    header.date = {1660, 4, 2, 17, 9, 30, 0};
    header.flags = 228;
    header.stepCounterHigh = 244;
    Writer out;
    Layout_Encode(kSaveHeaderLayout, &header, out, {});
    const std::vector<uint8_t>& bytes = out.data();
    ASSERT_EQ(bytes.size(), kSaveHeaderSize);
    for (uint32_t offset : {196u, 212u, 228u, 244u}) EXPECT_EQ(Wire_LoadU32(bytes.data() + offset), offset);
    // The date's year is a 2-byte word at 220, with the month in the byte at 222.
    EXPECT_EQ(Wire_LoadU16(bytes.data() + 220), 1660u);
    EXPECT_EQ(bytes[222], 4);
    EXPECT_EQ(bytes[224], 17);  // the day, after month and weekday
}
// A saved word (1, 2 or 4 bytes, sign-extended from its width) at its offset in an image.
struct SavedWord {
    // Byte position in the image, counted from the start of the full record.
    uint32_t offset;
    uint32_t width;
    int32_t value;
};

// Widths 1 and 2 go through int8_t and int16_t, so they sign-extend. For example, byte 0x9A reads
// as -0x66. Any other width is read as a 4-byte word.
int32_t WordAt(const std::vector<uint8_t>& image, const SavedWord& word) {
    switch (word.width) {
        case 1: return static_cast<int8_t>(image[word.offset]);
        case 2: return static_cast<int16_t>(Wire_LoadU16(image.data() + word.offset));
        default: return static_cast<int32_t>(Wire_LoadU32(image.data() + word.offset));
    }
}

void ExpectWords(const std::vector<uint8_t>& image, std::initializer_list<SavedWord> words) {
    for (const SavedWord& word : words) {
        // The bounds check comes first, so a bad offset never indexes past the image. A failed
        // ASSERT returns from ExpectWords only.
        ASSERT_LE(word.offset + word.width, image.size()) << word.offset;
        EXPECT_EQ(WordAt(image, word), word.value) << "at " << word.offset;
    }
}

// Encodes with empty options and moves the writer's bytes out.
std::vector<uint8_t> EncodeRecord(const RecordLayout& layout, const void* record) {
    Writer out;
    Layout_Encode(layout, record, out, {});
    return out.take();
}

TEST(SaveLayouts, TheLandBattleBlockKeepsEachFieldAtItsOffset) {
    LandBattleState state;
    state.carried0[3] = 0x5A;
    for (size_t item = 0; item < kLandingItemCount; ++item) {
        state.landingTotals[item] = static_cast<int16_t>(100 + item);
        state.fleetCounts[item] = static_cast<int16_t>(200 + item);
        state.shoreCounts[item] = static_cast<int16_t>(300 + item);
        state.landingGroupCounts[item] = static_cast<int16_t>(400 + item);
    }
    state.landingMunitions = 0x12345678;
    state.usablePlaces[0] = 4;
    state.chestPosition = {-4096, 70000, 12};
    state.hasChest = 1;
    state.townSurrendered = 1;
    state.offerAnswer = 0;
    LandingBoatGroup& boat = state.boats[3];
    boat.counts[kLandCannons] = 2;
    boat.x = -7000;
    boat.y = 81920;
    boat.z = 96;
    boat.shownItem = kLandPowderKegs;
    boat.landIt = 1;
    boat.men = 9;
    state.boats[11].men = -3;
    state.liveCounts[1] = 17;
    state.liveCounts[12] = 5;
    state.startCounts[1] = 40;
    state.lowestPlace = 2;
    state.frozen = 1;
    state.townMorale = -42;
    state.offerDue = 1;
    state.carriedMoney = 777;
    state.shipsNearCount = 2;
    state.wealthAtLoad = 90000;
    state.destructibleCount = 12;
    const std::vector<uint8_t> image = EncodeRecord(kSavedLandBattleLayout, &state);
    ASSERT_EQ(image.size(), kLandBattleSize);
    // The boat groups start at 200, each 36 bytes wide, so boat 3 starts at 308. Inside a group,
    // counts are 2-byte words at 2*item, x, y and z are at 20, 24 and 28, and the shown item,
    // landing byte and men are at 32, 33 and 34.
    constexpr uint32_t kBoat3 = 200 + 3 * 36;
    // Each count array steps by 2 bytes. For example, landingTotals[6] = 106 lands at 16 + 12 =
    // 28. The place bytes at 131 and 141 and the words at 892, 1016 and 1036 were never set, yet
    // they are expected as -1.
    ExpectWords(image, {{3, 1, 0x5A},
                        {16, 2, 100},
                        {28, 2, 106},
                        {34, 2, 200},
                        {46, 2, 206},
                        {48, 4, 0x12345678},
                        {52, 2, 300},
                        {64, 2, 306},
                        {70, 2, 400},
                        {82, 2, 406},
                        {130, 1, 4},
                        {131, 1, -1},
                        {141, 1, -1},
                        {144, 4, -4096},
                        {148, 4, 70000},
                        {152, 4, 12},
                        {156, 1, 1},
                        {180, 1, 1},
                        {190, 1, 0},
                        {kBoat3 + 2 * kLandCannons, 2, 2},
                        {kBoat3 + 20, 4, -7000},
                        {kBoat3 + 24, 4, 81920},
                        {kBoat3 + 28, 4, 96},
                        {kBoat3 + 32, 1, kLandPowderKegs},
                        {kBoat3 + 33, 1, 1},
                        {kBoat3 + 34, 2, 9},
                        {200 + 11 * 36 + 34, 2, -3},
                        {670 + 2, 2, 17},
                        {670 + 24, 2, 5},
                        {696 + 2, 2, 40},
                        {864, 1, 2},
                        {874, 1, 1},
                        {186, 1, 1},
                        {196, 2, -42},
                        {852, 4, 777},
                        {888, 1, 2},
                        {892, 4, -1},
                        {1016, 4, -1},
                        {1024, 4, 90000},
                        {1036, 4, -1},
                        {1044, 2, 12},
                        {1046, 2, 0}});
    // Decoding into a fresh state and re-encoding must give the same bytes, so decode reads every
    // field that encode writes. in.ok() shows the reader did not run short.
    LandBattleState read;
    Reader in(image);
    Layout_Decode(kSavedLandBattleLayout, in, &read, {});
    ASSERT_TRUE(in.ok());
    EXPECT_EQ(EncodeRecord(kSavedLandBattleLayout, &read), image);
}

// The unit's fields at their places in the record: object words as the named objects' save ids
// (-1 for none), the person's bytes after its name, the route's storage as 0.
TEST(SaveLayouts, TheLandUnitAndBuildingFieldsSitAtTheirOffsets) {
    WorldObject target{};
    target.saveId = 31;
    WorldObject crewman{};
    crewman.saveId = 32;
    Building building{};
    building.header.saveId = 33;
    LandUnit unit{};
    unit.kind = 16;
    unit.secondKind = 12;
    unit.baseSpeed = 91;
    unit.entranceSlot = -1;
    // Object references are written as the referenced object's save id: target's 31 shows up at
    // 212, 356 and 616.
    unit.target = Obj_MakeRef(&target);
    unit.walking = 1;
    unit.layer = 1;
    unit.routeSteps = 5;
    unit.routeStep = 2;
    unit.leader = Obj_MakeRef(&crewman);
    // A raw pointer to crewman here, like the references to it, comes out as 32; the words at 420,
    // 564, 572 and 828 hold 32.
    unit.nextNamed = reinterpret_cast<LandUnit*>(&crewman);
    unit.nearUnits[1] = Obj_MakeRef(&crewman);
    unit.nearBuildings[0] = Obj_MakeRef(&building.header);
    unit.homeBeacon = Obj_MakeRef(&target);
    unit.fuseMark = 1;
    unit.waitCountdown = -20;
    unit.baseCourage = 18;
    unit.sightRange = 4480;
    unit.ledAsPrisoner = 1;
    unit.maxStamina = 42.5f;
    unit.stamina = 12.25f;
    unit.weapon = 26;
    unit.deadMark = 1;
    unit.active = unit.insideBuilding = unit.enteringBuilding = unit.backToChest = 1;
    unit.buildingIn = Obj_MakeRef(&building.header);
    unit.carried.carrier = &target;
    std::strcpy(unit.name, "Jack Rackham");
    unit.personByte0 = 0xA0;
    unit.skills[2] = 9;
    unit.portrait = 17;
    unit.personByte7 = 0xA7;
    unit.boatGroup = 7;
    unit.money = 1500;
    unit.jewels = 2500;
    unit.capacity = 500;
    unit.crew[1] = Obj_MakeRef(&crewman);
    unit.crewPlaces[3] = 1;
    unit.surrendered = unit.leadsPrisoners = 1;
    unit.holdFire = unit.holdPosition = unit.cutlassOnly = unit.charge = 1;
    unit.carriedItem = -1;
    unit.buildingToEnter = Obj_MakeRef(&building.header);
    // The tail image starts at the record's offset 160.
    std::vector<uint8_t> image(160);
    const std::vector<uint8_t> tail = EncodeRecord(kSavedLandUnitTailLayout, &unit);
    image.insert(image.end(), tail.begin(), tail.end());
    // 888 is the full land-unit record: 160 header bytes plus the tail.
    ASSERT_EQ(image.size(), 888u);
    float stamina = 0;
    // Stamina is a float, so it is copied out bitwise, because WordAt only reads integers.
    std::memcpy(&stamina, image.data() + 700, 4);
    EXPECT_EQ(stamina, 12.25f);
    // The name's bytes start at 732, and the person bytes follow it from 796.
    EXPECT_STREQ(reinterpret_cast<const char*>(image.data() + 732), "Jack Rackham");
    ExpectWords(image, {{164, 1, 16},
                        {165, 1, 12},
                        {168, 4, 91},
                        {212, 4, 31},
                        {320, 1, -1},
                        {324, 4, 0},
                        {328, 2, 5},
                        {330, 2, 2},
                        {352, 1, 1},
                        {356, 4, 31},
                        {376, 1, 1},
                        {412, 4, -1},
                        {420, 4, 32},
                        {564, 4, 32},
                        {568, 4, -1},
                        {572, 4, 32},
                        {592, 4, 33},
                        {612, 4, -1},
                        {616, 4, 31},
                        {628, 1, 1},
                        {636, 2, -20},
                        {646, 2, 18},
                        {676, 4, 4480},
                        {684, 1, 1},
                        {708, 1, 26},
                        {711, 1, 1},
                        {713, 1, 1},
                        {714, 1, 1},
                        {715, 1, 1},
                        {717, 1, 1},
                        {720, 4, 33},
                        {724, 4, -1},
                        {728, 4, 31},
                        {796, 1, static_cast<int8_t>(0xA0)},
                        {799, 1, 9},
                        {802, 1, 17},
                        {803, 1, static_cast<int8_t>(0xA7)},
                        {804, 1, 7},
                        {808, 4, 1500},
                        {812, 4, 2500},
                        {820, 4, 500},
                        {824, 4, -1},
                        {828, 4, 32},
                        {836, 4, -1},
                        {844, 1, 1},
                        {849, 1, 1},
                        {850, 1, 1},
                        {862, 1, 1},
                        {865, 1, 1},
                        {880, 2, -1},
                        {884, 4, 33}});

    building.moneyLoot = 700;
    building.jewelLoot = 300;
    building.lootCountdown = 37;
    building.piratesInside = 4;
    building.townPeopleInside = 6;
    building.strength = 32767;
    building.number = 12;
    // layoutAngle is stored as a double. The word at 220 is its upper half, 0xBFF80000 for -1.5,
    // read as -1074266112.
    building.layoutAngle = -1.5;
    building.buildingType = 48;
    building.lootBlock = 1;
    // The doors and firePoints pointers are written as 0 (at 248 and 460), while their counts keep
    // their values.
    building.doors = reinterpret_cast<DoorPoint*>(&building);
    building.doorCount = 2;
    building.blockedCount = 1;
    building.kPoint[1] = 905;
    building.passagePoint[0] = 812;
    building.popup = Obj_MakeRef(&target);
    // productionLoss is stored as a float's bits: 2.5f is 0x40200000, read as 1075838976 at 340.
    building.productionLoss = 2.5f;
    building.roles = 3;
    building.damage = 251;
    building.wallNeighbours[1] = Obj_MakeRef(&crewman);
    building.neighbourIsTower[1] = 1;
    building.firePointCount = 4;
    building.firePoints = reinterpret_cast<FirePoint*>(&building);
    building.storedArmsKind = 27;
    // The image is reset to 160 zero bytes so the building tail starts at its record offset.
    image.assign(160, 0);
    const std::vector<uint8_t> buildingTail = EncodeRecord(kSavedBuildingTailLayout, &building);
    image.insert(image.end(), buildingTail.begin(), buildingTail.end());
    // 480 is the full building record.
    ASSERT_EQ(image.size(), 480u);
    ExpectWords(image, {{192, 4, 12},         {220, 4, -1074266112}, {224, 4, 48},  {228, 4, 700},   {232, 4, 300},
                        {240, 1, 1},          {244, 4, 37},          {248, 4, 0},   {252, 4, 2},     {264, 4, 1},
                        {276, 4, 905},        {284, 4, 812},         {312, 4, 31},  {336, 1, 4},     {337, 1, 6},
                        {340, 4, 1075838976}, {348, 1, 3},           {396, 2, 251}, {404, 2, 32767}, {436, 4, -1},
                        {440, 4, 32},         {445, 1, 1},           {458, 2, 4},   {460, 4, 0},     {469, 1, 27}});
}
// The marker's fields at their places; its names are written as 0 and its links as the linked
// markers' save ids, -1 for one destroyed since.
TEST(SaveLayouts, TheBeaconFieldsSitAtTheirOffsets) {
    // The linked markers are real objects from Obj_Create, so the encoder can see one of them
    // destroyed.
    WorldObject* linked = Obj_Create(OBJ_BEACON);
    WorldObject* gone = Obj_Create(OBJ_BEACON);
    linked->saveId = 41;
    Beacon beacon{};
    std::strcpy(beacon.name, "porte");
    std::strcpy(beacon.linkNames[0], "fort");
    beacon.recruitedKinds[0] = 5;
    beacon.recruitedKinds[1] = 8;
    beacon.watchedKinds[0] = 13;
    beacon.watchedKinds[1] = 17;
    beacon.closeRadius = -75;
    beacon.copied200 = 0x1234;
    beacon.linkGroup = 3;
    // 0x9A reads back at 204 as the sign-extended -0x66.
    beacon.copied204 = 0x9A;
    beacon.firstYear = 1650;
    beacon.lastYear = 1700;
    beacon.minDefenders = 6;
    beacon.sharePercent = 40;
    beacon.copied212 = -2;
    beacon.kind = 20;
    beacon.sightRadius = 150;
    beacon.maxRecruitRadius = 400;
    beacon.recruitRadius = 200;
    beacon.assigned = 7;
    beacon.closeCount = 8;
    beacon.priority = 2;
    beacon.viewDirection = 64;
    // 192 in a byte reads back as -64 at 242.
    beacon.viewArc = 192;
    beacon.friendlyInSight = 9;
    beacon.hostileInSight = 10;
    beacon.wanted = 11;
    beacon.alarmed = 1;
    beacon.links[1] = Obj_MakeRef(linked);
    beacon.backLinks[3] = Obj_MakeRef(gone);
    // gone is destroyed after the reference to it is taken, so backLinks[3] is written as -1 at
    // 300.
    Obj_Destroy(gone);
    beacon.demand = 12;
    beacon.lifetime = 60;
    beacon.weapon = 23;
    beacon.chestRevealed = 1;
    beacon.landingUsable = 1;
    std::vector<uint8_t> image(160, 0);
    const std::vector<uint8_t> tail = EncodeRecord(kSavedBeaconTailLayout, &beacon);
    image.insert(image.end(), tail.begin(), tail.end());
    ASSERT_EQ(image.size(), 316u);
    // The name at 160 and the link name at 184 come out as 0. links[0] was never set and reads -1
    // at 272, while links[1] gives linked's save id 41 at 276.
    ExpectWords(image, {{160, 4, 0},   {164, 4, 5},      {168, 4, 8},  {172, 4, 13},    {176, 4, 17},   {180, 2, -75},
                        {184, 4, 0},   {200, 2, 0x1234}, {202, 2, 3},  {204, 1, -0x66}, {206, 2, 1650}, {208, 2, 1700},
                        {210, 1, 6},   {211, 1, 40},     {212, 4, -2}, {216, 4, 20},    {220, 4, 150},  {224, 4, 400},
                        {228, 4, 200}, {232, 4, 7},      {236, 4, 8},  {240, 1, 2},     {241, 1, 64},   {242, 1, -64},
                        {248, 4, 9},   {256, 4, 10},     {264, 4, 11}, {270, 1, 1},     {272, 4, -1},   {276, 4, 41},
                        {300, 4, -1},  {304, 4, 12},     {308, 2, 60}, {310, 2, 23},    {312, 1, 1},    {313, 1, 1}});
    // Frees the objects Obj_Create made, so that later tests start with no leftover objects.
    Obj_DestroyAll();
}
}  // namespace
