#pragma once
// The shipyard's numbers at the current place: ship prices and sale values, the arms prices, the
// repair estimates, and the ships the yard offers during a port visit. The port screen, the
// share-out and the prize court use them as well as the shipyard's own panels, so they are
// declared here below the screens; the shipyard's module in portservices/ defines them.
//
// Money follows one rule: a percentage p of an amount is amount x 0.01f x p, worked in double
// and never rounded, so a product that would be whole lies just below it (a cannon of 500 at
// 100 % is worth 499.99998 and is shown as 499).
#include <array>
#include <cstdint>
#include <vector>

#include "runtime/hundredth.h"
#include "runtime/object_ref.h"

struct ShipObject;

constexpr int kArmsKinds = 5;  // cannon, musket, pistol, grenade, ton of munitions
// Days a stored estimate can hold.
constexpr int32_t kMostRepairDays = 255;
// The cost of a beach repair of the rigging that needs no day: put right at once.
constexpr double kRepairAtOnce = -1.0;

// A percentage of an amount, as the yard reckons it.
inline double Yard_Percent(double amount, int32_t percent) { return amount * kHundredth * percent; }

struct RepairEstimate {
    double cost = 0;
    uint8_t days = 0;
};
struct RepairCosts {
    RepairEstimate rigging;
    RepairEstimate hull;
};

// A ship the yard offers: the ship, and the same ship again (none for a rowing boat). Both resolve
// to null once the ship is gone.
struct YardOffer {
    ObjRef object;
    ObjRef ship;
    double price = 0;

    ShipObject* Object() const;
    ShipObject* Ship() const;
};
extern std::vector<YardOffer> gYardOffers;
extern uint32_t gYardOfferSel;

// Filled by Yard_ArmsPrices: whole-number prices the yard buys and sells arms at.
extern std::array<float, kArmsKinds> gArmsBuyPrices;
extern std::array<float, kArmsKinds> gArmsSellPrices;

// The percentage of a row of the attitude price tables at the current place's attitude level;
// 0 where the place has no town record (a beach).
int32_t Yard_PlacePercent(int row);
double Yard_ShipPrice(const ShipObject* ship);
double Yard_ShipSaleValue(const ShipObject* ship);
void Yard_ArmsPrices();
RepairEstimate Yard_RiggingEstimate(const ShipObject* ship);
RepairEstimate Yard_CareenEstimate(const ShipObject* ship);
RepairCosts Yard_ComputeRepairCosts(const ShipObject* ship);
// Creates the ships the current town's yard offers (a real town only) into gYardOffers.
void Yard_FillShipsForSale();
// A restored port takes back the loaded offers: the player's carried ships outside his fleet.
void Yard_TakeBackOffers();
// Destroys the ships offered and empties the list.
void Yard_FreeOffers();
