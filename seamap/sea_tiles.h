#pragma once
// The sailing view's sea blocks: which coast transition tile lies over a block of the coarse
// terrain-code map, the light of its sea texture, and drawing one block into the view.
//
// The byte rules below name bytes under 40 "land" and the rest "water", as the tile matchers
// were tuned; by the terrain classes those low codes are the water codes and the rest land.
#include <array>
#include <cstdint>

#include "engine/platform/surface.h"

constexpr int32_t kSeaTileSheets = 30;
constexpr int32_t kNoSeaTile = -1;
constexpr int32_t kAllLowBytes = -2;

// The tile sheets of the sailing screen, 16 x 16 tiles with colour 0 transparent; null when missing.
extern std::array<Surface*, kSeaTileSheets> gSeaTiles;
// The sheet of the last successful match; it keeps its value when nothing matches.
extern int32_t gSeaTileSheet;

struct SeaTileChoice {
    int32_t column = kNoSeaTile;
    int32_t row = kNoSeaTile;
};

// Corner lights of a block: NW, NE, SW, SE.
using SeaLights = std::array<uint8_t, 4>;

// The sheets' file names under "gfx/ss/", by index.
extern const std::array<const char*, kSeaTileSheets> kSeaTileFiles;

// Makes and locks gTerrainMap (width x height) with the sea palette and loads the 30 sheets with
// colour 0 transparent. A sheet that cannot be read stays null, named by one diagnostic line.
// Returns the number of sheets loaded.
int32_t Sea_LoadTiles(int32_t width, int32_t height);
// Unlocks and releases gTerrainMap and the sheets (all null afterwards).
void Sea_FreeTiles();
// Unlocks and releases gTerrainMap alone (null afterwards).
void Sea_FreeTerrainMap();

// Chooses the tile of the block sampled around map pixel (x, y); true when a ring sample is a low
// byte, and then lights holds the corner lights.
bool Sea_ClassifyCell(const SurfaceDesc* map, SeaTileChoice* choice, SeaLights* lights, int32_t x, int32_t y);
// Draws the block of gTerrainMap at (mapX, mapY) to (x, y) of the target: the lit sea texture when
// a low byte is near, then the chosen tile.
void Sea_DrawCell(Surface* target, int32_t mapX, int32_t mapY, int32_t x, int32_t y);
