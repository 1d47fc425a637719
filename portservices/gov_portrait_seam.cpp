/*
 * Definitions that do nothing: the portrait code is 0, no clip starts, no speech is set, and every
 * speech path comes back empty.
 */
#include "portservices/gov_portrait.h"

int8_t GovTalk_PickPortrait() { return 0; }
void GovTalk_PlayPortraitClip(const char*) {}
void GovTalk_StartPortraitClip(const char*) {}
void GovTalk_SetSpeech(const char*) {}
std::string GovTalk_GreetingSpeech() { return {}; }
std::string GovTalk_ReactionSpeech(int, int) { return {}; }
std::string GovTalk_FarewellSpeech(int) { return {}; }
