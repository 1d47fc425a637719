#pragma once
// The demo folder's logbook and end-of-career files: the layouts "gfx/lb/lb.kxt" and
// "gfx/eg/eg.kxt" with every window and element id their screens use, their sprite banks, and
// font tables over the loading fonts' glyphs.
#include <cstdint>
#include <vector>

// Every window of the logbook's layout (the thirteen pages' windows, "LoadAndSave" once).
std::vector<uint8_t> DemoLogbook_Layout();
// The end-of-career windows: eleven stories and "RetireOptionWindow".
std::vector<uint8_t> DemoLogbook_CareerLayout();
// A bank of a few solid frames (thumbs and backdrops), and a font table of 32 fonts over the
// loading fonts' bank (entry 0 the small font, entry 1 the big one for fonts 4 and 5).
std::vector<uint8_t> DemoLogbook_Bank();
std::vector<uint8_t> DemoLogbook_FontTable();
// Writes "gfx/lb/" and "gfx/eg/" into the current game folder.
bool DemoLogbook_WriteFiles();
