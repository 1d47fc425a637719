#pragma once
// A land unit's life each frame: what it sees, its courage and stance, weapon, stamina, speed and
// hit points, the choice of its action, and its death.
#include <cstdint>

#include "runtime/land_records.h"

// Points the creators' first scans and looks at the land battle's routines.
void Unit_InstallSenses();
// True when an enemy is in sight.
bool Unit_ScanThreats(LandUnit* unit);
void Unit_ScanFriends(LandUnit* unit);
void Unit_UpdateCourage(LandUnit* unit);
// True while the death look plays; false once the unit is destroyed.
bool Unit_DeathTick(LandUnit* unit);
// The weapon the unit uses now: its main or close weapon by the engage distance, or the cutlass
// under its orders.
uint8_t Unit_CurrentWeapon(const LandUnit* unit);

// The engagement range and accuracy of the weapon the unit uses now, set from its stance.
void Unit_ChooseWeapon(LandUnit* unit);
// Whether a pirate out of doors holds its position this scan (the town's people never do).
void Unit_UpdateStand(LandUnit* unit);
// Stamina spent or won by the action, weapon and ground; the wounds of a rested unit heal.
void Unit_UpdateStamina(LandUnit* unit);
// The header speed from the base speed, action, stance, ground, stamina and the feelers ahead.
void Unit_UpdateSpeed(LandUnit* unit);
// Idle, walk, run or attack for this frame.
void Unit_ChooseAction(LandUnit* unit);

// The battle's dead as the land report tells them, kept by the land units as they die.
struct LandDeathCounts {
    int32_t soldiers = 0;   // soldiers, town officers and natives
    int32_t civilians = 0;  // the governor and the townspeople
    int32_t playerMen = 0;  // the player's men; a gun counts its four
};
extern LandDeathCounts gLandDeathCounts;
