#pragma once
// The content of the demo game folder, made with the engine's own writers: each function gives
// the bytes of one file (or writes one kind of file into the game folder). Tests use the same
// files as fixtures.
#include <cstdint>
#include <vector>

#include "engine/platform/surface.h"

// Gadget frames drawn by the demo components bank: frame i is kGadgetSide pixels square.
constexpr int32_t kDemoGadgetFrames = 51;
constexpr int32_t kDemoGadgetSide = 6;
constexpr int32_t kDemoBackgroundSide = 16;
// The two colours of the window background's checks.
constexpr uint8_t kDemoBackgroundDark = 20;
constexpr uint8_t kDemoBackgroundLight = 24;
// The cursor animations: shapes 0..21, 3 the wait cursor, the others the pointer.
constexpr int32_t kDemoCursorShapes = 22;
constexpr int32_t kDemoCursorWidth = 8;
constexpr int32_t kDemoCursorHeight = 12;

// The screen-change question's box is its question's height plus 42 pixels high, at least 93, the
// title bar included: under the title, the question's element holds the longest question (five
// lines) and the answers lie under it, inside the smallest box.
constexpr int32_t kDemoQuestionTop = 2;
constexpr int32_t kDemoQuestionBottom = 60;
constexpr int32_t kDemoAnswerTop = 61;

// The colour of gadget frame i and of the cursor's pointer.
uint8_t DemoData_GadgetColour(int32_t frame);
constexpr uint8_t kDemoCursorColour = 255;
constexpr uint8_t kDemoCursorOutline = 1;

Palette DemoData_Palette();
// "data/components.spb": entry 0 the gadget frames (RLE), entry 1 the window background picture.
std::vector<uint8_t> DemoData_ComponentsBank();
// "data/customcontrols.kxt": the windows "VScroll", "HScroll" and "WindowBorder".
std::vector<uint8_t> DemoData_CustomControls();
// "data/cursors.spb" and "data/cursors.AnB".
std::vector<uint8_t> DemoData_CursorBank();
std::vector<uint8_t> DemoData_CursorAnims();

// Writers of each kind of start-up file into the current game folder; false on a failed write.
bool DemoData_WritePalette();
bool DemoData_WriteColourTables();
bool DemoData_WriteSineTable();
// "Brinemark.cfg" with the settings in force when the program finds none.
bool DemoData_WriteConfig();
bool DemoData_WriteGuiFiles();
