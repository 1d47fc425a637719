#pragma once
// The advisor clip player: small animated officers that report events in a corner of the screen.

// One frame of the playing clip on the display thread; true while a clip plays.
bool Advisor_StepClip();
// Starts the next queued clip; true when one started.
bool Advisor_StartNextClip();
