#include "runtime/pause_window.h"

#include <cstring>

#include "engine/core/gov_clip_lock.h"
#include "engine/core/locks.h"
#include "engine/gfx/font.h"
#include "engine/shell/display.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"

UiWindow* gPauseWindow = nullptr;

namespace {
constexpr const char* kPauseText = "Jeu en pause";
constexpr int32_t kTemplateSide = 50;

const FontEntry* CurrentFont() { return gDisplay && gDisplay->fontTable ? &gDisplay->fontTable[0] : nullptr; }

// The element's coordinates are insets from the window's edges, so the window grows by them.
void SizeToText(UiWindow* window, UiElement* text) {
    const FontEntry* font = CurrentFont();
    int32_t textWidth = font ? Font_MeasureText(font->glyphs, kPauseText, &font->kerning) : 0;
    int32_t fontHeight = font ? Font_LineHeight(font->glyphs) : 0;
    window->width = textWidth + 6 + kTemplateSide + (text->rect.left - text->rect.right);
    window->height = fontHeight + 20 + (text->rect.top - text->rect.bottom);
    // The client area shows the content, which must grow with the window or the text is cut.
    window->contentWidth = textWidth + 6 + kTemplateSide;
    window->contentHeight = fontHeight + 20;
    window->rect.right = window->rect.left + window->width - 1;
    window->rect.bottom = window->rect.top + window->height - 1;
}

void CreatePauseWindow() {
    WindowTemplate tmpl;
    tmpl.contentWidth = kTemplateSide;
    tmpl.contentHeight = kTemplateSide;
    tmpl.rect = {0, 0, kTemplateSide - 1, kTemplateSide - 1};
    tmpl.flags = WF_KEEP_ON_SCREEN;
    UiWindow* window = Ui_CreateWindow(&tmpl, &gPauseWindow);
    gPauseWindow = window;
    UiElement* text = Ui_FindWindowElement(window, UIID_CLIENT);
    if (!text) return;
    std::strncpy(text->name, kPauseText, sizeof text->name - 1);
    SizeToText(window, text);
    text->flags |= EF_CENTRE_X | EF_CENTRE_Y;
}
}  // namespace

bool Screen_Pause() {
    {
        LockGuard ui(gUiLock);
        if (!gPauseWindow) CreatePauseWindow();
        Ui_OpenWindow(gPauseWindow, PLACE_SCREEN_CENTRE);
    }
    // Held locks would deadlock the wait: the thread's pass under way may be waiting for them.
    Disp_SuspendThread();
    // The clips' and the display's locks in their order: whoever still steps or draws a clip on
    // another thread finishes before the pause goes on.
    LockGuard advisor(gAdvisorLock);
    LockGuard governor(gGovClipLock);
    LockGuard display(gDisplayLock);
    return false;
}

void Screen_Unpause() {
    if (gPauseWindow) Ui_CloseWindow(gPauseWindow);
    Disp_ResumeThread();
}
