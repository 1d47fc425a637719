#pragma once
// Which look a land unit shows for its kind, weapon and action, and starting it at the unit's
// facing sector; the looks of projectiles, blasts, kegs and the guns' overlays. The unit's draw
// routine and the restart of its look after a saved game are Unit_Draw and Unit_RestoreAnimation
// (ships/land_objects.h).
#include <cstdint>

#include "runtime/land_records.h"

struct AnimBank;

enum class UnitLookRole : uint8_t {
    Still,      // standing, by weapon; a kind without a standing look shows its walk
    Walk,       // walking, by weapon; variant 1 is a person's walk (the governor walk of kinds 2, 3)
    Attack,     // the attack look of the weapon; variant 0..2 picks among three fight looks
    Death,      // variant 1 for a cutlass wound
    Surrender,  // the surrender walk
    PickUpKeg,
    PutDownKeg,
};

// The gun look's firing frame: a gun's attack look starts and holds there.
constexpr int32_t kGunFiringFrame = 10;

// The bank of the kind's look; null when the kind has none or the battle screen's banks are not
// loaded. A keg (kind 20 with powder) stands and walks in the town scene's powder-barrel bank.
AnimBank* Unit_LookBank(uint8_t kind, UnitLookRole role, uint8_t weapon, uint8_t variant);
// Starts the look at the unit's facing sector unless it already shows it; true when it started.
// Attack and death looks start at their first frame (a gun's attack at its firing frame); a held
// look, and every look of a gun or a keg, stays on that frame. A still, walk, attack or surrender
// look that stopped starts again; a death or keg look plays once.
bool Unit_ShowLook(LandUnit* unit, UnitLookRole role, uint8_t weapon, uint8_t variant, bool hold);
// Restarts the look it shows at the unit's facing sector, on the same frame, held when it was.
void Unit_RefreshFacing(LandUnit* unit);

// The projectile bank ("Grenade"): animation 11 a grenade, 7 a mortar bomb, 2 an arrow or shell.
AnimBank* Land_ProjectileBank();
AnimBank* Land_SmallBlastBank();  // grenades and shells
AnimBank* Land_BigBlastBank();    // kegs and powder
AnimBank* Land_CannonSmokeBank();
AnimBank* Land_FuseBank();
