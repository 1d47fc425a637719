#pragma once
// The port screen.
#include <cstdint>

void Port_ScreenInit();

// Which rumour the town information shows; -1 until one is chosen.
extern int32_t gPortRumourSelector;

struct UiWindow;
struct SpriteBank;
// The port screen's sprite bank ("gfx/fp/fp.spb") and the officers' portraits, while it runs.
extern SpriteBank* gPortBank;
extern SpriteBank* gOfficerPortraits;
// The port screen's main window; null until the port screen builds it.
extern UiWindow* gPortWindow;
// Rebuilds the town information text laid out in the given box.
void Port_BuildInfoText(int32_t left, int32_t top, int32_t right, int32_t bottom);
