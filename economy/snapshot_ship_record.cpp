/*
 * Converts a ship object to and from the fixed-size snapshot ship record, and encodes the
 * snapshot's person entries. kFields maps each record offset to a member of the ship object, and
 * Layout_Encode and Layout_Decode walk that table. Four words are then written or read by hand:
 * the flags, the fleet word, the departure berth and the port stay. Snap_CheckShipRecord
 * range-checks a raw record separately, covering class, role, fleet type, nation, towns, port
 * stay, hold and counts; the decoder itself clamps only the departure berth. Person entries are a
 * fixed sequence of bytes around a fixed-width name.
 */
#include "economy/snapshot_ship_record.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

#include "engine/core/wire.h"
#include "runtime/record_layout.h"
#include "ships/ship_object.h"

namespace {
using ShipRecord = ShipObject;
// Member gives a field's offset in the ship object, Header reaches into its WorldObject header,
// Item gives an array element's offset, and Element gives a field inside an array element.
#define Member(field) static_cast<uint32_t>(offsetof(ShipRecord, field))
#define Header(field) static_cast<uint32_t>(offsetof(ShipRecord, header) + offsetof(WorldObject, field))
#define Item(array, index) static_cast<uint32_t>(offsetof(ShipRecord, array) + (index) * sizeof(ShipRecord{}.array[0]))
#define Element(array, index, field)                                                              \
    static_cast<uint32_t>(offsetof(ShipRecord, array) + (index) * sizeof(ShipRecord{}.array[0]) + \
                          offsetof(std::remove_cvref_t<decltype(ShipRecord{}.array[0])>, field))
// Each mast takes 44 bytes of the record, so the three masts sit at 44, 88 and 132 and end at 176,
// where the decks begin.
#define MAST(i, at)                                                                       \
    {"mast.overlays", (at), 32, FieldKind::Zero},                                         \
        {"mast.sailors", (at) + 32, 4, FieldKind::I32, Element(masts, i, sailors)},       \
        {"mast.smokeStage", (at) + 36, 4, FieldKind::I32, Element(masts, i, smokeStage)}, \
        {"mast.condition", (at) + 40, 1, FieldKind::U8, Element(masts, i, condition)}, {  \
        "mast.reserved", (at) + 41, 3, FieldKind::Bytes, Element(masts, i, reserved)      \
    }
// Each deck takes 32 bytes, so six decks starting at 176 end at 368, the offset of class.
#define DECK(i, at)                                                                                \
    {"deck.firePower", (at), 4, FieldKind::I32, Element(decks, i, firePower)},                     \
        {"deck.reloadTime", (at) + 4, 4, FieldKind::I32, Element(decks, i, reloadTime)},           \
        {"deck.reloadCountdown", (at) + 8, 4, FieldKind::I32, Element(decks, i, reloadCountdown)}, \
        {"deck.smokeStage", (at) + 12, 4, FieldKind::I32, Element(decks, i, smokeStage)},          \
        {"deck.overlays", (at) + 16, 8, FieldKind::Zero},                                          \
        {"deck.condition", (at) + 24, 1, FieldKind::U8, Element(decks, i, condition)},             \
        {"deck.guns", (at) + 25, 1, FieldKind::U8, Element(decks, i, guns)},                       \
        {"deck.gunners", (at) + 26, 1, FieldKind::U8, Element(decks, i, gunners)},                 \
        {"deck.gunnersPerGun", (at) + 27, 1, FieldKind::U8, Element(decks, i, gunnersPerGun)},     \
        {"deck.position", (at) + 28, 1, FieldKind::U8, Element(decks, i, position)}, {             \
        "deck.reserved", (at) + 29, 3, FieldKind::Bytes, Element(decks, i, reserved)               \
    }

// The fields of subsystem 3 that the record carries take the ship record's fields of their width:
// the AI state bytes, the stores and crew words, the counters and the patrol route and point.
constexpr FieldSpec kFields[] = {
    {"x", 0, 4, FieldKind::I32, Header(x)},
    {"y", 4, 4, FieldKind::I32, Header(y)},
    {"gap8", 8, 8, FieldKind::Bytes},
    {"flags", 16, 4, FieldKind::Zero},  // or-ed in by the decoder
    {"speed", 20, 4, FieldKind::I32, Header(speed)},
    {"heading", 24, 1, FieldKind::U8, Header(heading)},
    {"climb", 25, 1, FieldKind::U8, Header(climb)},
    {"side", 26, 1, FieldKind::U8, Header(side)},
    {"gap27", 27, 1, FieldKind::Bytes},
    {"fleetWord", 28, 4, FieldKind::Zero},  // a leader's member count, set by the encoder
    {"shipWord", 32, 4, FieldKind::I32, Member(distanceToGo)},
    {"departureBerth", 36, 2, FieldKind::Zero},  // the i16 in its word, by the codec
    {"aiState", 38, 1, FieldKind::U8, Member(wantedHeading)},
    {"loadFactor", 39, 1, FieldKind::U8, Member(loadFactor)},
    {"aiState2", 40, 1, FieldKind::U8, Member(riggingCondition)},
    {"aiState3", 41, 1, FieldKind::U8, Member(hullCondition)},
    {"aiState4", 42, 1, FieldKind::U8, Member(condition)},
    {"gap43", 43, 1, FieldKind::Bytes},
    MAST(0, 44),
    MAST(1, 88),
    MAST(2, 132),
    DECK(0, 176),
    DECK(1, 208),
    DECK(2, 240),
    DECK(3, 272),
    DECK(4, 304),
    DECK(5, 336),
    {"class", 368, 1, FieldKind::U8, Member(shipClass)},
    {"role", 369, 1, FieldKind::U8, Member(npcRole)},
    {"roleByte1", 370, 1, FieldKind::U8, Member(byte1477)},
    {"roleByte2", 371, 1, FieldKind::U8, Member(byte1503)},
    {"stores0", 372, 4, FieldKind::U32, Item(aiWords, 0)},
    {"stores1", 376, 4, FieldKind::U32, Item(aiWords, 1)},
    {"munitions", 380, 4, FieldKind::I32, Member(munitions)},
    {"stores3", 384, 4, FieldKind::Zero},  // the allowance's word: stored at 592
    {"load", 388, 4, FieldKind::I32, Member(load)},
    {"stores5", 392, 4, FieldKind::Zero},  // the departure berth's word: stored at 36
    {"storesWord", 396, 4, FieldKind::U32, Item(snapshotWords1136, 1)},
    {"personCount", 400, 4, FieldKind::Zero},  // set by the file's writer
    {"crewWord0", 404, 4, FieldKind::I32, Member(boardingMorale)},
    {"crewWord1", 408, 4, FieldKind::I32, Member(musketReload)},
    {"muskets", 412, 4, FieldKind::I32, Member(muskets)},
    {"pistols", 416, 4, FieldKind::I32, Member(pistols)},
    {"grenades", 420, 4, FieldKind::I32, Member(grenades)},
    {"furtherCount", 424, 4, FieldKind::I32, Member(provisionWord)},
    {"sailors", 428, 4, FieldKind::I32, Member(sailors)},
    {"gunners", 432, 4, FieldKind::I32, Member(gunners)},
    {"marines", 436, 4, FieldKind::I32, Member(troops)},
    {"crewWord2", 440, 4, FieldKind::I32, Member(markedSailors)},
    {"crewWord3", 444, 4, FieldKind::I32, Member(markedGunners)},
    {"crewWord4", 448, 4, FieldKind::I32, Member(markedTroops)},
    {"menAboard", 452, 4, FieldKind::I32, Member(menAboard)},
    {"guns", 456, 4, FieldKind::I32, Member(guns)},
    {"aiBytes0", 460, 4, FieldKind::Bytes, Item(aiBytes, 0)},
    {"name", 464, 64, FieldKind::Bytes, Member(name)},
    {"words528", 528, 8, FieldKind::I32, Item(snapshotWords1308, 0)},
    {"aiBytes4", 536, 4, FieldKind::Bytes, Item(aiBytes, 4)},
    {"attitude", 540, 1, FieldKind::U8, Member(attitude)},
    {"standingChange", 541, 1, FieldKind::U8, Item(tradeBytes, 1)},
    {"gap542", 542, 6, FieldKind::Bytes},
    {"standingTotal", 548, 1, FieldKind::U8, Member(homeAttitude)},
    {"standing", 549, 1, FieldKind::U8, Item(tradeBytes, 0)},
    {"gap550", 550, 2, FieldKind::Bytes},
    {"counters", 552, 20, FieldKind::I32, Member(attackStep)},
    {"fleetType", 572, 1, FieldKind::U8, Member(fleetType)},
    {"gap573", 573, 3, FieldKind::Bytes},
    {"words576", 576, 8, FieldKind::I32, Item(snapshotWords1324, 0)},
    {"aiByte8", 584, 1, FieldKind::U8, Item(aiBytes, 8)},
    {"gap585", 585, 3, FieldKind::Bytes},
    {"portStay", 588, 4, FieldKind::Zero},  // the i16 stay in port, by the codec
    {"allowance", 592, 4, FieldKind::U32, Member(snapshotWord1128)},
    {"gap596", 596, 4, FieldKind::Bytes},
    {"patrolRoute", 600, 4, FieldKind::I32, Member(patrolRoute)},
    {"berth", 604, 2, FieldKind::I16, Member(berth)},
    {"homeTown", 606, 1, FieldKind::U8, Member(homeTown)},
    {"lastTown", 607, 1, FieldKind::U8, Member(lastTown)},
    {"destinationTown", 608, 1, FieldKind::U8, Member(destinationTown)},
    {"cargoOrder", 609, 14, FieldKind::Bytes, Member(tradeData)},
    {"gap623", 623, 1, FieldKind::Bytes},
    {"hold", 624, 56, FieldKind::F32, Member(cargo)},
    {"aiByte9", 680, 1, FieldKind::U8, Item(aiBytes, 9)},
    {"gap681", 681, 3, FieldKind::Bytes},
    // The provision stores in the order first, third, second, fourth.
    {"store0", 684, 4, FieldKind::I32, Item(snapshotWords1372, 0)},
    {"store2", 688, 4, FieldKind::I32, Item(snapshotWords1372, 2)},
    {"store1", 692, 4, FieldKind::I32, Item(snapshotWords1372, 1)},
    {"store3", 696, 4, FieldKind::I32, Item(snapshotWords1372, 3)},
    {"patrolPoint", 700, 1, FieldKind::U8, Member(patrolPoint)},
    {"gap701", 701, 3, FieldKind::Bytes},
};
#undef MAST
#undef DECK
#undef Element
#undef Item
#undef Header
#undef Member

// The descriptor that both the encode and decode passes walk, sized kSnapShipRecordSize.
constexpr RecordLayout kLayout{"SnapshotShip", kSnapShipRecordSize, kFields};

// The record offset of the departure berth, written as 16 bits outside the layout pass; decoded
// values outside 0..10 become 0.
constexpr size_t kDepartureBerth = 36;
constexpr int16_t kMaxDepartureBerth = 10;
constexpr uint32_t kLeaderFlag = OF_FLEET_LEADER;
// The largest class a record may hold is the rowing boat.
constexpr uint8_t kMaxClass = CLASS_ROWING_BOAT;
constexpr uint8_t kMaxRole = 5;
constexpr uint8_t kMaxFleetType = 6;
constexpr uint8_t kMaxNation = 7;
// Towns 0..84 are accepted, and 255 means no town.
constexpr uint8_t kMaxTown = 84;
constexpr uint8_t kSnapNoTown = 255;
// The record offset of the hold: one f32 per good.
constexpr size_t kHold = 624;
// Bounds that keep the recomputed load (1/2048 ton in one i32) from overflowing.
constexpr float kMaxHoldTons = 10000.0f;
// The ceiling for each count in kCountOffsets; munitions, at 380, gets kMaxCount times kLoadPerTon
// instead.
constexpr int32_t kMaxCount = 100000;
// The record offsets of munitions, muskets, pistols, grenades, sailors, gunners, marines and guns
// in kFields.
constexpr size_t kCountOffsets[] = {380, 412, 416, 420, 428, 432, 436, 456};

int32_t LoadI32(std::span<const uint8_t, kSnapShipRecordSize> in, size_t offset) {
    return static_cast<int32_t>(Wire_LoadU32(&in[offset]));
}

bool TownInRange(uint8_t town) { return town <= kMaxTown || town == kSnapNoTown; }

// Copies the bytes into a float to read it. A NaN, an infinity, a negative amount or more than
// 10000 tons fails the record.
bool HoldInRange(std::span<const uint8_t, kSnapShipRecordSize> in) {
    for (size_t g = 0; g < kGoodCount; ++g) {
        float tons = 0.0f;
        std::memcpy(&tons, &in[kHold + 4 * g], sizeof tons);
        if (!std::isfinite(tons) || tons < 0.0f || tons > kMaxHoldTons) return false;
    }
    return true;
}

bool CountsInRange(std::span<const uint8_t, kSnapShipRecordSize> in) {
    return std::all_of(std::begin(kCountOffsets), std::end(kCountOffsets), [&](size_t offset) {
        const int32_t value = LoadI32(in, offset);
        // For example, muskets of -1 or 100001 fail, while munitions may reach kMaxCount times
        // kLoadPerTon.
        return value >= 0 && value <= (offset == 380 ? kMaxCount * kLoadPerTon : kMaxCount);
    });
}
}  // namespace

