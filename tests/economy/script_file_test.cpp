// Scripted fleet files: the writer and the reader agree, and a short or hostile file is refused
// whole with one line.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "economy/script_file.h"
#include "engine/core/wire.h"

namespace {

// Covers what the format must carry: a ship with two legs whose second stop differs in town and
// has negative pesos, a ship with one leg, and one with an empty name and no legs; cargo slots 0
// and 13 are set apart from the rest.
ScriptFleetFile SampleFleet() {
    ScriptFleetFile fleet;
    fleet.nation = 2;
    ScriptShipPlan first{"Santa Ana", 1, {}};
    ScriptLeg start;
    start.cargo[0] = 12.5f;
    start.cargo[13] = 3.0f;
    start.pesos = 4000;
    start.troops = 20;
    start.sailors = 30;
    start.gunners = 40;
    start.munitions = 9;
    start.pistols = 5;
    start.grenades = 6;
    start.muskets = 7;
    start.cannons = 24;
    start.officers = 2;
    start.town = 31;
    ScriptLeg stop = start;
    stop.town = 84;
    stop.pesos = -3;
    first.legs = {start, stop};
    fleet.ships = {first, ScriptShipPlan{"Escort", 4, {start}}, ScriptShipPlan{"", 6, {}}};
    return fleet;
}

// Offsets into the sample file's bytes.
constexpr size_t kHeaderBlock = 4;
// Each block is a 4-byte length followed by its record, so the first ship's length word follows
// the header record, its leg count follows the ship record, and the first leg follows its own
// length word; these offsets hold only while the writer writes full-size records.
constexpr size_t kFirstShipLength = kHeaderBlock + kScriptHeaderSize;
constexpr size_t kFirstLegCount = kFirstShipLength + 4 + kScriptShipSize;
constexpr size_t kFirstLegLength = kFirstLegCount + 4;
constexpr size_t kFirstLeg = kFirstLegLength + 4;

TEST(ScriptFile, WriterRoundTrip) {
    const ScriptFleetFile fleet = SampleFleet();
    const std::vector<uint8_t> bytes = Script_BuildFleetFile(fleet);
    const auto read = Script_ParseFleetFile(bytes, "test");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, fleet);
    // Header byte 64 is the ship count (3 here) and byte 72 the nation (2); byte 94 of the first
    // leg is its town (31).
    EXPECT_EQ(bytes[kHeaderBlock + 64], 3);
    EXPECT_EQ(bytes[kHeaderBlock + 72], 2);
    EXPECT_EQ(bytes[kFirstLeg + 94], 31);
}

// Blocks shorter than their records: a 73-byte header, an 8-byte ship block holding only the name,
// and a zero-length leg. The parser takes what is there and leaves the rest zero, so the class
// reads 0 and the leg equals a default ScriptLeg.
TEST(ScriptFile, ShortBlocksLeaveTheRestZero) {
    Writer out;
    out.i32(73);
    std::vector<uint8_t> header(73, 0);
    header[64] = 1;
    header[72] = 3;
    out.bytes(header);
    out.i32(8);
    out.text(std::string_view("Brig\0\0\0\0", 8));
    out.i32(1);
    out.i32(0);
    const auto read = Script_ParseFleetFile(out.data(), "test");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->nation, 3);
    ASSERT_EQ(read->ships.size(), 1u);
    EXPECT_EQ(read->ships[0].name, "Brig");
    EXPECT_EQ(read->ships[0].shipClass, 0);
    ASSERT_EQ(read->ships[0].legs.size(), 1u);
    EXPECT_EQ(read->ships[0].legs[0], ScriptLeg{});
}

TEST(ScriptFile, EveryCutIsRefused) {
    const std::vector<uint8_t> bytes = Script_BuildFleetFile(SampleFleet());
    // Every prefix, from empty to one byte short, must be refused; none may yield a partial fleet.
    for (size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_FALSE(Script_ParseFleetFile(std::span(bytes).first(size), "test").has_value()) << size;
    }
}

TEST(ScriptFile, HostileFieldsAreRefused) {
    const auto set32 = [](size_t offset, int32_t value) {
        return [=](std::vector<uint8_t>& b) { Wire_StoreU32(&b[offset], static_cast<uint32_t>(value)); };
    };
    const auto set16 = [](size_t offset, int16_t value) {
        return [=](std::vector<uint8_t>& b) { Wire_StoreU16(&b[offset], static_cast<uint16_t>(value)); };
    };
    const auto set8 = [](size_t offset, uint8_t value) { return [=](std::vector<uint8_t>& b) { b[offset] = value; }; };
    const std::pair<const char*, std::function<void(std::vector<uint8_t>&)>> cases[] = {
        {"header longer than its record", set32(0, 109)},
        {"negative header length", set32(0, -1)},
        {"negative ship count", set16(kHeaderBlock + 64, -1)},
        {"ship count beyond the file", set16(kHeaderBlock + 64, 30000)},
        {"nation 8", set8(kHeaderBlock + 72, 8)},
        {"ship block longer than its record", set32(kFirstShipLength, 137)},
        {"negative leg count", set32(kFirstLegCount, -1)},
        {"leg count beyond the file", set32(kFirstLegCount, 0x7fffffff)},
        {"leg block longer than its record", set32(kFirstLegLength, 129)},
        {"leg town 85", set8(kFirstLeg + 94, 85)},
    };
    const std::vector<uint8_t> good = Script_BuildFleetFile(SampleFleet());
    // Each case patches a fresh copy of the good file, so only one field is wrong at a time and
    // the failure message names it.
    for (const auto& [name, change] : cases) {
        std::vector<uint8_t> bytes = good;
        change(bytes);
        EXPECT_FALSE(Script_ParseFleetFile(bytes, "test").has_value()) << name;
    }
}

TEST(ScriptFile, FleetNamesStayInTheirFolder) {
    // A bare name is joined onto Data/ScriptFleets; empty names, dot entries, either slash and a
    // drive prefix get no path at all.
    EXPECT_EQ(Script_FleetPath("a.bin"), "Data/ScriptFleets/a.bin");
    for (const char* name : {"", ".", "..", "../Snaps/Town/1650", "sub/a.bin", "a\\b", "C:a"}) {
        EXPECT_FALSE(Script_FleetPath(name).has_value()) << name;
    }
}

}  // namespace
