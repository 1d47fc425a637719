#pragma once
// The town's buildings in the land battle: damage from shot, blasts and fire, the fire points on
// their sprites, the share of the town's destruction each one carries when it falls, and the loot
// they hold.
#include <cstdint>

struct Building;
struct WorldObject;

// The destruction weighed so far: the morale reads it; each layout load clears it.
struct TownDestruction {
    int16_t total = 0;
};
extern TownDestruction gTownDestruction;

// Hotspot codes on a building's sprite where a fire can burn.
constexpr int32_t kFireHotspotCodes[] = {101, 201, 301, 401};
bool Bldg_IsFireHotspot(int32_t code);
// The weapon value the buildings raise the alarm with when they start to burn.
constexpr uint8_t kFireAlarmWeapon = 33;
// The last burning stage of a fire point; a point past it has burnt out.
constexpr int16_t kBurntOut = 18;

// Alarms the town at the building's alarm point (0, 0 without a door), the building as the source.
void Bldg_RaiseAlarm(Building* building, uint8_t weapon);
// The first time the building burns: the alarm with the fire's weapon value, given once.
void Bldg_RaiseFireAlarm(Building* building);

// Applies a hit. The first hit on a standing building only sets it burning (damage 1, fire points
// built, the alarm raised); later hits push its fire on, or, without fire points, its damage.
void Bldg_Damage(Building* building, int16_t damage);
// The damage one stage of one fire point stands for: the point's share of the strength, in
// eighteenths. Only for a building with fire points.
float Bldg_FireStageShare(const Building* building);
// Builds the fire points from the hotspots of the building's current frame and lights the one
// nearest its last blast. Without hotspots the building has none (count 0, fire byte 255).
void Bldg_BuildFirePoints(Building* building);
// A falling building gives up its loot and adds its type's weight times the share of one building
// (trunc(100 / destructible count), 0 without any) to the town's destruction; the share.
int32_t Bldg_AddDestructionWeight(Building* building);
// The destruction weighed anew from the buildings that have begun to fall since the town was
// loaded, for a scene restored from a saved game, which does not carry the total.
void Bldg_RecountDestruction();
// The positive money loot, and the positive jewel loot, of every building of the scene.
int32_t Bldg_TotalMoneyLoot();
int32_t Bldg_TotalJewelLoot();
// Whether the building is the town's key building, whose fall or capture may make the town
// surrender (the layout's last standing building with the key role).
bool Bldg_IsKeyBuilding(const Building* building);
// Whether the building is the town's key building and the pirates inside, with no town person,
// are enough to take it.
bool Bldg_KeyBuildingTaken(const Building* building);
// The nearest building of the type to the object, not destroyed and within maxDistance
// (approximate distance); null when none.
Building* Bldg_FindNearestOfType(const WorldObject* from, uint32_t type, int32_t maxDistance);
