#pragma once
// The whole demo game folder, written with the engine's own writers into the current game folder
// (File_SetGameFolder and File_Init first). The demo program and the tests of its files share it.

// False when a file cannot be written. The advisor's clips are not among them: the demo program
// adds them (DemoAdvisor_WriteFiles), while the main-loop runs of the tests play without them,
// their frame budgets counted without the clips' decoding on the display thread.
bool DemoFolder_WriteAll();
