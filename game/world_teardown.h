#pragma once
// The one tear-down of the running world that a new game and a load share: the current screen
// leaves, the objects and their pools go, and every module forgets what it held of them (objects,
// sprite banks, windows), so that nothing of the old world is read after it.

// Leaves the current screen (its exit routine, when one is set) and clears the world: the dock's
// pool, every object, the overlays, treasures, letters of marque, the ticker, the keyed records,
// the screen's number and mode, then each module's state that named the world.
void World_TearDown();
