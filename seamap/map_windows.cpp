/*
 * Fills and drives the sea map's small windows: the hovered town's name, a town's information
 * sheet and the "FindTown" list. Each handler does its work on UIEV_OPENED, reading what the panel
 * set before opening (gMapHoverIndex, gInfoTown) and writing back the choice made (gFoundTown,
 * gFoundTownRow). The information sheet hides whatever the town's intelligence does not know, and
 * the list rebuilds its rows on every opening. The panel's handler can be detached and put back
 * around other windows.
 */
#include "seamap/map_windows.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/core/text.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_tooltip.h"
#include "engine/ui/ui_windows.h"
#include "runtime/port_texts.h"
#include "seamap/map_bank.h"
#include "seamap/map_marker.h"
#include "seamap/map_panel.h"
#include "seamap/map_places.h"
#include "seamap/map_state.h"

namespace {
// A nation value with no flag frame of its own: FlagFrame shows frame 6 for it, so nation 3 shows
// frame 3 and nation 7 shows frame 6.
constexpr int32_t kWindowsNoNation = 7;
// The highest place id a list row may carry; ClearRows and PressRow both use it as the bound.
constexpr int32_t kLastListedPlace = 85;

enum TownInfoId : int32_t {
    INFO_GOVERNOR = 100,
    INFO_FLAG = 101,
    INFO_ATTITUDE = 102,
    INFO_WEALTH = 103,
    INFO_GARRISON = 104,
    INFO_SIZE = 105,
    INFO_EXPORT = 106,
    INFO_IMPORT = 107,
};

void SetText(UiWindow* window, int32_t id, const char* utf8) { Map_SetText(window, id, utf8); }

void SetPicture(UiWindow* window, int32_t id, uint16_t entry, int32_t frame) {
    if (UiElement* element = Ui_FindWindowElement(window, id))
        Ui_SetSprite(element, SpriteRef{gMapBank, entry, static_cast<uint16_t>(frame)});
}

void SetTitle(UiWindow* window, const char* cp1252) { Map_SetRawText(window, UIID_TITLE, cp1252); }

uint16_t FlagFrame(uint8_t nation) { return static_cast<uint16_t>(nation == kWindowsNoNation ? 6 : nation); }

// A hover index outside the towns, such as -1, shows the treasure picture and an empty name.
void OpenTownName(UiWindow* window) {
    const int32_t index = gMapHoverIndex;
    if (index >= 0 && index < kMapPlaceTownCount) {
        SetPicture(window, 1, MAPBANK_FLAGS, FlagFrame(Map_TownNation(index)));
        Map_SetRawText(window, 2, Map_TownName(index));
        return;
    }
    SetPicture(window, 1, MAPBANK_TREASURE, 0);
    SetText(window, 2, "");
}

// A class picture or a hidden element when the value is not known.
void ShowClass(UiWindow* window, int32_t id, int32_t value, int32_t frame) {
    UiElement* element = Ui_FindWindowElement(window, id);
    if (!element) return;
    if (value < 0) {
        Ui_HideElement(element);
        return;
    }
    Ui_ShowElement(element);
    Ui_SetSprite(element, SpriteRef{gMapBank, MAPBANK_BUTTONS, static_cast<uint16_t>(frame)});
}

void OpenTownInfo(UiWindow* window) {
    const int32_t town = gInfoTown;
    const char* name = Map_TownName(town);
    SetTitle(window, name ? name : "");
    SetPicture(window, INFO_FLAG, MAPBANK_FLAGS, FlagFrame(Map_TownNation(town)));
    MapTownIntel intel;
    // Without valid intelligence the governor line is emptied and every picture from attitude to
    // import is hidden, garrison included because its id lies in that range; the flag stays shown.
    if (!Map_TownIntel(town, &intel) || !intel.valid) {
        SetText(window, INFO_GOVERNOR, "");
        for (int32_t id = INFO_ATTITUDE; id <= INFO_IMPORT; ++id)
            if (UiElement* element = Ui_FindWindowElement(window, id)) Ui_HideElement(element);
        return;
    }
    if (UiElement* governor = Ui_FindWindowElement(window, INFO_GOVERNOR))
        Ui_SetElementText(governor, intel.governor, false);
    // A negative class from the intelligence hides that picture through ShowClass.
    ShowClass(window, INFO_EXPORT, intel.firstGood, intel.firstGood);
    ShowClass(window, INFO_IMPORT, intel.lastGood, intel.lastGood);
    ShowClass(window, INFO_SIZE, intel.sizeClass, intel.sizeClass);
    // Wealth frames run the other way: class 0 shows frame 2 and class 2 shows frame 0.
    ShowClass(window, INFO_WEALTH, intel.wealthClass, 2 - intel.wealthClass);
    ShowClass(window, INFO_ATTITUDE, intel.attitudeClass, intel.attitudeClass);
    // The town records keep no garrison value: its picture stays hidden.
    ShowClass(window, INFO_GARRISON, -1, 0);
}

// In Windows-1252: the shared texts and plain ASCII.
const char* InfoTooltipText(int32_t id) {
    // Ids without a tooltip, the governor's among them, return null, and InfoTooltip then shows
    // nothing.
    switch (id) {
        case INFO_FLAG: return Port_Text(PORT_TEXT_NATIONALITY);
        case INFO_ATTITUDE: return "Attitude";
        case INFO_WEALTH: return "Richesse";
        case INFO_GARRISON: return Port_Text(PORT_TEXT_GARRISON);
        case INFO_SIZE: return "Population";
        case INFO_EXPORT: return "Principale exportation";
        case INFO_IMPORT: return "Principale importation";
        default: return nullptr;
    }
}

void InfoTooltip(int32_t id) {
    const char* text = InfoTooltipText(id);
    if (text) Ui_ShowTooltip(text, 0, SpriteRef{}, 2);
}

UiElement* ClientArea(UiWindow* window) { return Ui_FindWindowElement(window, UIID_CLIENT); }

void ClearRows(UiElement* client) {
    // Removes the rows of the previous opening by looking up each place id up to kLastListedPlace;
    // ids with no row are skipped.
    for (int32_t place = 0; place <= kLastListedPlace; ++place) {
        UiElement* row = Ui_FindElement(client->firstChild, client->childCount, place, false);
        if (row) Ui_DestroyElement(row);
    }
}

void OpenFindTown(UiWindow* window) {
    gFoundTown = -1;
    UiElement* client = ClientArea(window);
    if (!client) return;
    ClearRows(client);
    int32_t rows = 0;
    // Only inhabited towns get a row. The row id is the place index, so ids skip uninhabited
    // places while positions stay packed: the third row listed spans y 32 to 47.
    for (int32_t place = 0; place < kMapPlaceTownCount; ++place) {
        if (!Map_TownInhabited(place)) continue;
        UiElement* row = Ui_NewChild(client);
        row->id = place;
        row->rect = ClipRect{0, rows * kFindTownRowHeight, -1, rows * kFindTownRowHeight + kFindTownRowHeight - 1};
        row->flags = EF_CLICKABLE | EF_HOVER_HIGHLIGHT;
        Ui_SetElementText(row, Map_TownName(place), false);
        ++rows;
    }
    // A short list still fills the client area: a content shorter than the view would be scrolled
    // to its bottom and leave the view's top undrawn.
    const ClipRect shown = Ui_ResolveRect(client->rect, window->rect);
    // Example: three rows make 48 pixels, so a client area 200 pixels tall sets the content height
    // to 200.
    window->contentHeight = std::max(rows * kFindTownRowHeight, shown.bottom - shown.top + 1);
    Ui_ClampScroll(window);
    Ui_FitScrollThumbs(window);
}

void PressRow(UiWindow* window, UiElement* row) {
    // The previously chosen row loses its mark before the new one is marked; the choice is written
    // to both gFoundTownRow and gFoundTown, and then the window closes.
    if (row->id < 0 || row->id > kLastListedPlace) return;
    if (UiElement* client = ClientArea(window)) {
        if (UiElement* previous = Ui_FindElement(client->firstChild, client->childCount, gFoundTownRow, false))
            Ui_ClearState2(previous);
    }
    Ui_SetState2(row);
    gFoundTownRow = row->id;
    gFoundTown = row->id;
    Ui_CloseWindow(window);
}
}  // namespace

