#pragma once
// The sailing map's code colours: the fine table with the heights of the water codes folded, so
// that the coarse land drawing paints every water code as one of a few bytes.
#include "seamap/geo_colours.h"

extern CodeColourTable gSeaCodeColours;

// Refreshes gTerrainCodeColours, fills gSeaCodeColours from it and makes gCodePalette from it.
void Sea_BuildPalette();
