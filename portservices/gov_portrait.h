#pragma once
// The governor's animated portrait and his voice: which portrait, which clip, which speech.
//
// The audience's handlers set the pending clip and speech; the display thread opens, steps and
// closes the clip, decoding each frame into gGovClipFrame; the audience window's portrait element
// copies that frame to the back buffer. All of them hold gGovClipLock (engine/core/gov_clip_lock.h)
// while they touch the pending paths, the open clip or the frame.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/gov_clip_lock.h"

struct ClipRect;
struct ClipSource;
struct GovernorYearRecord;
struct UiElement;

constexpr int32_t kGovClipWidth = 160;
constexpr int32_t kGovClipHeight = 140;
// The pending paths' buffers: a path of kGovPathSize bytes or more is refused.
constexpr size_t kGovPathSize = 260;
// The portrait element of the audience window ("Governor2").
constexpr int32_t kGovPortraitElement = 2;

extern std::array<char, kGovPathSize> gGovClipPath;    // the clip to open at the next step; empty: none
extern std::array<char, kGovPathSize> gGovSpeechPath;  // played with the next frame of an open clip
// The decoded frame, palette indices, rows of kGovClipWidth bytes; the last frame stays.
extern std::array<uint8_t, kGovClipWidth * kGovClipHeight> gGovClipFrame;

// The portrait code 0..33 of a governor; of the current town's governor this year.
int8_t GovTalk_PortraitCode(const GovernorYearRecord& governor);
int8_t GovTalk_PickPortrait();
// Builds "video/G<code>/g<code><ending>" into the audience state's clip path, the code picked
// anew, and starts that clip on the portrait.
void GovTalk_PlayPortraitClip(const char* ending);
// Starts a clip on the audience window's portrait element and wakes the display thread.
void GovTalk_StartPortraitClip(const char* path);
// The speech to play with the next frame of an open clip.
void GovTalk_SetSpeech(const char* path);

// The current governor's speech paths ("Audio\Speech\..."); empty where he has none. The
// greeting draws rand() when its pair of numbers applies.
std::string GovTalk_GreetingSpeech();
std::string GovTalk_ReactionSpeech(int reactionClass, int reactionValue);
std::string GovTalk_FarewellSpeech(int bracket);
// The same for a given governor; secondNumber takes the second of the greeting's pair.
std::string GovTalk_GreetingSpeechOf(const GovernorYearRecord& governor, bool secondNumber);
std::string GovTalk_ReactionSpeechOf(const GovernorYearRecord& governor, int reactionClass, int reactionValue);
std::string GovTalk_FarewellSpeechOf(const GovernorYearRecord& governor, int bracket);

// The display thread's step: true while a clip is pending or plays, false when there is nothing
// to do or the clip has just ended. While the next frame is not due it waits about a millisecond.
bool GovTalk_StepClip();
// The portrait element's draw routine: the frame at the element's top-left of the back buffer,
// clipped to the element, the drawing's clip rectangle and the surface.
void GovTalk_DrawClip(UiElement* element, const ClipRect* clip, const ClipRect* rect);
// An audience opens: the open clip is closed, the pending clip and speech dropped, the frame
// blanked.
void GovTalk_ClearClipFrame();
// The source clips are opened from; null puts the game folder back.
void GovTalk_SetClipSource(const ClipSource* source);
