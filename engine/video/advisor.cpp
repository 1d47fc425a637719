#include "engine/video/advisor.h"

// No clip can be queued yet, so there is never one to play or start.
bool Advisor_StepClip() { return false; }

bool Advisor_StartNextClip() { return false; }
