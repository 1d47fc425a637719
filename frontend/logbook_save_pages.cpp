// The logbook's load and save pages (pages 6 and 7, both built from "LoadAndSave").
#include <string>
#include <string_view>

#include "engine/shell/app_shell.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_text_edit.h"
#include "engine/ui/ui_windows.h"
#include "frontend/logbook.h"
#include "frontend/logbook_controls.h"
#include "frontend/logbook_pages.h"
#include "frontend/menu_common.h"
#include "frontend/save_slots.h"
#include "runtime/save_head.h"
#include "runtime/world_hooks.h"

namespace {
// Runs the logbook's load and save pages, which share one layout. Each opening lists the save
// slots from gSaveSlots; picking a slot switches its name to font 4 and enables the action button.
// The action hands the read or write to the main thread. The chosen slot is kept in gSelectedSlot,
// which goes back to kNoSlot at every listing. A failed read reopens the load page and a failed
// write keeps the save page open, and either one then replaces the slots with a message and an OK
// button; cancel or OK closes the logbook.
enum : int32_t {
    ID_FIRST_NAME = 1,
    ID_LAST_NAME = 7,
    ID_FIRST_DESCRIPTION = 11,
    ID_ACTION = 99,
    ID_CANCEL = 100,
    ID_MESSAGE = 1000,
    ID_MESSAGE_OK = 1001,
};
// Page numbers that Logbook_Open and gLogbookPages use for these two pages.
constexpr int32_t kLoadPage = 6;
constexpr int32_t kSavePage = 7;
// The cursor shown while a read or write is pending, and the one restored after a failed write.
constexpr int kSaveWaitCursor = 3;
constexpr int kSaveNormalCursor = 8;
constexpr const char* kNotSavedText =
    "Partie non sauvegard\xE9"
    "e.";

UiElement* Element(UiWindow* window, int32_t id) { return Ui_FindWindowElement(window, id); }

void ShowHeapText(UiElement* element, const char* text, size_t capacity) {
    if (!element) return;
    // The buffer is reallocated only when its size differs, so it stays at the slot field's size,
    // within which the save page's text field edits.
    if (element->heapText.size() != capacity) Ui_AllocHeapText(element, capacity);
    Ui_SetElementText(element, text, true);
}

// The action button disabled, the cancel button, the slot rows; no slot chosen.
void ShowSlots(UiWindow* window, const char* action, bool editable) {
    Logbook_ListSaveSlots();
    Ui_SetElementTextById(window, ID_ACTION, action, false);
    Logbook_SetFont(Element(window, ID_ACTION), 3);
    Ui_DisableElement(Element(window, ID_ACTION));
    Ui_SetElementTextById(window, ID_CANCEL, "Annuler", false);
    Logbook_SetFont(Element(window, ID_CANCEL), 3);
    for (int32_t slot = 0; slot < kSaveSlotCount; ++slot) {
        const SaveSlotEntry& entry = gSaveSlots[static_cast<size_t>(slot)];
        UiElement* name = Element(window, ID_FIRST_NAME + slot);
        Logbook_SetFont(name, 3);
        // The load page draws what fits of the name; the save page's field edits the whole name.
        const std::string_view fitting = editable ? entry.name.data() : Logbook_FittingText(name, entry.name.data());
        // The heap text keeps the full name's capacity even when only the fitting part is shown.
        ShowHeapText(name, std::string(fitting).c_str(), entry.name.size());
        if (name) {
            // Only the save page makes the names editable text fields.
            name->flags = editable ? (name->flags | EF_TEXT_FIELD) : (name->flags & ~EF_TEXT_FIELD);
            // On the load page, a slot that Save_SlotCanLoad refuses is disabled.
            if (editable || Save_SlotCanLoad(entry)) {
                Ui_EnableElement(name);
            } else {
                Ui_DisableElement(name);
            }
        }
        UiElement* description = Element(window, ID_FIRST_DESCRIPTION + slot);
        ShowHeapText(description, std::string(Logbook_FittingText(description, Save_SlotLine(entry))).c_str(),
                     entry.description.size());
    }
    // A fresh listing leaves no slot chosen, so the action button stays disabled until a slot is
    // picked.
    gSelectedSlot = kNoSlot;
}

void HideMessage(UiWindow* window) {
    Ui_HideElement(Element(window, ID_MESSAGE));
    Ui_HideElement(Element(window, ID_MESSAGE_OK));
}

void HoverButtons(const UiEvent* event) {
    const int32_t id = event->element ? event->element->id : -1;
    // Entering the action or cancel button switches it to font 4 and leaving it switches it back
    // to 3; other elements are left alone.
    if (id != ID_ACTION && id != ID_CANCEL) return;
    Logbook_SetFont(event->element, event->code == UIEV_ELEMENT_ENTER ? 4 : 3);
}

void SelectSlot(const UiEvent* event, int32_t slot) {
    Menu_Click(event);
    // The previous choice's name goes back to font 3 before the new one takes font 4.
    if (gSelectedSlot != kNoSlot) Logbook_SetFont(Element(event->window, ID_FIRST_NAME + gSelectedSlot), 3);
    gSelectedSlot = static_cast<int8_t>(slot);
    Logbook_SetFont(event->element, 4);
    Ui_EnableElement(Element(event->window, ID_ACTION));
}

bool IsSlotButton(int32_t id) { return id >= ID_FIRST_NAME && id <= ID_LAST_NAME; }

// Every element of the page's client area shown or hidden.
void ShowClientElements(UiWindow* window, bool show) {
    UiElement* client = Ui_FindWindowElement(window, UIID_CLIENT);
    if (!client) return;
    UiElement* element = client->firstChild;
    // Walks at most childCount siblings, stopping early at a null link.
    for (int32_t i = 0; element && i < client->childCount; ++i, element = element->next) {
        if (show) {
            Ui_ShowElement(element);
        } else {
            Ui_HideElement(element);
        }
    }
}

// The page's one message and its OK button in place of the slots.
void ShowMessage(UiWindow* window, const char* text) {
    // All client elements are hidden first, so only the message and its OK are shown afterwards.
    ShowClientElements(window, false);
    Ui_SetElementTextById(window, ID_MESSAGE, text, false);
    Ui_SetElementTextById(window, ID_MESSAGE_OK, "OK", false);
    Ui_ShowElement(Element(window, ID_MESSAGE));
    Ui_ShowElement(Element(window, ID_MESSAGE_OK));
}

// Runs on the main thread once the logbook has closed: a refused file leaves the game as it was,
// and the load page comes back to say so.
void ReadSave(const std::string& path, UiEvent click) {
    // A non-negative result means the read succeeded, and nothing more is shown.
    if (Hook_ReadSave(path) >= 0) return;
    // The logbook was closed before the read, so the load page is opened again to carry the
    // message.
    Logbook_Open(kLoadPage, 0);
    Menu_RefuseClick(&click);
    UiWindow* page = gLogbookPages[kLoadPage].window;
    // The message is shown only if the load page is still the one showing.
    if (Logbook_IsOpen() && Logbook_CurrentPage() == kLoadPage && page) ShowMessage(page, kGameNotLoadedText);
}

void LoadSelected(const UiEvent* event) {
    // Without a valid chosen slot the action does nothing.
    if (gSelectedSlot < 0 || gSelectedSlot >= kSaveSlotCount) return;
    Menu_Click(event);
    Input_SetCursor(kSaveWaitCursor);
    // The logbook closes before the read is queued; ReadSave reopens it only on failure.
    Logbook_Close();
    const std::string path = Save_SlotPath(gSelectedSlot);
    // The queued call gets its own event carrying the click's pointer position, for
    // Menu_RefuseClick on failure.
    UiEvent click;
    click.mouseX = event->mouseX;
    click.mouseY = event->mouseY;
    Sys_RunOnMainThread([path, click] { ReadSave(path, click); });
}

void OpenSavePage(UiWindow* window) {
    // While FLAG_NO_SAVE is set the page shows only a message in place of the slots.
    if (!Flags_Any(FLAG_NO_SAVE)) {
        ShowClientElements(window, true);
        HideMessage(window);
        ShowSlots(window, "Sauvegarder", true);
        return;
    }
    ShowMessage(window, "Vous ne pouvez sauvegarder \xE0 ce moment du jeu.");
}

// Runs on the main thread: a written save closes the logbook; a failed write keeps the save page
// open and says so, or the player would leave believing the game saved.
void WriteSave(const std::string& path, const std::string& name, const std::string& line, UiEvent click) {
    // A result of 0 means the write succeeded.
    if (Hook_WriteSave(path, name, line) == 0) {
        Logbook_Close();
        return;
    }
    Input_SetCursor(kSaveNormalCursor);
    Menu_RefuseClick(&click);
    UiWindow* page = gLogbookPages[kSavePage].window;
    if (Logbook_IsOpen() && Logbook_CurrentPage() == kSavePage && page) ShowMessage(page, kNotSavedText);
}

void SaveSelected(const UiEvent* event) {
    if (gSelectedSlot < 0 || gSelectedSlot >= kSaveSlotCount) return;
    Menu_Click(event);
    Input_SetCursor(kSaveWaitCursor);
    const std::string path = Save_SlotPath(gSelectedSlot);
    // Zero-filled before Logbook_SaveDescription writes the slot's description line into it.
    std::array<char, 128> description{};
    Logbook_SaveDescription(description);
    // The name field edits its own copy of the slot's name.
    const UiElement* field = Element(event->window, ID_FIRST_NAME + gSelectedSlot);
    // Without the field, the slot's stored name is saved.
    const std::string name(field ? Ui_ElementText(field) : std::string_view(gSaveSlots[gSelectedSlot].name.data()));
    const std::string line(description.data());
    UiEvent click;
    click.mouseX = event->mouseX;
    click.mouseY = event->mouseY;
    // Path, name and line are captured by value, so the queued write does not read the page's
    // elements.
    Sys_RunOnMainThread([path, name, line, click] { WriteSave(path, name, line, click); });
}
}  // namespace

