#pragma once
// The governor audience.

// One step of the governor portrait clip on the display thread; true while a clip plays.
bool GovTalk_StepClip();

// Start-up: the governors' text files (not read yet).
void GovTalk_LoadTexts();
