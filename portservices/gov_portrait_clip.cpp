// The governor portrait's clip: started by the audience, stepped on the display thread, drawn
// with the audience window.
#include <algorithm>
#include <cstring>

#include "engine/audio/music.h"
#include "engine/gfx/display_device.h"
#include "engine/platform/clock.h"
#include "engine/shell/display.h"
#include "engine/ui/ui_element.h"
#include "engine/video/clip_source.h"
#include "portservices/gov_portrait.h"
#include "runtime/port_kit.h"

std::array<char, kGovPathSize> gGovClipPath{};
std::array<char, kGovPathSize> gGovSpeechPath{};
std::array<uint8_t, kGovClipWidth * kGovClipHeight> gGovClipFrame{};

namespace {
const ClipSource* gGovClipSource = &kGameFolderClips;
void* gGovClip = nullptr;  // the open clip, or null

// Copies a path that fits the buffer; false (the buffer untouched) for one that does not.
bool SetPending(std::array<char, kGovPathSize>& pending, const char* path) {
    if (!path) return false;
    const size_t length = strnlen(path, kGovPathSize);
    if (length >= kGovPathSize) return false;
    LockGuard lock(gGovClipLock);
    pending.fill(0);
    std::memcpy(pending.data(), path, length);
    return true;
}

void CloseClip() {
    if (gGovClip) gGovClipSource->close(gGovClip);
    gGovClip = nullptr;
}

enum class ClipStep { Waiting, Playing, Ended };

// One frame of the open clip when it is due; a frame that cannot be decoded ends the clip.
ClipStep StepOpenClip() {
    if (gGovSpeechPath[0] != 0) {
        Snd_PlaySpeech(gGovSpeechPath.data());
        gGovSpeechPath.fill(0);
    }
    if (!gGovClipSource->frameDue(gGovClip)) return ClipStep::Waiting;
    const bool decoded =
        gGovClipSource->decodeFrame(gGovClip, gGovClipFrame, kGovClipWidth, kGovClipHeight, kGovClipWidth);
    if (!decoded || gGovClipSource->currentFrame(gGovClip) >= gGovClipSource->frameCount(gGovClip) - 1) {
        CloseClip();
        return ClipStep::Ended;
    }
    gGovClipSource->nextFrame(gGovClip);
    return ClipStep::Playing;
}

// The frame's pixels that fall inside bounds (inclusive, already within the target).
void CopyFrame(const SurfaceDesc& target, int32_t left, int32_t top, const ClipRect& bounds) {
    const int64_t firstRow = std::max<int64_t>(0, int64_t{bounds.top} - top);
    const int64_t endRow = std::min<int64_t>(kGovClipHeight, int64_t{bounds.bottom} + 1 - top);
    const int64_t firstColumn = std::max<int64_t>(0, int64_t{bounds.left} - left);
    const int64_t endColumn = std::min<int64_t>(kGovClipWidth, int64_t{bounds.right} + 1 - left);
    if (firstColumn >= endColumn) return;
    for (int64_t y = firstRow; y < endRow; ++y) {
        const uint8_t* from = gGovClipFrame.data() + y * kGovClipWidth + firstColumn;
        uint8_t* to = target.pixels + (top + y) * int64_t{target.pitch} + left + firstColumn;
        std::memcpy(to, from, static_cast<size_t>(endColumn - firstColumn));
    }
}

ClipRect Intersect(ClipRect a, const ClipRect& b) {
    a.left = std::max(a.left, b.left);
    a.top = std::max(a.top, b.top);
    a.right = std::min(a.right, b.right);
    a.bottom = std::min(a.bottom, b.bottom);
    return a;
}
}  // namespace

void GovTalk_SetClipSource(const ClipSource* source) {
    LockGuard lock(gGovClipLock);
    gGovClipSource = source ? source : &kGameFolderClips;
}

void GovTalk_StartPortraitClip(const char* path) {
    {
        LockGuard ui(gUiLock);
        UiWindow* audience = Port_Window(PW_GOVERNOR);
        if (audience) Ui_InstallDrawFn(Ui_FindWindowElement(audience, kGovPortraitElement), GovTalk_DrawClip);
    }
    if (SetPending(gGovClipPath, path)) Disp_WakeThread();
}

void GovTalk_SetSpeech(const char* path) { SetPending(gGovSpeechPath, path); }

bool GovTalk_StepClip() {
    ClipStep step;
    {
        LockGuard lock(gGovClipLock);
        if (gGovClip) {
            step = StepOpenClip();
        } else if (gGovClipPath[0] != 0) {
            // A clip that does not open leaves the last frame on show and the speech waiting.
            gGovClip = gGovClipSource->open(gGovClipPath.data(), false);
            gGovClipPath.fill(0);
            return true;
        } else {
            return false;
        }
    }
    // Nothing to do until the frame is due: wait outside the lock rather than spin.
    if (step == ClipStep::Waiting) Sys_Sleep(1);
    return step != ClipStep::Ended;
}

void GovTalk_DrawClip(UiElement*, const ClipRect* clip, const ClipRect* rect) {
    if (!rect || !gBackBuffer) return;
    LockGuard governor(gGovClipLock);
    LockGuard display(gDisplayLock);
    SurfaceDesc desc;
    if (Surface_Lock(gBackBuffer, &desc) != SURFACE_OK) return;
    ClipRect bounds = Intersect({0, 0, desc.width - 1, desc.height - 1}, *rect);
    if (clip) bounds = Intersect(bounds, *clip);
    if (desc.bitCount == 8) CopyFrame(desc, rect->left, rect->top, bounds);
    Surface_Unlock(gBackBuffer);
}

void GovTalk_ClearClipFrame() {
    LockGuard lock(gGovClipLock);
    CloseClip();
    gGovClipPath.fill(0);
    gGovSpeechPath.fill(0);
    gGovClipFrame.fill(0);
}