// Both do nothing before the panel window exists.
void Map_RestorePanelHandler() {
    if (gPanelWindow) gPanelWindow->handler = Map_PanelHandler;
}

void Map_RemovePanelHandler() {
    if (gPanelWindow) gPanelWindow->handler = nullptr;
}

// Returns 1 for every event, so each one counts as handled.
int Map_TownNameHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) OpenTownName(event->window);
    if (event->code == UIEV_CLOSE_REQUEST) Ui_CloseWindow(event->window);
    return 1;
}

int Map_TownInfoHandler(UiEvent* event) {
    switch (event->code) {
        case UIEV_OPENED: OpenTownInfo(event->window); return 1;
        case UIEV_CLOSE_REQUEST: Ui_CloseWindow(event->window); return 1;
        case UIEV_ELEMENT_ENTER:
            if (event->element) InfoTooltip(event->element->id);
            return 1;
        // Events other than these three return 0 and are left unhandled.
        default: return 0;
    }
}

int Map_FindTownHandler(UiEvent* event) {
    switch (event->code) {
        case UIEV_OPENED: OpenFindTown(event->window); return 1;
        case UIEV_CLOSE_REQUEST:
            // Closing without a pick reports no town found.
            gFoundTown = -1;
            Ui_CloseWindow(event->window);
            return 1;
        case UIEV_ACTIVATED:
            if (event->element) PressRow(event->window, event->element);
            return 1;
        default: return 1;  // keys reach the list and do nothing
    }
}
