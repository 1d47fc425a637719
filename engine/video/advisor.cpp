#include "engine/video/advisor.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/audio/clip_voice.h"
#include "engine/audio/sound_system.h"
#include "engine/core/flags.h"
#include "engine/core/random.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/math.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/gfx/sprite_blit.h"
#include "engine/platform/clock.h"
#include "engine/ui/ui_element.h"
#include "engine/video/clip_source.h"

std::array<AdvisorClipSlot, kAdvisorSlotCount> gAdvisorSlots = [] {
    std::array<AdvisorClipSlot, kAdvisorSlotCount> slots{};
    for (int32_t i = 0; i < kAdvisorSlotCount; ++i) slots[static_cast<size_t>(i)].index = static_cast<uint8_t>(i);
    return slots;
}();
AdvisorClipSlot* gAdvisorQueue = nullptr;
AdvisorClipSlot* gAdvisorPlaying = nullptr;
std::array<char, kAdvisorPathSize> gAdvisorLastPath{};
uint8_t gAdvisorNextSlot = 0;
uint32_t gAdvisorLastFrameTime = 0;
std::array<uint8_t, kAdvisorPictureWidth * kAdvisorPictureHeight> gAdvisorPicture{};
RecursiveLock gAdvisorLock;
AdvisorHooks gAdvisorHooks;

namespace {
constexpr const char* kIdleBankPath = "gfx/ad/addef.spb";

const ClipSource* gClipSource = &kGameFolderClips;
ClipVoice gPlayingVoice;  // the playing clip's sound

size_t BoundedLength(const char* text, size_t limit) {
    size_t length = 0;
    while (length < limit && text[length] != 0) ++length;
    return length;
}

bool SamePath(const AdvisorClipSlot* slot, const char* path) {
    return std::strncmp(slot->path.data(), path, kAdvisorPathSize) == 0;
}

bool PathWaitsOrPlays(const char* path) {
    if (gAdvisorPlaying && SamePath(gAdvisorPlaying, path)) return true;
    for (const AdvisorClipSlot* slot = gAdvisorQueue; slot; slot = slot->next)
        if (SamePath(slot, path)) return true;
    return false;
}

// Steps the rotating index past slots in use; it stays on the slot it hands out.
AdvisorClipSlot* TakeFreeSlot() {
    for (int32_t tries = 0; tries < kAdvisorSlotCount; ++tries) {
        AdvisorClipSlot& slot = gAdvisorSlots[gAdvisorNextSlot];
        if (!(slot.flags & ADVISOR_IN_USE)) {
            slot.flags = ADVISOR_IN_USE;
            return &slot;
        }
        gAdvisorNextSlot = static_cast<uint8_t>((gAdvisorNextSlot + 1) % kAdvisorSlotCount);
    }
    return nullptr;
}

void LinkAtHead(AdvisorClipSlot* slot) {
    slot->prev = nullptr;
    slot->next = gAdvisorQueue;
    if (gAdvisorQueue) gAdvisorQueue->prev = slot;
    gAdvisorQueue = slot;
}

void LinkAtTail(AdvisorClipSlot* slot) {
    AdvisorClipSlot* last = gAdvisorQueue;
    while (last && last->next) last = last->next;
    slot->next = nullptr;
    slot->prev = last;
    if (last)
        last->next = slot;
    else
        gAdvisorQueue = slot;
}

void Unlink(AdvisorClipSlot* slot) {
    if (slot->prev)
        slot->prev->next = slot->next;
    else if (gAdvisorQueue == slot)
        gAdvisorQueue = slot->next;
    if (slot->next) slot->next->prev = slot->prev;
    slot->next = slot->prev = nullptr;
}

// Back to the pool; the path stays, as the saved block shows.
void GiveBack(AdvisorClipSlot* slot) {
    if (slot->clip) gClipSource->close(slot->clip);
    slot->clip = nullptr;
    slot->owner = nullptr;
    slot->maxDistance = 0;
    slot->flags = static_cast<uint8_t>(slot->flags & ~ADVISOR_IN_USE);
}

// The last decoded frame stays in the picture.
void ClosePlaying() {
    AdvisorClipSlot* slot = gAdvisorPlaying;
    ClipVoice_Stop(gPlayingVoice);
    GiveBack(slot);
    gAdvisorLastPath = slot->path;
    gAdvisorPlaying = nullptr;
}

// Without a flagship or a position to measure from, the clip is not held back.
bool OwnerOutOfRange(const AdvisorClipSlot* slot) {
    if (!slot->owner || !gAdvisorHooks.playerFlagship || !gAdvisorHooks.objectPosition) return false;
    const WorldObject* flagship = gAdvisorHooks.playerFlagship();
    int32_t ox, oy, fx, fy;
    if (!flagship || !gAdvisorHooks.objectPosition(slot->owner, &ox, &oy) ||
        !gAdvisorHooks.objectPosition(flagship, &fx, &fy))
        return false;
    int64_t distance = Math_ApproxDistance(ox, oy, fx, fy);
    return distance > static_cast<int64_t>(slot->maxDistance);
}

bool Enqueue(const char* path, bool toFront, bool callerMark, const WorldObject* owner, uint32_t maxDistance) {
    if (PathWaitsOrPlays(path)) return false;
    AdvisorClipSlot* slot = TakeFreeSlot();
    if (!slot) return false;
    slot->path.fill(0);
    std::memcpy(slot->path.data(), path, std::strlen(path));
    slot->owner = owner;
    slot->maxDistance = maxDistance;
    if (callerMark) slot->flags |= ADVISOR_CALLER_MARK;
    if (toFront)
        LinkAtHead(slot);
    else
        LinkAtTail(slot);
    return true;
}

void DrawIdleFrame(const SpriteBank& bank) {
    if (bank.entries.empty() || bank.entries[0].frames.empty()) return;
    const std::vector<SpriteFrame>& frames = bank.entries[0].frames;
    const SpriteFrame& frame = frames[static_cast<size_t>(Rand_Next()) % frames.size()];
    SurfaceDesc picture{kAdvisorPictureWidth, kAdvisorPictureHeight, kAdvisorPictureWidth, 8, gAdvisorPicture.data()};
    ClipRect clip{0, 0, kAdvisorPictureWidth - 1, kAdvisorPictureHeight - 1};
    Sprite_DrawLocked(picture, &clip, &frame, 0, 0);
}

// Copies the picture's pixels that fall inside bounds (inclusive, already within the target).
void CopyPicture(const SurfaceDesc& target, int32_t left, int32_t top, const ClipRect& bounds) {
    int64_t firstRow = std::max<int64_t>(0, int64_t{bounds.top} - top);
    int64_t endRow = std::min<int64_t>(kAdvisorPictureHeight, int64_t{bounds.bottom} + 1 - top);
    int64_t firstColumn = std::max<int64_t>(0, int64_t{bounds.left} - left);
    int64_t endColumn = std::min<int64_t>(kAdvisorPictureWidth, int64_t{bounds.right} + 1 - left);
    for (int64_t y = firstRow; y < endRow; ++y) {
        const uint8_t* from = gAdvisorPicture.data() + y * kAdvisorPictureWidth;
        int64_t row = (top + y) * int64_t{target.pitch} + left;
        for (int64_t x = firstColumn; x < endColumn; ++x)
            if (from[x] != 0) target.pixels[row + x] = from[x];
    }
}

bool ClipWaiting() {
    LockGuard lock(gAdvisorLock);
    return gAdvisorQueue && !Flags_Any(FLAG_SCREEN_SWITCH);
}

// The first queued clip whose owner is still within reach, taken off the queue.
AdvisorClipSlot* NextClipInReach() {
    while (AdvisorClipSlot* slot = gAdvisorQueue) {
        Unlink(slot);
        if (!OwnerOutOfRange(slot) && !Flags_Any(FLAG_INPUT_SUSPENDED)) return slot;
        GiveBack(slot);
    }
    return nullptr;
}

}  // namespace

