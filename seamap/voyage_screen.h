#pragma once
// The voyage screen: an escorted fleet is carried to its port behind one window of text, then the
// port screen opens.
#include <cstdint>

struct UiEvent;

void Voyage_Enter();
void Voyage_Step();
void Voyage_Restore();
void Voyage_Leave();
int Voyage_WindowHandler(UiEvent* event);

// The escort's destination town (-1 none), placed at and reset by Voyage_Enter.
extern int16_t gVoyageTown;
// What the voyage window says: town t escorted to (t >= 0), or -1 - t for the prize court's town.
extern int32_t gVoyageText;
// Steps run on the screen; the port is asked for at the 256th.
extern int32_t gVoyageSteps;
constexpr int32_t kVoyagePortStep = 256;

constexpr const char* kVoyageLayoutPath = "gfx/voy/voy.kxt";
constexpr const char* kVoyageBankPath = "gfx/voy/voy.spb";
constexpr const char* kVoyageFontTablePath = "gfx/ts/fonts.fst";
constexpr const char* kVoyageGlyphsPath = "gfx/ts/fonts.spb";
