#pragma once
// Demo campaign files for the demo game folder, made with the campaign's own writers.
#include <cstdint>

// "Data/OfficerNames/": a first-name and a surname list for each of the eight columns.
bool DemoCampaign_WriteOfficerNames();
// "gfx/ms2/cm.bmp": open sea with a few rectangular islands.
bool DemoCampaign_WriteSeaMask();
// Whether a cell of the sea mask is one of the demo islands (the demo charts paint the same land).
bool DemoCampaign_IsLand(int32_t cx, int32_t cy);