void Advisor_SetClipSource(const ClipSource* source) { gClipSource = source ? source : &kGameFolderClips; }

int Advisor_RequestClip(const char* path, bool toFront, bool callerMark, const WorldObject* owner,
                        uint32_t maxDistance) {
    if (!path || !*path || Flags_Any(FLAG_NO_ADVISOR)) return 0;
    // A path that does not fit a slot would play some other clip if cut: it is refused.
    if (BoundedLength(path, kAdvisorPathSize) >= kAdvisorPathSize) return 0;
    bool taken;
    {
        LockGuard lock(gAdvisorLock);
        taken = Enqueue(path, toFront, callerMark, owner, maxDistance);
    }
    if (!taken) return 0;
    if (gAdvisorHooks.clipQueued) gAdvisorHooks.clipQueued(path);
    if (gAdvisorHooks.wakeDisplayThread) gAdvisorHooks.wakeDisplayThread();
    return 0;
}

void Advisor_DropObjectClips(const WorldObject* object) {
    LockGuard lock(gAdvisorLock);
    for (AdvisorClipSlot* slot = gAdvisorQueue; slot;) {
        AdvisorClipSlot* next = slot->next;
        if (slot->owner == object) {
            Unlink(slot);
            GiveBack(slot);
        }
        slot = next;
    }
}

void Advisor_ForgetOwner(const WorldObject* object) {
    LockGuard lock(gAdvisorLock);
    for (AdvisorClipSlot& slot : gAdvisorSlots)
        if (slot.owner == object) slot.owner = nullptr;
}

