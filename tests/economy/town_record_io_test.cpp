#include "economy/town_record_io.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/wire.h"

namespace {

TEST(TownRecordIo, LayoutCoversTheRecordInOrder) {
    uint32_t next = 0;
    for (const TownField& field : Town_RecordLayout()) {
        EXPECT_EQ(field.offset, next) << field.name;
        next = field.offset + field.width;
    }
    EXPECT_EQ(next, kTownRecordSize);
}

TownRecord MarkedTown() {
    TownRecord town{};
    town.x = 0x01020304;
    town.beachY = -2;
    town.reserved16 = 0xAB;
    town.dockNode = 77;
    town.portPicture = 9;
    town.promiseFlag = 1;
    town.discount = 25.0f;
    town.townNumber = 84;
    town.flags = 0x05;
    town.nation = 6;
    town.alertLevel = 2;
    town.nextUpdate = {1650, 3, 4, 5, 6, 7, 8};
    town.intel = {-2, 13, 1, 2, 0, 7, 3, "Don Diego"};
    town.missionLists = {-1, 5, 300};
    town.goodsOrder[0] = 12;
    town.factor[0] = 1.5f;
    town.price[13] = 0.25f;
    town.stock[13] = -7.0f;
    town.wealth = 12345.0f;
    town.marketCash = 9258;
    town.size = 1000;
    town.huntersAtSea = 1;
    town.patrolThreshold = 401;
    town.attitudeBase = -3;
    town.attitudeAdjust = 2;
    town.people.resize(3);
    town.menForHire = {1, 2, 3};
    town.startOfYearCounts = {4, 5, 6, 3};
    town.blocked = 1;
    town.shipyardStock[12] = 0xBEEF;
    town.reserved370[159] = 0x5A;
    town.buildingsDestroyed = 1;
    town.civiliansKilled = 1;
    return town;
}

TEST(TownRecordIo, FieldsLandAtTheirOffsets) {
    Writer writer;
    Town_Encode(MarkedTown(), writer);
    const auto& b = writer.data();
    ASSERT_EQ(b.size(), kTownRecordSize);
    EXPECT_EQ(Wire_LoadU32(&b[0]), 0x01020304u);
    EXPECT_EQ(Wire_LoadU32(&b[12]), 0xFFFFFFFEu);
    EXPECT_EQ(b[16], 0xAB);
    EXPECT_EQ(b[17] | b[18] | b[19], 0);
    EXPECT_EQ(Wire_LoadU32(&b[20]), 77u);
    EXPECT_EQ(b[24], 9);
    EXPECT_EQ(Wire_LoadU32(&b[28]), 1u);
    EXPECT_EQ(Wire_LoadU32(&b[32]), 0x41C80000u);  // 25.0f
    EXPECT_EQ(b[36], 84);
    EXPECT_EQ(b[37], 5);
    EXPECT_EQ(b[38], 6);
    EXPECT_EQ(b[39], 2);
    EXPECT_EQ(Wire_LoadU16(&b[40]), 1650);
    EXPECT_EQ(b[42], 3);
    EXPECT_EQ(b[43], 4);
    EXPECT_EQ(b[56], 0xFE);
    EXPECT_EQ(b[57], 13);
    EXPECT_EQ(b[61], 7);
    EXPECT_EQ(b[62], 3);
    EXPECT_EQ(std::memcmp(&b[63], "Don Diego", 10), 0);
    EXPECT_EQ(Wire_LoadU16(&b[96]), 0xFFFF);
    EXPECT_EQ(Wire_LoadU16(&b[100]), 300);
    EXPECT_EQ(b[102], 12);
    EXPECT_EQ(Wire_LoadU32(&b[116]), 0x3FC00000u);       // 1.5f
    EXPECT_EQ(Wire_LoadU32(&b[172 + 52]), 0x3E800000u);  // 0.25f
    EXPECT_EQ(Wire_LoadU32(&b[228 + 52]), 0xC0E00000u);  // -7.0f
    EXPECT_EQ(Wire_LoadU32(&b[292]), 9258u);
    EXPECT_EQ(Wire_LoadU16(&b[296]), 1000);
    EXPECT_EQ(Wire_LoadU16(&b[306]), 1);
    EXPECT_EQ(Wire_LoadU16(&b[310]), 401);
    EXPECT_EQ(b[312], 0xFD);
    EXPECT_EQ(b[313], 2);
    EXPECT_EQ(Wire_LoadU32(&b[316]), 0u);  // the people pointer
    EXPECT_EQ(Wire_LoadU16(&b[320]), 3);
    EXPECT_EQ(Wire_LoadU16(&b[326]), 3);
    EXPECT_EQ(Wire_LoadU16(&b[334]), 3);
    EXPECT_EQ(Wire_LoadU32(&b[340]), 1u);
    EXPECT_EQ(Wire_LoadU16(&b[368]), 0xBEEF);
    EXPECT_EQ(b[529], 0x5A);
    EXPECT_EQ(b[530], 1);
    EXPECT_EQ(b[531], 1);
}

TEST(TownRecordIo, RoundTripKeepsTheBytesAndAShortRecordIsRefused) {
    Writer first;
    Town_Encode(MarkedTown(), first);
    TownRecord decoded{};
    Reader reader(first.data());
    ASSERT_TRUE(Town_Decode(reader, decoded));
    EXPECT_EQ(decoded.people.size(), 3u);
    Writer second;
    Town_Encode(decoded, second);
    EXPECT_EQ(first.data(), second.data());

    TownRecord untouched{};
    untouched.size = 42;
    Reader shortReader(std::span(first.data()).first(kTownRecordSize - 1));
    EXPECT_FALSE(Town_Decode(shortReader, untouched));
    EXPECT_EQ(untouched.size, 42);
    EXPECT_FALSE(shortReader.ok());
}

}  // namespace
