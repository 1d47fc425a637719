#pragma once
// The GUI files read once at start-up and kept until the display closes: the GUI sprite bank
// (gadget frames in entry 0, window background in entry 1), the shared layout whose windows the
// toolkit grafts ("VScroll", "HScroll", "WindowBorder"), and the cursor banks.

constexpr const char* kGuiBankPath = "data/components.spb";
constexpr const char* kSharedLayoutPath = "data/customcontrols.kxt";
constexpr const char* kCursorBankPath = "data/cursors.spb";

// Loads each file that is present; a missing or refused file leaves its part empty.
void Ui_LoadSharedFiles();
