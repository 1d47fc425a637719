#include "seamap/sea_palette.h"

#include <cstddef>

CodeColourTable gSeaCodeColours{};

namespace {
// Entries first..last take entry source of the fine table: a water code's flat height keeps its
// own colour, its raised heights share one.
struct FoldRange {
    int first;
    int last;
    int source;
};

constexpr FoldRange kFolds[] = {
    {40, 40, 40},    {48, 48, 40},    {56, 56, 40},    {41, 47, 41},    {49, 55, 41},   {57, 63, 41}, {64, 64, 64},
    {72, 72, 64},    {65, 71, 65},    {73, 79, 65},    {88, 88, 88},    {96, 96, 88},   {89, 95, 89}, {97, 103, 89},
    {104, 104, 104}, {112, 112, 104}, {105, 111, 105}, {113, 119, 105}, {120, 135, 64},
};
}  // namespace

void Sea_BuildPalette() {
    Geo_InitCodeColours();
    for (size_t i = 0; i < 40; ++i) gSeaCodeColours[i] = gTerrainCodeColours[i];
    for (const FoldRange& fold : kFolds) {
        for (int entry = fold.first; entry <= fold.last; ++entry) {
            gSeaCodeColours[static_cast<size_t>(entry)] = gTerrainCodeColours[static_cast<size_t>(fold.source)];
        }
    }
    for (size_t i = 0; i < gCodePalette.size(); ++i) {
        const uint32_t colour = gSeaCodeColours[i];
        gCodePalette[i] = Geo_PaletteEntry(static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8),
                                           static_cast<uint8_t>(colour >> 16));
    }
}