int Logbook_LoadPageHandler(UiEvent* event) {
    const int32_t id = event->element ? event->element->id : -1;
    switch (event->code) {
        case UIEV_OPENED:
            ShowClientElements(event->window, true);
            HideMessage(event->window);
            ShowSlots(event->window, "Charger", false);
            break;
        case UIEV_ELEMENT_ENTER:
        case UIEV_ELEMENT_LEAVE: HoverButtons(event); break;
        case UIEV_ACTIVATED:
            if (IsSlotButton(id)) {
                // A slot that cannot be loaded refuses the click and stays unchosen.
                if (!Save_SlotCanLoad(gSaveSlots[static_cast<size_t>(id - ID_FIRST_NAME)])) {
                    Menu_RefuseClick(event);
                } else {
                    SelectSlot(event, id - ID_FIRST_NAME);
                }
            } else if (id == ID_ACTION) {
                LoadSelected(event);
            } else if (id == ID_CANCEL || id == ID_MESSAGE_OK) {
                Menu_Click(event);
                Logbook_Close();
            }
            break;
        default: break;
    }
    return 0;
}

int Logbook_SavePageHandler(UiEvent* event) {
    const int32_t id = event->element ? event->element->id : -1;
    switch (event->code) {
        case UIEV_OPENED: OpenSavePage(event->window); break;
        case UIEV_ELEMENT_ENTER:
        case UIEV_ELEMENT_LEAVE: HoverButtons(event); break;
        case UIEV_ACTIVATED:
            if (IsSlotButton(id)) {
                SelectSlot(event, id - ID_FIRST_NAME);
                // An empty slot's placeholder name goes as soon as the player types a name.
                if (Ui_ElementText(event->element) == kEmptySlotName) Input_ReplaceTextOnType(event->element);
            } else if (id == ID_ACTION) {
                SaveSelected(event);
            } else if (id == ID_CANCEL || id == ID_MESSAGE_OK) {
                // Cancel and the message's OK close the whole logbook here as well.
                Menu_Click(event);
                Logbook_Close();
            }
            break;
        default: break;
    }
    return 0;
}
