/*
 * Keeps one pop-up window whose centred client element shows a copy of the text held in
 * gTooltipText. Ui_SetTooltip fills and sizes the window, creating it on first use, and
 * Ui_ShowTooltip also opens it at once. Otherwise the two step functions, run from input, open it
 * after the mouse has stood still for kRestDelay ticks and close it kShowTime ticks after opening.
 * An empty gTooltipText stops the show step, which is why Ui_CloseTooltip empties it first.
 */
#include "engine/ui/ui_tooltip.h"

#include <cstring>

#include "engine/core/locks.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/font.h"
#include "engine/gfx/mouse_state.h"
#include "engine/platform/clock.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"

UiWindow* gTooltipWindow = nullptr;
std::array<char, 512> gTooltipText{};
uint32_t gTooltipShowTime = 0;
uint32_t gTooltipHideTime = 0;

namespace {
constexpr uint32_t kRestDelay = 500;
constexpr uint32_t kShowTime = 4000;
constexpr int32_t kTooltipSize = 50;
constexpr int32_t kClientInset = 4;

// Compares tick counts by their signed difference, so the result stays right across wrap-around:
// now 5 against a time of 0xFFFFFFF0 gives 21, which counts as passed.
bool Passed(uint32_t now, uint32_t time) { return static_cast<int32_t>(now - time) > 0; }
}  // namespace

void Ui_CreateTooltipWindow() {
    LockGuard lock(gUiLock);
    Ui_DestroyWindow(gTooltipWindow);
    WindowTemplate tmpl;
    tmpl.contentWidth = kTooltipSize;
    tmpl.contentHeight = kTooltipSize;
    tmpl.rect = {0, 0, kTooltipSize, kTooltipSize};
    tmpl.flags = WF_KEEP_ON_SCREEN | WF_POPUP;
    // Passing &gTooltipWindow as the owner slot means destroying the window anywhere resets the
    // global to null, so the next Ui_SetTooltip builds a new one.
    gTooltipWindow = Ui_CreateWindow(&tmpl, &gTooltipWindow);
    UiElement* client = Ui_FindWindowElement(gTooltipWindow, UIID_CLIENT);
    if (!client) return;
    Ui_AllocHeapText(client, gTooltipText.size());
    client->flags |= EF_HEAP_TEXT | EF_CENTRE_X;
    // The size arithmetic subtracts the right and bottom values, so the negative ones inset the
    // text from the far edges just as the positive ones do from the near edges.
    client->rect = {kClientInset, kClientInset, -kClientInset - 1, -kClientInset - 1};
}

UiWindow* Ui_SetTooltip(const char* text, int32_t, SpriteRef picture, int32_t font) {
    LockGuard lock(gUiLock);
    if (!gTooltipWindow) Ui_CreateTooltipWindow();
    UiElement* client = Ui_FindWindowElement(gTooltipWindow, UIID_CLIENT);
    if (!client) return nullptr;
    // The text is cut to 511 characters to leave room for the terminator, and a null text becomes
    // empty.
    size_t length = text ? strnlen(text, gTooltipText.size() - 1) : 0;
    std::memcpy(gTooltipText.data(), text ? text : "", length);
    gTooltipText[length] = '\0';
    Ui_SetElementText(client, gTooltipText.data(), true);
    client->images[3].sprite = picture;
    client->flags = (client->flags & ~EF_FONT) | ((static_cast<uint32_t>(font) << kElementFontShift) & EF_FONT);
    int32_t width = 0;
    int32_t height = 0;
    if (gDisplay && gDisplay->fontTable) {
        const FontEntry& entry = gDisplay->fontTable[(client->flags & EF_FONT) >> kElementFontShift];
        width = Font_MeasureText(entry.glyphs, {gTooltipText.data(), length}, &entry.kerning);
        height = Font_LineHeight(entry.glyphs);
    }
    UiWindow* w = gTooltipWindow;
    // The window size is the measured text plus the client insets. A text 100 pixels wide and 12
    // high, with insets 4 and -5, gives {0, 0, 115, 21}. Without a display or font table both
    // measures are zero.
    w->rect = {0, 0, client->rect.left + width - client->rect.right + 6,
               height + client->rect.top - client->rect.bottom};
    w->contentWidth = w->rect.right + 1;
    w->contentHeight = w->rect.bottom + 1;
    return w;
}

UiWindow* Ui_ShowTooltip(const char* text, int32_t unused, SpriteRef picture, int32_t font) {
    LockGuard lock(gUiLock);
    UiWindow* window = Ui_SetTooltip(text, unused, picture, font);
    if (!window) return nullptr;
    Ui_OpenWindow(window, PLACE_TOOLTIP);
    gTooltipHideTime = Sys_GetTicks() + kShowTime;
    return window;
}

void Ui_TooltipShowStep() {
    if (gTooltipText[0] == '\0' || !gTooltipWindow) return;
    uint32_t now = Sys_GetTicks();
    if (gMouseX != gMousePrevX || gMouseY != gMousePrevY) gTooltipShowTime = now + kRestDelay;
    if (!(gTooltipWindow->flags & WF_OPEN) && Passed(now, gTooltipShowTime)) {
        Ui_OpenWindow(gTooltipWindow, PLACE_TOOLTIP);
        gTooltipHideTime = now + kShowTime;
    }
}

void Ui_TooltipHideStep() {
    if (gTooltipWindow && (gTooltipWindow->flags & WF_OPEN) && Passed(Sys_GetTicks(), gTooltipHideTime))
        Ui_CloseTooltip();
}

void Ui_CloseTooltip() {
    // Screens close it from their set-up, outside the toolkit's lock; the input thread reads it.
    LockGuard lock(gUiLock);
    gTooltipText[0] = '\0';
    if (!gTooltipWindow) return;
    Ui_CloseWindow(gTooltipWindow);
    if (UiElement* client = Ui_FindWindowElement(gTooltipWindow, UIID_CLIENT)) Ui_SetElementText(client, nullptr, true);
}
