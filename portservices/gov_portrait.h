#pragma once
// The governor's animated portrait and his voice: which portrait, which clip, which speech.
#include <cstdint>
#include <string>

// The portrait code 0..33 of the current town's governor this year.
int8_t GovTalk_PickPortrait();
// Builds "video/G<code>/g<code><ending>" into the audience state's clip path, the code picked
// anew, and starts that clip on the portrait.
void GovTalk_PlayPortraitClip(const char* ending);
// Starts a clip on the audience window's portrait element.
void GovTalk_StartPortraitClip(const char* path);
// The speech to play with the next frame of an open clip.
void GovTalk_SetSpeech(const char* path);
// The current governor's speech paths ("Audio\Speech\..."); empty where he has none.
std::string GovTalk_GreetingSpeech();
std::string GovTalk_ReactionSpeech(int reactionClass, int reactionValue);
std::string GovTalk_FarewellSpeech(int bracket);