void Advisor_ResetSlots(bool closePlaying) {
    LockGuard lock(gAdvisorLock);
    for (int32_t i = 0; i < kAdvisorSlotCount; ++i) {
        AdvisorClipSlot& slot = gAdvisorSlots[static_cast<size_t>(i)];
        if (&slot == gAdvisorPlaying) {
            if (closePlaying) ClosePlaying();
        } else {
            slot = AdvisorClipSlot{};
        }
        slot.index = static_cast<uint8_t>(i);
    }
    gAdvisorQueue = nullptr;
}

void Advisor_Reset() {
    Advisor_ShowIdlePicture();
    Advisor_ResetSlots(true);
}

void Advisor_Shutdown() { Advisor_ResetSlots(true); }

bool Advisor_IsIdle() {
    LockGuard lock(gAdvisorLock);
    return !gAdvisorPlaying && !gAdvisorQueue;
}

// The bank is loaded and freed outside gAdvisorLock: window drawing takes the sprite banks' lock
// before the advisor's, so the advisor must never wait for the banks while holding its own.
void Advisor_ShowIdlePicture() {
    SpriteBank* bank = Sprite_LoadBank(kIdleBankPath, true);
    if (!bank) return;
    {
        LockGuard lock(gAdvisorLock);
        DrawIdleFrame(*bank);
    }
    Sprite_FreeBank(bank);
}

void Advisor_DrawPicture(Surface* target, int32_t left, int32_t top, const ClipRect* clip) {
    if (!target) return;
    LockGuard advisor(gAdvisorLock);
    LockGuard display(gDisplayLock);
    SurfaceDesc desc;
    if (Surface_Lock(target, &desc) != SURFACE_OK) return;
    ClipRect bounds{0, 0, desc.width - 1, desc.height - 1};
    if (clip) {
        bounds.left = std::max(bounds.left, clip->left);
        bounds.top = std::max(bounds.top, clip->top);
        bounds.right = std::min(bounds.right, clip->right);
        bounds.bottom = std::min(bounds.bottom, clip->bottom);
    }
    if (desc.bitCount == 8) CopyPicture(desc, left, top, bounds);
    Surface_Unlock(target);
}

void Advisor_DrawPicture(UiElement*, const ClipRect* clip, const ClipRect* rect) {
    if (rect) Advisor_DrawPicture(gBackBuffer, rect->left, rect->top, clip);
}

void Advisor_AttachToElement(UiElement* element) { Ui_InstallDrawFn(element, Advisor_DrawPicture); }

bool Advisor_StepClip() {
    {
        LockGuard lock(gAdvisorLock);
        AdvisorClipSlot* slot = gAdvisorPlaying;
        if (!slot) return false;
        if (!slot->clip) {
            ClosePlaying();
            return false;
        }
        uint32_t now = Sys_GetTicks();
        if (gClipSource->frameDue(slot->clip)) {
            gAdvisorLastFrameTime = now;
            // A frame that cannot be decoded ends the clip, as a stall does.
            bool decoded = gClipSource->decodeFrame(slot->clip, gAdvisorPicture, kAdvisorPictureWidth,
                                                    kAdvisorPictureHeight, kAdvisorPictureWidth);
            if (!decoded || gClipSource->currentFrame(slot->clip) >= gClipSource->frameCount(slot->clip) - 1) {
                ClosePlaying();
                return false;
            }
            gClipSource->nextFrame(slot->clip);
            return true;
        }
        if (now - gAdvisorLastFrameTime >= kAdvisorStallMs) {
            ClosePlaying();
            return false;
        }
    }
    // Nothing to do until the frame is due: wait outside the lock rather than spin.
    Sys_Sleep(1);
    return true;
}

bool Advisor_StartNextClip() {
    if (!ClipWaiting()) return false;
    // The owners' and the flagship's places belong to the world, which the main thread moves under
    // gUiLock: they are read under it, taken first as the lock order says. A thread that holds it
    // may wait for this one, so it is only tried: a busy world leaves the clip to the next pass,
    // which comes after a short sleep rather than a wait for a wake that may not come.
    std::unique_lock world(gUiLock, std::try_to_lock);
    if (!world.owns_lock()) {
        Sys_Sleep(1);
        return true;
    }
    LockGuard lock(gAdvisorLock);
    if (Flags_Any(FLAG_SCREEN_SWITCH)) return false;
    if (AdvisorClipSlot* slot = NextClipInReach()) {
        world.unlock();
        gAdvisorPlaying = slot;
        bool withSound = Snd_AudioOn();
        slot->clip = gClipSource->open(slot->path.data(), withSound);
        if (slot->clip && withSound && gClipSource->takeSound)
            ClipVoice_Start(gPlayingVoice, gClipSource->takeSound(slot->clip));
        gAdvisorLastFrameTime = Sys_GetTicks();
        return true;
    }
    return false;
}
