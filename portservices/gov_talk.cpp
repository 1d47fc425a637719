#include "portservices/gov_talk.h"

// No portrait clip can be started yet.
bool GovTalk_StepClip() { return false; }
bool GovTalk_AudienceOpen() { return false; }
void GovTalk_LoadTexts() {}