// The flag bits a record cannot set: decoding keeps these from the ship already in memory.
uint32_t Snap_StoredFlagMask() { return OF_DESTROYED | OF_SELECTED | OF_LIST_A | OF_CARRIED | OF_NEAR; }

void Snap_EncodeShip(const ShipObject& ship, std::span<uint8_t, kSnapShipRecordSize> out) {
    Writer writer;
    // The layout pass fills the mapped fields; the four words below are then written over their
    // places in out.
    Layout_Encode(kLayout, &ship, writer, {});
    std::copy(writer.data().begin(), writer.data().end(), out.begin());
    // The whole flag word is stored, including the bits that decoding ignores.
    Wire_StoreU32(&out[kSnapShipFlags], ship.header.flags);
    const bool leader = ship.header.flags & kLeaderFlag;
    // Only a fleet leader stores its member count; every other ship stores 0.
    Wire_StoreU32(&out[kSnapShipFleetWord], leader ? static_cast<uint32_t>(ship.memberCount) : 0u);
    // The departure berth is stored as the low 16 bits of snapshotWords1136[0].
    Wire_StoreU16(&out[kDepartureBerth], static_cast<uint16_t>(ship.snapshotWords1136[0]));
    // The i16 stay is sign-extended into a full word; for example, 300 stores as 300 and -1 as
    // 0xFFFFFFFF.
    Wire_StoreU32(&out[kSnapShipPortStay], static_cast<uint32_t>(static_cast<int32_t>(ship.stayInPort)));
}

