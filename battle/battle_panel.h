#pragma once
// Pieces of the battle screen's right-hand panel rows and its message ticker (element 75): the
// condition bar and gun-deck icons of a ship row, and the ticker's scroll.
#include <cstdint>

#include "engine/platform/surface.h"
#include "engine/ui/ui_element.h"

struct ShipObject;
struct SpriteBankEntry;
struct UiElement;
struct WorldObject;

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

// The loaded entry of the screen's bank "gfx/bs/bs.spb"; null while the screen has no such entry.
const SpriteBankEntry* Battle_ScreenBankEntry(uint16_t index);

// Ids of the panel's elements.
enum : int32_t {
    PANEL_SHIP = 0,
    PANEL_FIRST_LANDING_ROW = 1,
    PANEL_FIRST_GROUP_ICON = 20,
    PANEL_OFFICER_COUNT = 40,
    PANEL_PLUNDER = 60,
};
constexpr int32_t kPanelLandingRows = 10;
constexpr int32_t kPanelGroupIcons = 12;

// Rebuilds the "RightHandInfo" panel's rows: a row per ship of the player's fleet, the landing
// party and its officers. Code that changes what it shows sets FLAG_REBUILD_BATTLE_PANEL instead.
void Battle_BuildRightHandInfo();
// The ship or person a panel element shows: its value word indexes the objects of the last
// rebuild. Null for other elements and for an object destroyed since.
WorldObject* Battle_PanelObject(const UiElement* element);

// The panel's draw routines (custom draw: element, clip rectangle, element rectangle).
void Battle_DrawShipRow(UiElement* element, const ClipRect* clip, const ClipRect* rect);
void Battle_DrawShipStats(UiElement* element, const ClipRect* clip, const ClipRect* rect);
// Row kinds 0..7, 11 and 12: the label and value of the landing party's tally.
void Battle_DrawLandingRow(const ClipRect* clip, const ClipRect* rect, int32_t rowKind);
// The entry routine of each landing row, in the order of the ids 1..10.
UiDrawFn Battle_LandingRowRoutine(int32_t row);
// Group 0..11: its icon and number.
void Battle_DrawGroupIcon(const ClipRect* clip, const ClipRect* rect, int32_t group);
UiDrawFn Battle_GroupIconRoutine(int32_t group);
void Battle_DrawPlunder(UiElement* element, const ClipRect* clip, const ClipRect* rect);
void Battle_DrawOfficerName(UiElement* element, const ClipRect* clip, const ClipRect* rect);
void Battle_DrawOfficerCount(UiElement* element, const ClipRect* clip, const ClipRect* rect);

// What a ship row draws on the locked surface before its name: the order icon (frame orderIcon of
// the icons, none beyond their count), the condition bar from frame 0's width + 2 to 11 px before
// the right edge, and the speed gauge under it.
void Battle_DrawShipRowBar(const SurfaceDesc& desc, const ClipRect* clip, const ClipRect& rect, const ShipObject& ship,
                           const SpriteBankEntry* icons);
// What it draws after the name: the frame around the order icon while the view follows the ship,
// then the gun-deck icons at (right - 10, top).
void Battle_DrawShipRowMarks(const SurfaceDesc& desc, const ClipRect* clip, const ClipRect& rect,
                             const ShipObject& ship, const SpriteBankEntry* icons, const SpriteBankEntry* decks);
