#pragma once
// The land battle's head counts in its state block: the landing party by weapon group with its
// named persons, loot and prisoners; the town's fighters by weapon; both sides by kind; and what
// is left of a town kind.
#include <cstdint>

struct LandUnit;

// The landing party (kinds 13..18 on the field): its weapon groups, named persons, the men with
// and without loot or a prisoner, and its size. Each led prisoner then marks its leader.
void Land_RecountLandingParty();
// The town's fighters by the weapon group of the landing arrays.
void Land_RecountTownFighters();
// The live town people of kinds 1..10 and landing men of kinds 13..17.
void Land_RecountByKind();
// The places of the landing party's gun that are manned (its men at the gun, not those sent out).
int32_t Land_MannedPlaces(const LandUnit* gun);
// The percent of the town kind 0..12 still alive, stored in the state block; 0 when none started.
int16_t Land_PercentRemaining(uint8_t kind);
