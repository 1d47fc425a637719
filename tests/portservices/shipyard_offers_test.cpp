// The ships a town's yard offers during a visit, made from its stock words.
#include <gtest/gtest.h>

#include <vector>

#include "ships/shipyard_stock.h"
#include "tests/portservices/shipyard_fixture.h"

namespace {
using Stock = std::array<uint16_t, kYardStockRows>;

std::vector<int> OfferedClasses() {
    std::vector<int> classes;
    for (const YardOffer& offer : gYardOffers) classes.push_back(offer.object->shipClass);
    return classes;
}

bool Carried(const WorldObject* object) {
    const WorldObject* o = gCarriedObjects;
    for (int32_t i = 0; o && i < gCarriedCount; ++i, o = o->next) {
        if (o == object) return true;
    }
    return false;
}

TEST_F(ShipyardTest, TheYardOffersSloopsFirstThenLargerShipsThenBoats) {
    gTowns[kTown].shipyardStock = Stock{2, 3, 0, 0, 1, 0, 1, 2, 5, 5, 5, 5, 1};
    Yard_FillShipsForSale();
    EXPECT_EQ(OfferedClasses(), (std::vector<int>{5, 5, 4, 2, 6, 6, 6}));
    for (const YardOffer& offer : gYardOffers) {
        const bool boat = offer.object->shipClass == CLASS_ROWING_BOAT;
        EXPECT_EQ(offer.ship, boat ? nullptr : offer.object);
        EXPECT_EQ(offer.price, Yard_ShipPrice(offer.object));
        EXPECT_EQ(offer.object->header.side, kSidePlayer);
        EXPECT_EQ(offer.object->header.flags & 0x401u, 0x401u);
        EXPECT_EQ(offer.object->header.screenMask, 6u);
        EXPECT_TRUE(Carried(&offer.object->header));
    }
    const ShipObject* fluyte = gYardOffers[3].object;
    EXPECT_EQ(fluyte->homeTown, kTown);
    EXPECT_EQ(fluyte->destinationTown, kTown);
    EXPECT_EQ(fluyte->riggingCondition, 255);
    EXPECT_EQ(fluyte->muskets, 0);
}

// A saved game's stock words are taken no further than the largest a draw of their row can give.
TEST_F(ShipyardTest, SavedStockWordsMakeNoMoreShipsThanTheTableAllows) {
    gTowns[kTown].shipyardStock = Stock{60000, 9, 500, 0, 0, 0, 0, 65535, 0, 0, 0, 0, 0};
    Yard_FillShipsForSale();
    EXPECT_EQ(OfferedClasses(), (std::vector<int>{5, 5, 5, 5, 5, 5, 0, 6, 6, 6, 6, 6, 6, 6, 6}));
}

TEST_F(ShipyardTest, OnlyARealTownHasShipsForSale) {
    for (int16_t place : {int16_t{82}, kBeach, int16_t{-1}}) {
        gCampaign.currentTown = place;
        Yard_FillShipsForSale();
        EXPECT_TRUE(gYardOffers.empty()) << place;
    }
}
}  // namespace
