#pragma once
// The whole demo game folder, written with the engine's own writers into the current game folder
// (File_SetGameFolder and File_Init first). The demo program and the tests of its files share it.

// False when a file cannot be written.
bool DemoFolder_WriteAll();
