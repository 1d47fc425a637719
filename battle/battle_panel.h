#pragma once
// Pieces of the battle screen's right-hand panel rows and its message ticker (element 75): the
// condition bar and gun-deck icons of a ship row, and the ticker's scroll.
#include <cstdint>

#include "engine/platform/surface.h"

struct ShipObject;
struct SpriteBankEntry;
struct UiElement;

// Entry 25 of the screen's bank holds this many deck frames per ship class.
constexpr int32_t kDeckFramesPerClass = 24;
constexpr int32_t kDeckFrameNone = -1;

// The frame (within the ship's class block) that shows the deck's state, or kDeckFrameNone for a
// deck the row does not show (a rowing boat's, a sloop's middle decks).
int32_t Battle_DeckFrame(const ShipObject& ship, int32_t deck);
// The gun-deck icons of the ship, every frame drawn at (x, y): each frame carries its own offset.
void Battle_DrawDeckIcons(const SurfaceDesc& desc, const ClipRect* clip, const SpriteBankEntry* decks,
                          const ShipObject& ship, int32_t x, int32_t y);
// The 2-pixel band on rows bottom - 3 .. bottom - 2 from x0 to barEnd: colour 188 for the share of
// condition (0..255) out of 256, colour 58 for the rest.
void Battle_DrawConditionBar(const SurfaceDesc& desc, const ClipRect* clip, int32_t x0, int32_t barEnd, int32_t bottom,
                             uint8_t condition);
// Draw routine of element 75: the messages from the first, each moved left by the message speed x
// the steps per frame, up to the first that has not cleared the strip's right edge - 32; a first
// message that has left the strip is removed.
void Battle_DrawTicker(UiElement* element, const ClipRect* clip, const ClipRect* rect);

// Rebuilds the "RightHandInfo" panel's rows: a row per ship of the player's fleet, the landing
// party and its officers. Code that changes what it shows sets FLAG_REBUILD_BATTLE_PANEL instead.
void Battle_BuildRightHandInfo();
