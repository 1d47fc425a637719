#pragma once
// One element alone on the screen, for tests that watch what an element draws in the presented
// frames of the real main loop.
#include "engine/core/locks.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_windows.h"

// Opens, under the GUI lock, a backdrop window whose client area is the 800 x 600 screen, holding
// one element at rect; ready (the element's drawing) runs before the window opens.
template <typename Ready>
void Test_OpenScreenElement(const ClipRect& rect, Ready ready) {
    LockGuard lock(gUiLock);
    WindowTemplate t;
    t.flags = WF_BACKDROP;
    t.rect = {-4, -4, 803, 603};  // the client area is the screen
    t.contentWidth = 800;
    t.contentHeight = 600;
    UiWindow* window = Ui_CreateWindow(&t, nullptr);
    UiElement* element = Ui_NewChild(Ui_FindWindowElement(window, UIID_CLIENT));
    element->rect = rect;
    ready(element);
    Ui_OpenWindow(window, PLACE_UNCHANGED);
}
