#pragma once
// The land battle's head counts: the landing party by weapon group, the town's fighters by
// weapon, both sides by kind, and what is left of a town kind.
#include <cstdint>

void Land_RecountLandingParty();
void Land_RecountTownFighters();
void Land_RecountByKind();
// The percent of the town kind 0..12 still alive, stored in the state block; 0 when none started.
int16_t Land_PercentRemaining(uint8_t kind);
