#pragma once
// The battle screen's windows as far as the unit pop-ups need them, made from a layout our writer
// builds: a backdrop root window whose element 100 is the world view (screen pixels 16..783 x
// 8..588), and the nine container windows. Container i is 60 + 10 i pixels wide and 40 high, its
// background colour 20 + i; its elements are a text 1, a button 2 (colour 40 + i), a custom-draw
// element 3, an element 120 and a button 99, in that order.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/core/locks.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_layout.h"
#include "runtime/camera.h"
#include "ships/unit_popup.h"

inline ElementTemplate PopupWindows_Element(int32_t id, ClipRect rect, uint8_t kind, uint32_t image, uint32_t flags) {
    ElementTemplate e;
    e.id = id;
    e.rect = rect;
    e.kinds.fill(kind);
    e.images.fill(image);
    e.flags = flags;
    snprintf(e.name, sizeof e.name, "e%d", id);
    return e;
}

inline void PopupWindows_Add(LayoutDesc& layout, const char* name, uint32_t flags, ClipRect rect,
                             const std::vector<ElementTemplate>& elements) {
    Ui_AddLayoutWindow(layout, name, flags, rect, elements);
}

inline std::vector<uint8_t> PopupWindows_Layout() {
    LayoutDesc layout;
    PopupWindows_Add(layout, "BattleScreen", WF_BACKDROP, {-4, -4, 803, 603},
                     {PopupWindows_Element(100, {16, 8, 783, 588}, IMG_NONE, 0, 0)});
    for (uint32_t i = 0; i < kPopupContainerCount; ++i) {
        const int32_t width = 60 + 10 * static_cast<int32_t>(i);
        PopupWindows_Add(layout, kPopupContainerNames[i], 0, {100, 50, 100 + width - 1, 89},
                         {PopupWindows_Element(100, {0, 0, width - 1, 39}, IMG_COLOUR, 20 + i, 0),
                          PopupWindows_Element(1, {2, 2, 41, 11}, IMG_NONE, 0, 0),
                          PopupWindows_Element(2, {2, 14, 11, 23}, IMG_COLOUR, 40 + i, EF_CLICKABLE),
                          PopupWindows_Element(3, {14, 14, 23, 23}, IMG_DRAW_FN, 0, 0),
                          PopupWindows_Element(120, {26, 14, 35, 23}, IMG_COLOUR, 70, 0),
                          PopupWindows_Element(99, {38, 14, 47, 23}, IMG_COLOUR, 60, EF_CLICKABLE | EF_HOLD)});
    }
    return Ui_WriteLayout(layout);
}

// Creates the windows, opens the root one and puts the battle view's rectangle in gViewRect.
inline void PopupWindows_Create() {
    LockGuard ui(gUiLock);
    const std::vector<uint8_t> layout = PopupWindows_Layout();
    gScreenRootWindow = Ui_CreateWindowFromLayout(layout, "BattleScreen", nullptr, nullptr, &gScreenRootWindow);
    for (size_t i = 0; i < kPopupContainerCount; ++i) {
        gPopupContainers[i] =
            Ui_CreateWindowFromLayout(layout, kPopupContainerNames[i], nullptr, nullptr, &gPopupContainers[i]);
    }
    Ui_OpenWindow(gScreenRootWindow, PLACE_LAYOUT);
    Ui_ElementRectById(gScreenRootWindow, 100, &gViewRect);
}

// Destroys the windows; the owner slots clear themselves.
inline void PopupWindows_Destroy() {
    LockGuard ui(gUiLock);
    Ui_DestroyWindow(gScreenRootWindow);
    for (UiWindow* window : gPopupContainers) Ui_DestroyWindow(window);
}

inline UiElement* PopupWindows_View() { return Ui_FindWindowElement(gScreenRootWindow, 100); }
