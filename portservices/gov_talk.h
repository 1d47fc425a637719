#pragma once
// The governor audience.

// One step of the governor portrait clip on the display thread; true while a clip plays.
bool GovTalk_StepClip();
// Whether the governor audience window is open; it cannot be opened yet.
bool GovTalk_AudienceOpen();

// Start-up: the governors' text files (not read yet).
void GovTalk_LoadTexts();
