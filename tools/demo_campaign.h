#pragma once
// Demo campaign files for the demo game folder, made with the campaign's own writers.

// "Data/OfficerNames/": a first-name and a surname list for each of the eight columns.
bool DemoCampaign_WriteOfficerNames();
// "gfx/ms2/cm.bmp": open sea with a few rectangular islands.
bool DemoCampaign_WriteSeaMask();
