#pragma once
// The whole demo game folder, written into the current game folder by the engine's own writers:
// the demo-data program's content, also the long random-input run's folder.

// False when a file could not be written.
bool DemoFolder_WriteAll();
