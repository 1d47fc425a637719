#pragma once
// The port picture: the town's picture (the beach's at a beach) behind the service panels and in
// the "PortPicture" panel, whose scrolling text area shows the information text.
#include <cstdint>
#include <span>

#include "engine/platform/surface.h"

struct SpriteBank;
struct UiElement;
struct UiEvent;

constexpr uint16_t kBeachPictureEntry = 39;
constexpr int32_t kPortPictureWidth = 611;
constexpr int32_t kPortPictureHeight = 600;
constexpr int32_t kPortPanelPictureCount = 5;
constexpr int32_t kPortInfoElement = 100;

// The port screen's banks: "gfx/fp/fp.spb" and "gfx/fp/pics.spb".
extern SpriteBank* gPortBank;
extern SpriteBank* gPortPictures;
// The composed backdrops of "BuyShip", "RepairShip", "Recruit", "Plunder" and "Trade", in order.
extern SpriteBank gPortPanelPictures;

// The display's shade table (empty without one).
std::span<const uint8_t> Port_ShadeTable();
// The entry of gPortPictures that pictures the current place.
uint16_t Port_TownPictureEntry();
// That entry's surface, loaded on demand; null when the bank or the entry is missing.
Surface* Port_TownPicture();

// Once an arrival: the five panel backdrops from the town picture, the picture panel's own
// surface, and the shade behind the text area. A picture smaller than the panels is clipped.
void Port_ComposePicture(Surface* townPicture);
// Rebuilds "PortPicture"'s text area as a one-row list showing the information surface; the
// surface given gets colour key 255.
void Port_DrawInfoText(Surface* surface);
// After the display lost its surfaces: the text, the picture panel and the panels' colour keys.
void Port_RestorePictures(Surface* townPicture);
// "PortPicture": opening it draws the information text and shows the town picture.
int Port_PictureHandler(UiEvent* event);
// An element drawn as a shaded box with a black edge.
void Port_DrawFrame(UiElement* element, const ClipRect* clip, const ClipRect* rect);
