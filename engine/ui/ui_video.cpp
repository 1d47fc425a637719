/*
 * Clears every table slot that holds the element, not just the first, then closes its clip and,
 * unless EF_WRAP_TEXT is set, releases its surface; nulling each pointer makes a repeated call do
 * nothing more.
 */
#include "engine/ui/ui_video.h"

#include "engine/core/locks.h"
#include "engine/platform/clip_decoder.h"
#include "engine/ui/ui_element.h"

std::array<UiElement*, kUiVideoSlotCount> gUiVideoTable{};

void Ui_StopVideoInElement(UiElement* element) {
    if (!element) return;
    LockGuard lock(gUiLock);
    for (UiElement*& slot : gUiVideoTable)
        if (slot == element) slot = nullptr;
    UiVideo& video = element->video;
    if (video.clip) Clip_Close(video.clip);
    video.clip = nullptr;
    if (element->flags & EF_WRAP_TEXT) return;
    if (video.surface) Surface_Release(video.surface);
    video.surface = nullptr;
}