void Snap_DecodeShip(std::span<const uint8_t, kSnapShipRecordSize> in, ShipObject& ship) {
    // The flags are taken before the layout pass so that the bits already in memory are kept.
    const uint32_t flags = ship.header.flags;
    Reader reader(in);
    Layout_Decode(kLayout, reader, &ship, {});
    // Record bits are only or-ed in, so decoding never clears a flag, and the bits in the stored
    // mask come from memory alone.
    ship.header.flags = flags | (Wire_LoadU32(&in[kSnapShipFlags]) & ~Snap_StoredFlagMask());
    auto berth = static_cast<int16_t>(Wire_LoadU16(&in[kDepartureBerth]));
    // For example, a stored 0xFFFF reads as -1 and 11 is above the bound; both become berth 0.
    if (berth < 0 || berth > kMaxDepartureBerth) berth = 0;
    ship.snapshotWords1136[0] = static_cast<uint32_t>(static_cast<int32_t>(berth));
    // Only the low 16 bits of the stored word become the stay. The 0..32767 bound in
    // Snap_CheckShipRecord is what makes this exact.
    ship.stayInPort = static_cast<int16_t>(LoadI32(in, kSnapShipPortStay));
}

// Returns a message for the first rule the raw record breaks, checked in the order below, or
// nullptr when it passes them all.
const char* Snap_CheckShipRecord(std::span<const uint8_t, kSnapShipRecordSize> in) {
    if (in[kSnapShipClass] > kMaxClass) return "a ship class out of range";
    if (in[kSnapShipRole] > kMaxRole) return "a ship role out of range";
    if (in[kSnapShipFleetType] > kMaxFleetType) return "a fleet type out of range";
    if (in[kSnapShipSide] > kMaxNation) return "a nation out of range";
    for (size_t offset : {kSnapShipHomeTown, kSnapShipLastTown, kSnapShipDestination}) {
        if (!TownInRange(in[offset])) return "a town out of range";
    }
    const int32_t stay = LoadI32(in, kSnapShipPortStay);
    if (stay < 0 || stay > INT16_MAX) return "a port stay out of range";
    if (!HoldInRange(in)) return "a hold amount out of range";
    if (!CountsInRange(in)) return "a crew, arms or guns count out of range";
    return nullptr;
}

// Reads in a fixed order: kind, the fixed-width name, one byte, each skill, portrait, extra.
// Snap_EncodePerson writes the same order, so the two must change together.
SnapPerson Snap_DecodePerson(std::span<const uint8_t, kSnapPersonSize> in) {
    Reader reader(in);
    SnapPerson person;
    person.kind = reader.u8();
    person.name = reader.fixedString(kSnapPersonNameBytes);
    person.firstByte = reader.u8();
    for (uint8_t& skill : person.skills) skill = reader.u8();
    person.portrait = reader.u8();
    person.extra = reader.u8();
    return person;
}

// Writes the same sequence Snap_DecodePerson reads, then copies the bytes into out.
void Snap_EncodePerson(const SnapPerson& person, std::span<uint8_t, kSnapPersonSize> out) {
    Writer writer;
    writer.u8(person.kind);
    writer.fixedString(person.name, kSnapPersonNameBytes);
    writer.u8(person.firstByte);
    for (uint8_t skill : person.skills) writer.u8(skill);
    writer.u8(person.portrait);
    writer.u8(person.extra);
    std::copy(writer.data().begin(), writer.data().end(), out.begin());
}
