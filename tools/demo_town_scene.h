#pragma once
// The demo towns' scene as the battle screen draws and hears it: for every building and decoration
// type the demo layouts place, its look banks under "Graphics/Buildings/" (plain boxes with their
// fire hotspots, collapse part and damaged pictures, a fort tower with its optional parts, wall
// pieces with their breaks, a tree and a rock), the buildings' ground outlines under "Data/Bases/",
// the powder barrel's banks and the ambient loops of "Audio/Ambient/". Tests load the same files.
#include <cstdint>

// The nation looks the demo towns are built in: Port Royal's English, Tortuga's French and
// Havana's Spanish.
constexpr uint8_t kDemoSceneStyles[] = {0, 1, 2};

// Writes every file above; false when one cannot be written.
bool DemoTownScene_WriteFiles();
