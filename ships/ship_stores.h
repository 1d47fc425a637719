#pragma once
// Guns, men, small arms, munitions and cargo going aboard or ashore. Every operation keeps the
// ship's load up to date; guns, gunners and sailors are spread over the usable decks and masts.
#include <cstdint>

struct ShipObject;
struct GunDeck;

// The Add operations return the new total, the Remove operations what is left.
int32_t Ship_AddGuns(ShipObject* ship, int32_t n);
int32_t Ship_RemoveGuns(ShipObject* ship, int32_t n);
int32_t Ship_RespreadGuns(ShipObject* ship);
int32_t Ship_AddGunners(ShipObject* ship, int32_t n);
int32_t Ship_RemoveGunners(ShipObject* ship, int32_t n);
int32_t Ship_RespreadGunners(ShipObject* ship);
int32_t Ship_AddSailors(ShipObject* ship, int32_t n);
int32_t Ship_RemoveSailors(ShipObject* ship, int32_t n);
int32_t Ship_RespreadSailors(ShipObject* ship);
int32_t Ship_AddTroops(ShipObject* ship, int32_t n);
int32_t Ship_RemoveTroops(ShipObject* ship, int32_t n);
int32_t Ship_AddMuskets(ShipObject* ship, int32_t n);
int32_t Ship_RemoveMuskets(ShipObject* ship, int32_t n);
int32_t Ship_AddPistols(ShipObject* ship, int32_t n);
int32_t Ship_RemovePistols(ShipObject* ship, int32_t n);
int32_t Ship_AddGrenades(ShipObject* ship, int32_t n);
int32_t Ship_RemoveGrenades(ShipObject* ship, int32_t n);
void Ship_AddMunitions(ShipObject* ship, int32_t n);
int32_t Ship_RemoveMunitions(ShipObject* ship, int32_t n);
// Tons of a good (0..13); jewels (12) weigh nothing. An unknown good changes nothing and gives 0.
float Ship_AddCargo(ShipObject* ship, uint32_t good, float tons);
float Ship_RemoveCargo(ShipObject* ship, uint32_t good, float tons);
void Ship_RecomputeLoad(ShipObject* ship);
// The most load (1/2048 ton) the ship carries: a rowing boat's rescue limit, else its class's hold.
int64_t Ship_LoadCapacity(const ShipObject* ship);

// A deck's gunners per gun and fire power from its guns and gunners.
void Ship_RecomputeDeck(GunDeck& deck);
// The highest sail setting (0..3) the ship's sailors allow.
uint8_t Ship_SailLimitFor(const ShipObject* ship);
