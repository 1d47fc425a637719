/*
 * Runs the load page of the start-up screen. Opening fills one name line and one description line
 * per save slot, a click on a name selects that slot and enables the load button, and the load
 * button fades to black and queues the actual read on the main thread. The chosen slot lives in
 * gSelectedSlot and is reset on each opening. gLoadPage remembers the page, so a refusal reported
 * later from Menu_LoadSlot writes its message only while that page is still the active panel.
 */
#include "frontend/menu_load_page.h"

#include <string>
#include <string_view>

#include "engine/core/locks.h"
#include "engine/gfx/palette.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_windows.h"
#include "frontend/logbook_controls.h"
#include "frontend/menu_common.h"
#include "frontend/menu_screen.h"
#include "frontend/save_slots.h"
#include "runtime/save_head.h"
#include "runtime/screen_fade.h"
#include "runtime/world_hooks.h"

namespace {
enum : int32_t { kTitle = 1, kBorder = 2, kFirstName = 5, kLastName = 17, kSlotLoadButton = 99, kSlotMenuButton = 100 };
constexpr int kNormalFont = 4;
constexpr int kSelectedFont = 3;
constexpr int kLoadWaitCursor = 3;
constexpr int kLoadNormalCursor = 8;

// The page as it was last opened, so that a late refusal writes into no other panel.
UiWindow* gLoadPage = nullptr;

UiElement* LoadPageElement(UiWindow* window, int32_t id) { return Ui_FindWindowElement(window, id); }

// Names sit at odd ids from 5, with each description one id above: slot 0 uses 5 and 6, slot 6
// uses 17 and 18.
int32_t NameId(int slot) { return kFirstName + 2 * slot; }

void ShowLoadHeapText(UiElement* element, std::string_view text, size_t capacity) {
    if (!element) return;
    element->flags |= EF_HEAP_TEXT;
    // The buffer is reallocated only when its size differs from the requested capacity, so
    // repeated openings reuse it.
    if (element->heapText.size() != capacity) Ui_AllocHeapText(element, capacity);
    Ui_SetElementText(element, std::string(text).c_str(), true);
}

void Open(UiWindow* window) {
    gLoadPage = window;
    Logbook_ListSaveSlots();
    Ui_SetElementTextById(window, kTitle, "Charger une partie", false);
    // The border is grafted once: a second opening keeps it.
    UiElement* border = LoadPageElement(window, kBorder);
    if (border && !border->firstChild) Ui_GraftLayout(border, "WindowBorder");
    for (int slot = 0; slot < kSaveSlotCount; ++slot) {
        const SaveSlotEntry& entry = gSaveSlots[static_cast<size_t>(slot)];
        UiElement* name = LoadPageElement(window, NameId(slot));
        Logbook_SetFont(name, kNormalFont);
        ShowLoadHeapText(name, Logbook_FittingText(name, entry.name.data()), entry.name.size());
        // A slot that Save_SlotCanLoad refuses keeps its name on the page, but disabled.
        if (name) Save_SlotCanLoad(entry) ? Ui_EnableElement(name) : Ui_DisableElement(name);
        UiElement* description = LoadPageElement(window, NameId(slot) + 1);
        ShowLoadHeapText(description, Logbook_FittingText(description, Save_SlotLine(entry)), entry.description.size());
    }
    // No slot is chosen after an opening, so the load button stays disabled until Select enables
    // it.
    gSelectedSlot = kNoSlot;
    Ui_SetElementTextById(window, kSlotLoadButton, "Charger", false);
    Ui_DisableElement(LoadPageElement(window, kSlotLoadButton));
    Ui_SetElementTextById(window, kSlotMenuButton, "Menu principal", false);
}

void Select(UiEvent* event) {
    Menu_Click(event);
    if (gSelectedSlot != kNoSlot) Logbook_SetFont(LoadPageElement(event->window, NameId(gSelectedSlot)), kNormalFont);
    // The slot is recovered from the element id: id 9 gives (9 - 5) / 2 = 2.
    gSelectedSlot = static_cast<int8_t>((event->element->id - kFirstName) / 2);
    Logbook_SetFont(event->element, kSelectedFont);
    Ui_EnableElement(LoadPageElement(event->window, kSlotLoadButton));
}

void Load(UiEvent* event) {
    if (gSelectedSlot == kNoSlot) {
        Menu_RefuseClick(event);
        return;
    }
    Menu_Click(event);
    Input_SetCursor(kLoadWaitCursor);
    Screen_FadeToBlack();
    int slot = gSelectedSlot;
    int32_t x = event->mouseX;
    int32_t y = event->mouseY;
    // The task captures the slot and the mouse position by value, not the event.
    Sys_RunOnMainThread([slot, x, y] { Menu_LoadSlot(slot, x, y); });
}
// The refused slot's line says why nothing was loaded.
void ShowRefusal(int slot) {
    LockGuard lock(gUiLock);
    // The check runs under gUiLock. A refusal that arrives after the player has left the page, or
    // one for a slot out of range, changes nothing.
    if (!gActivePanel || gActivePanel != gLoadPage || slot < 0 || slot >= kSaveSlotCount) return;
    UiElement* description = LoadPageElement(gActivePanel, NameId(slot) + 1);
    // The refusal text reuses the description's current buffer size instead of reallocating.
    if (description) ShowLoadHeapText(description, kGameNotLoadedText, description->heapText.size());
}
}  // namespace

void Menu_LoadSlot(int slot, int32_t mouseX, int32_t mouseY) {
    Screen_WaitFade();
    // A non-negative result from Hook_ReadSave ends here; only a failed read brings the menu back.
    if (Hook_ReadSave(Save_SlotPath(slot)) >= 0) return;
    // The fade target goes back to the screen palette, and the fade that follows undoes the fade
    // to black that Load started.
    Pal_SetFadeTarget(gScreenPalette);
    Screen_StartFade(15);
    Input_SetCursor(kLoadNormalCursor);
    UiEvent at;
    at.mouseX = mouseX;
    at.mouseY = mouseY;
    // The refusal click needs an event only for its mouse position, so a local one carries the
    // position that Load saved.
    Menu_RefuseClick(&at);
    ShowRefusal(slot);
}

int Menu_LoadGameHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        Open(event->window);
        return 0;
    }
    int32_t id = event->element ? event->element->id : 0;
    // Only the odd ids 5 to 17 are slot names; the even ids between them are descriptions and
    // select nothing.
    bool slotName = id >= kFirstName && id <= kLastName && (id - kFirstName) % 2 == 0;
    if (event->code == UIEV_ACTIVATED && slotName) Select(event);
    if (event->code == UIEV_RELEASED && id == kSlotLoadButton) Load(event);
    if (event->code == UIEV_RELEASED && id == kSlotMenuButton) {
        Menu_Click(event);
        Menu_ReplacePanel(gMainMenuPanel);
    }
    return 0;
}
