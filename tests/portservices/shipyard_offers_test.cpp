// The ships a town's yard offers during a visit, made from its stock words.
#include <gtest/gtest.h>

#include <vector>

#include "ships/shipyard_stock.h"
#include "tests/portservices/shipyard_fixture.h"

namespace {
using Stock = std::array<uint16_t, kYardStockRows>;

// Lists the offers' ship classes in the order Yard_FillShipsForSale stored them.
std::vector<int> OfferedClasses() {
    std::vector<int> classes;
    for (const YardOffer& offer : gYardOffers) classes.push_back(offer.Object()->shipClass);
    return classes;
}

// Walks at most gCarriedCount nodes of the carried list and stops early at a null link.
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
    // The expected order is sloops, then the larger classes, then rowing boats last.
    EXPECT_EQ(OfferedClasses(), (std::vector<int>{5, 5, 4, 2, 6, 6, 6}));
    for (const YardOffer& offer : gYardOffers) {
        const bool boat = offer.Object()->shipClass == CLASS_ROWING_BOAT;
        // A rowing boat offer has an object but no ship; every other offer's ship is its object.
        EXPECT_EQ(offer.Ship(), boat ? nullptr : offer.Object());
        EXPECT_EQ(offer.price, Yard_ShipPrice(offer.Object()));
        EXPECT_EQ(offer.Object()->header.side, kSidePlayer);
        // Each offer must carry both bits 0x401, the screen mask 6 and the player's side, and must
        // sit in the carried list.
        EXPECT_EQ(offer.Object()->header.flags & 0x401u, 0x401u);
        EXPECT_EQ(offer.Object()->header.screenMask, 6u);
        EXPECT_TRUE(Carried(&offer.Object()->header));
    }
    // The fourth offer, class 2, is made with the yard's town as both home and destination, its
    // rigging as new and no muskets.
    const ShipObject* fluyte = gYardOffers[3].Object();
    EXPECT_EQ(fluyte->homeTown, kTown);
    EXPECT_EQ(fluyte->destinationTown, kTown);
    EXPECT_EQ(fluyte->riggingCondition, 255);
    EXPECT_EQ(fluyte->muskets, 0);
}

// A saved game's stock words are taken no further than the largest a draw of their row can give.
TEST_F(ShipyardTest, SavedStockWordsMakeNoMoreShipsThanTheTableAllows) {
    // Stock words as large as 60000 and 65535 still give a bounded list of ships rather than one
    // ship per unit.
    gTowns[kTown].shipyardStock = Stock{60000, 9, 500, 0, 0, 0, 0, 65535, 0, 0, 0, 0, 0};
    Yard_FillShipsForSale();
    EXPECT_EQ(OfferedClasses(), (std::vector<int>{5, 5, 5, 5, 5, 5, 0, 6, 6, 6, 6, 6, 6, 6, 6}));
}

// A restore in port finds the offers among the carried ships; leaving the port destroys them.
TEST_F(ShipyardTest, OffersAreTakenBackAfterARestoreAndFreedOnLeaving) {
    ShipObject* flagship = Sound(CLASS_BRIG);
    // The flagship is carried too, so the rebuild below must tell the fleet's own ship apart from
    // the offers.
    Obj_MoveToCarriedList(&flagship->header);
    gPlayerFlagship = &flagship->header;
    gTowns[kTown].shipyardStock = Stock{1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0};
    Yard_FillShipsForSale();
    const std::vector<int> offered = OfferedClasses();
    ASSERT_EQ(offered.size(), 3u);
    // Clearing the list leaves the offer ships carried, as after a restore. Yard_TakeBackOffers
    // must then find the same three ships in the same order.
    gYardOffers.clear();
    Yard_TakeBackOffers();
    EXPECT_EQ(OfferedClasses(), offered) << "the fleet's own carried flagship is no offer";
    // Destroying an offer ship outside the yard removes it from gYardOffers.
    Obj_Destroy(&gYardOffers.front().Object()->header);
    EXPECT_EQ(gYardOffers.size(), 2u) << "a ship destroyed elsewhere leaves the list";
    const int32_t carried = gCarriedCount;
    // Freeing the offers destroys the two left, so the carried count drops by exactly 2.
    Yard_FreeOffers();
    EXPECT_TRUE(gYardOffers.empty());
    EXPECT_EQ(gCarriedCount, carried - 2);
    gPlayerFlagship = nullptr;
}

TEST_F(ShipyardTest, OnlyARealTownHasShipsForSale) {
    // Place 82, the beach 90 and -1 for no town all leave the offer list empty.
    for (int16_t place : {int16_t{82}, kBeach, int16_t{-1}}) {
        gCampaign.currentTown = place;
        Yard_FillShipsForSale();
        EXPECT_TRUE(gYardOffers.empty()) << place;
    }
}
}  // namespace
