#pragma once
// The demo attack paths, written with the ships' own writer: a default broadside run and runs for
// a ship that starts astern of, ahead of or abeam of its target.
#include "ships/attack_paths.h"

AttackPathSet DemoCombat_AttackPaths();
// Writes "data/normal.path"; false when it cannot be written.
bool DemoCombat_WriteAttackPaths();
