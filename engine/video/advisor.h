#pragma once
// The advisor clip player: the ship's officers report events in a small animated picture. Any
// thread asks for a clip by its game path; requests wait in a queue of at most eight; the display
// thread starts the next clip when none plays, decodes one frame per step into gAdvisorPicture and
// closes the clip at its end. Between clips the picture shows a random still of the idle bank.
//
// Every touch of the slots, the globals below and the picture happens under gAdvisorLock. Lock
// order: gUiLock, then gAdvisorLock, then gDisplayLock or the sound engine's lock (the playing
// clip's sound starts and stops under gAdvisorLock).
#include <array>
#include <cstdint>

#include "engine/core/locks.h"
#include "engine/platform/surface.h"

struct ClipSource;
struct UiElement;
struct WorldObject;

constexpr int32_t kAdvisorSlotCount = 8;
constexpr size_t kAdvisorPathSize = 30;  // 29 characters and the NUL
constexpr int32_t kAdvisorPictureWidth = 76;
constexpr int32_t kAdvisorPictureHeight = 96;
// A playing clip whose next frame has not come for this long is given up.
constexpr uint32_t kAdvisorStallMs = 2000;

enum : uint8_t {
    ADVISOR_IN_USE = 0x02,       // taken from the pool and not yet given back
    ADVISOR_CALLER_MARK = 0x08,  // the request's caller mark; stored, read by nothing
};

struct AdvisorClipSlot {
    AdvisorClipSlot* next = nullptr;  // queue links
    AdvisorClipSlot* prev = nullptr;
    std::array<char, kAdvisorPathSize> path{};
    uint8_t flags = 0;
    uint8_t index = 0;
    void* clip = nullptr;                // the open clip while it plays
    const WorldObject* owner = nullptr;  // the object the report is about, or null
    uint32_t maxDistance = 0;            // farthest the owner may be from the flagship at the start
};

extern std::array<AdvisorClipSlot, kAdvisorSlotCount> gAdvisorSlots;
extern AdvisorClipSlot* gAdvisorQueue;    // head of the queue; clips start from here
extern AdvisorClipSlot* gAdvisorPlaying;  // the slot whose clip is open, out of the queue
extern std::array<char, kAdvisorPathSize> gAdvisorLastPath;
extern uint8_t gAdvisorNextSlot;        // where the search for a free slot starts
extern uint32_t gAdvisorLastFrameTime;  // ticks of the last decoded frame
// Palette indices, row pitch 76; index 0 is transparent when drawn.
extern std::array<uint8_t, kAdvisorPictureWidth * kAdvisorPictureHeight> gAdvisorPicture;
extern RecursiveLock gAdvisorLock;

// What the advisor needs of the game and the shell; a null routine is skipped.
struct AdvisorHooks {
    void (*wakeDisplayThread)() = nullptr;
    // The player's flagship, null when there is none.
    const WorldObject* (*playerFlagship)() = nullptr;
    // The object's world position; false when it has none.
    bool (*objectPosition)(const WorldObject* object, int32_t* x, int32_t* y) = nullptr;
    // Told of every clip taken into the queue, in the order asked (scenario tests record them).
    void (*clipQueued)(const char* path) = nullptr;
};
extern AdvisorHooks gAdvisorHooks;

// The source clips are opened from; null puts the game folder back.
void Advisor_SetClipSource(const ClipSource* source);

// Queues a clip; always 0, whether the request was taken or not. A null or empty path, a path of
// 30 characters or more, a path already playing or queued, a full pool or FLAG_NO_ADVISOR drop it.
// An owner ties the clip to that object: it is skipped when the object is farther than
// maxDistance from the player's flagship when its turn comes.
int Advisor_RequestClip(const char* path, bool toFront, bool callerMark, const WorldObject* owner,
                        uint32_t maxDistance);
// Removes every queued request about the object.
void Advisor_DropObjectClips(const WorldObject* object);
// The object is being destroyed: requests about it keep their place but forget it.
void Advisor_ForgetOwner(const WorldObject* object);
// Empties the queue; with closePlaying the playing clip is closed too, else it plays on.
void Advisor_ResetSlots(bool closePlaying);
// A random idle picture and every slot reset, the playing clip closed.
void Advisor_Reset();
void Advisor_Shutdown();
// No clip plays and none waits.
bool Advisor_IsIdle();

// Draws a random frame of the idle bank's first entry into the picture; a bank that cannot be
// loaded, or without frames, leaves the picture as it was.
void Advisor_ShowIdlePicture();
// Copies the picture to (left, top) of the surface, skipping index 0, clipped to the surface and,
// when given, to the clip rectangle.
void Advisor_DrawPicture(Surface* target, int32_t left, int32_t top, const ClipRect* clip = nullptr);
// The picture element's draw routine: the picture at the element rectangle's top-left of the back
// buffer, clipped to the clip rectangle the GUI drawing hands in.
void Advisor_DrawPicture(UiElement* element, const ClipRect* clip, const ClipRect* rect);
// Makes the element show the picture: all four images become the draw routine. Null is ignored.
void Advisor_AttachToElement(UiElement* element);

// The display thread's two steps. Step: one frame of the playing clip; true while a clip plays.
// When its next frame is not due it waits about a millisecond, so the thread does not spin.
bool Advisor_StepClip();
// Starts the next queued clip; true when one started.
bool Advisor_StartNextClip();
