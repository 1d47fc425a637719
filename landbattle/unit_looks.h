#pragma once
// Which look a land unit shows for its kind, weapon and action, and starting it at the unit's
// facing sector; the looks of projectiles, blasts, kegs and the guns' overlays.
#include <cstdint>

#include "runtime/land_records.h"

struct AnimBank;

enum class UnitLookRole : uint8_t {
    Still,      // standing, by weapon
    Walk,       // walking, by weapon
    Attack,     // the attack look of the weapon; variant 0..2 picks among three fight looks
    Death,      // variant 1 for a cutlass wound
    Surrender,  // the surrender walk
    PickUpKeg,
    PutDownKeg,
};

// The bank of the kind's look; null when the kind has none.
AnimBank* Unit_LookBank(uint8_t kind, UnitLookRole role, uint8_t weapon, uint8_t variant);
// Starts the look at the unit's facing sector unless it already plays; true when it changed.
// A held look stays on its first frame.
bool Unit_ShowLook(LandUnit* unit, UnitLookRole role, uint8_t weapon, uint8_t variant, bool hold);
// Restarts the playing look at the unit's facing sector.
void Unit_RefreshFacing(LandUnit* unit);

// The projectile bank ("Grenade"): animation 11 a grenade, 7 a mortar bomb, 2 an arrow or shell.
AnimBank* Land_ProjectileBank();
AnimBank* Land_SmallBlastBank();  // grenades and shells
AnimBank* Land_BigBlastBank();    // kegs and powder
AnimBank* Land_CannonSmokeBank();
AnimBank* Land_FuseBank();
