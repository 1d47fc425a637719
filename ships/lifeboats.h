#pragma once
// Lifeboats on the battle screen: men who left a sinking or abandoned ship, and money thrown
// overboard, drifting in small boats that row to the nearest ship able to take them. Men die one
// by one while they wait; a ship of their side takes them as crew, any other as captives; money
// becomes the ship's picked-up loot. The post-battle screens count what is still afloat.
#include <cstdint>

#include "runtime/object_ref.h"
#include "runtime/record_layout.h"
#include "runtime/world_object.h"

struct ShipObject;

// Type flags in the header's flags word.
constexpr uint32_t LIFEBOAT_MONEY = 0x1;
constexpr uint32_t LIFEBOAT_ROWING = 0x2;

struct Lifeboat {
    WorldObject header;
    ObjRef motherShip;  // never a destination; forgotten once destroyed
    int32_t variant;    // a money boat's picture, 0..4
    int32_t troops;
    int32_t sailors;
    int32_t gunners;
    int32_t pesos;
    float jewels;  // tons
};
static_assert(sizeof(Lifeboat) <= Obj_NativeSize(188));

inline Lifeboat* Lifeboat_From(WorldObject* object) { return reinterpret_cast<Lifeboat*>(object); }

// The saved fields after the header, 160..188.
extern const RecordLayout kLifeboatTailLayout;

// Launches a boat beside the ship: one with men when any are given, else a money boat. Null when
// no object could be made; its load is then lost.
Lifeboat* Ship_LaunchLifeboat(ShipObject* ship, int32_t troops, int32_t sailors, int32_t gunners, int32_t pesos,
                              float jewels);

// Starts the boat's animation from the battle effect bank: gold, the player's men or others.
void Ship_PickLifeboatFrame(Lifeboat* boat);
bool Ship_LifeboatTick(WorldObject* object);
bool Ship_LifeboatCrewTick(WorldObject* object);
void Ship_DrawLifeboat(WorldObject* object, int32_t screenX, int32_t screenY);
int Ship_GoldBoatSeekShip(WorldObject* object);
int Ship_LifeboatSeekShip(WorldObject* object);
int Ship_LifeboatRowToShip(WorldObject* object);
int Ship_GoldBoatRowToShip(WorldObject* object);

// Totals over every boat afloat.
int32_t Ship_SumLifeboatPesos();
float Ship_SumLifeboatJewels();
int32_t Ship_SumLifeboatMen();
int32_t Ship_SumPlayerLifeboatMen();
int32_t Ship_SumLifeboatSailors();
int32_t Ship_SumLifeboatTroops();
int32_t Ship_SumLifeboatGunners();

// The men of the player's side still in the boats, by kind.
struct LifeboatCrew {
    int32_t sailors = 0;
    int32_t troops = 0;
    int32_t gunners = 0;
};
LifeboatCrew Ship_SumPlayerLifeboatCrew();
