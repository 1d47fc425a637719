#pragma once
// A seeded random-input run of the real main loop on the demo folder: clicks (mostly on the open
// windows' elements), drags, keys and typed text, a save read back every few hundred frames,
// switches to the screens a campaign reaches and new games over the running one, and scenarios
// that lay the world out for the battle (a merchant fleet waiting in harbour beside it), the
// victory screen, the land battle and the port and guide the clicks that reach them, with the
// world's invariants checked as it goes.
#include <cstdint>
#include <string>

struct RandomRunReport {
    std::string failure;  // empty while every check held, else "seed S, frame F: what broke"
    int64_t frames = 0;
    uint32_t screensSeen = 0;  // SCREEN_* bits
    int32_t savesReadBack = 0;
    int64_t landBattleFrames = 0;  // frames of the battle screen with a party ashore
};

// Plays `frames` frames from the start-up with the seed, stopping at the first broken check.
RandomRunReport RandomRun_Play(uint32_t seed, int64_t frames);

// The checks on the running game (taken under gUiLock): the first broken invariant, or empty.
// Window ring and the windows that name it, object rings, type chains and counts, every behaviour
// tree can be saved (the save's own check), ship loads and fleet rings, and ships' people counts
// against their people chains.
std::string RandomRun_CheckWorld();
