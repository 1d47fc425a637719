// "ShipInfo": one window per slot of the fleet panel, listing what its ship carries; the player
// picks the ship's captain among its officers and may mark the ship as the new flagship.
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/flags.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_lists.h"
#include "engine/ui/ui_windows.h"
#include "port/fleet_panel.h"
#include "port/fleet_panels.h"
#include "port/port_messages.h"
#include "port/port_panels.h"
#include "port/port_screen.h"
#include "port/port_side_bar.h"
#include "port/port_windows.h"
#include "runtime/towns.h"
#include "ships/people_aboard.h"
#include "ships/ship_contents_list.h"
#include "ships/ship_object.h"

namespace {
// Layout ids of the flagship button and of the contents list in each window.
enum ShipInfoElement : int32_t {
    SI_FLAGSHIP = 11111,
    SI_LIST = 20000,
};
// One window per slot, from PW_SHIP_INFO_FIRST to PW_SHIP_INFO_LAST inclusive.
constexpr int32_t kShipInfoSlots = PW_SHIP_INFO_LAST - PW_SHIP_INFO_FIRST + 1;
// Same base as FP_FLAGSHIP_MARKER: the fleet panel's marker for slot n has id 25001 + n.
constexpr int32_t kShipInfoFlagshipMarker = 25001;
constexpr int32_t kShipInfoTitleFont = 2;
constexpr int32_t kShipInfoListFont = 4;
constexpr uint16_t kShipInfoCaptainEntry = 78;

// The officer rows of each slot's window, emptied when the window closes or opens again.
std::array<std::vector<ShipContentsOfficer>, kShipInfoSlots> sOfficerRows;

// Finds the slot by comparing the window with each ship information window; null, or any other
// window, gives -1.
int32_t ShipInfoSlotOf(const UiWindow* window) {
    for (int32_t slot = 0; slot < kShipInfoSlots; ++slot) {
        if (window && Port_Window(static_cast<PortWindowId>(PW_SHIP_INFO_FIRST + slot)) == window) return slot;
    }
    return -1;
}

// A slot past the panel's ships gives null; callers pass slots from ShipInfoSlotOf, which are
// never negative.
ShipObject* ShipInfoShip(int32_t slot) {
    return slot < static_cast<int32_t>(gFleetPanel.ships.size()) ? gFleetPanel.ships[static_cast<size_t>(slot)]
                                                                 : nullptr;
}

// Clears the officer rows of every window that is absent or no longer open, so a later click
// cannot match rows of a closed window.
void ForgetClosedShipInfos() {
    for (int32_t slot = 0; slot < kShipInfoSlots; ++slot) {
        const UiWindow* window = Port_Window(static_cast<PortWindowId>(PW_SHIP_INFO_FIRST + slot));
        if (!window || !(window->flags & WF_OPEN)) sOfficerRows[static_cast<size_t>(slot)].clear();
    }
}

SpriteRef ShipInfoCaptainMark() { return {gPortBank, kShipInfoCaptainEntry, 0}; }

// Officer rows are one pixel taller than the captain mark, or one line of the list font when the
// mark's sprite does not resolve.
ShipContentsStyle ShipInfoListStyle() {
    ShipContentsStyle style;
    style.font = kShipInfoListFont;
    style.goodNames = &gGoodShortNames;
    style.objects = true;
    style.minimums = true;
    style.captainMark = ShipInfoCaptainMark();
    const SpriteFrame* mark = Ui_ResolveSprite(style.captainMark);
    style.officerRowHeight = mark ? mark->height + 1 : ShipContents_LineHeight(kShipInfoListFont);
    return style;
}

// With a single ship the button is shown but disabled; otherwise its second state shows whether
// this ship leads the fleet.
void ShowShipInfoFlagshipButton(UiWindow* window, const ShipObject* ship) {
    UiElement* button = Ui_FindLayoutElement(window, SI_FLAGSHIP);
    if (!button) return;
    Ui_SetElementText(button, "Vaisseau amiral", false);
    Ui_ShowElement(button);
    if (gFleetPanel.ships.size() == 1) {
        Ui_DisableElement(button);
        return;
    }
    Ui_EnableElement(button);
    if (ship && (ship->header.flags & OF_FLEET_LEADER)) {
        Ui_SetState2(button);
    } else {
        Ui_ClearState2(button);
    }
}

// The title's font bits are replaced by font 2, and the heap text gets one byte more than the
// text, for its terminator.
void ShowShipInfoTitle(UiWindow* window, const ShipObject* ship) {
    UiElement* title = Ui_FindWindowElement(window, UIID_TITLE);
    if (!title || !ship) return;
    title->flags = (title->flags & ~EF_FONT) | (static_cast<uint32_t>(kShipInfoTitleFont) << kElementFontShift);
    const std::string_view name(ship->name.data(), strnlen(ship->name.data(), ship->name.size()));
    const std::string text = Port_ShipCannotSail(ship) ? " ne peut appareiller." : std::string(name);
    title->flags |= EF_HEAP_TEXT;
    Ui_AllocHeapText(title, text.size() + 1);
    Ui_SetElementText(title, text.c_str(), true);
}

// Setting currentShip here makes this slot's ship the one BoardSelectedPersons fills; stale rows
// are forgotten before this slot's list is filled again.
void ShipInfoOpened(UiWindow* window, int32_t slot) {
    gFleetPanel.currentShip = static_cast<uint8_t>(slot);
    ForgetClosedShipInfos();
    ShipObject* ship = ShipInfoShip(slot);
    ShowShipInfoFlagshipButton(window, ship);
    ShowShipInfoTitle(window, ship);
    sOfficerRows[static_cast<size_t>(slot)] = ShipContents_Fill(window, SI_LIST, ship, ShipInfoListStyle());
}

// Only a row belonging to one of the slot's officers makes a captain; a person whose reference no
// longer resolves changes nothing.
void ShipInfoChooseCaptain(const std::vector<ShipContentsOfficer>& officers, const UiElement* row) {
    for (const ShipContentsOfficer& officer : officers) {
        if (officer.row != row) continue;
        WorldObject* person = Obj_Resolve(officer.person);
        if (!person) return;
        Ship_MakeCaptain(person);
        ShipContents_MarkCaptain(officers, person, ShipInfoCaptainMark());
        return;
    }
}

void ShipInfoListClicked(const UiEvent* event, int32_t slot) {
    Port_Click(event);
    UiElement* row = ShipContents_RowAt(event->window, event->mouseX, event->mouseY);
    // A category row opens or shuts; any other row is tried as an officer. The list is laid out
    // again in either case.
    if (!ShipContents_ToggleCategory(row)) ShipInfoChooseCaptain(sOfficerRows[static_cast<size_t>(slot)], row);
    UiElement* list = Ui_FindLayoutElement(event->window, SI_LIST);
    if (list && list->firstChild) Ui_RelayoutList(list->firstChild);
}

void ShipInfoActivated(const UiEvent* event, int32_t slot) {
    if (!event->element) return;
    // The flagship button toggles its second state and records this slot as newFlagship.
    if (event->element == Ui_FindLayoutElement(event->window, SI_FLAGSHIP)) {
        Port_Click(event);
        if (event->element->flags & EF_STATE2) {
            Ui_ClearState2(event->element);
        } else {
            Ui_SetState2(event->element);
        }
        gFleetPanel.newFlagship = slot;
    } else if (event->element == Ui_FindLayoutElement(event->window, SI_LIST)) {
        ShipInfoListClicked(event, slot);
    }
}

// Nothing happens until some window has recorded a flagship; after that, only that slot's marker
// on the fleet panel stays visible.
void ShowChosenFlagship() {
    if (gFleetPanel.newFlagship < 0) return;
    for (int32_t slot = 0; slot < kShipInfoSlots; ++slot) {
        UiElement* marker = Ui_FindWindowElement(gPortFleetPanel, kShipInfoFlagshipMarker + slot);
        if (slot == gFleetPanel.newFlagship) {
            Ui_ShowElement(marker);
        } else {
            Ui_HideElement(marker);
        }
    }
}
}  // namespace

// Events from any window that is not a ship information window are ignored. Opening does nothing
// while the logbook flag is set. Activation makes the window's slot current first. A close request
// shows the chosen flagship, closes the window and forgets its rows.
int FleetMgr_ShipInfoHandler(UiEvent* event) {
    const int32_t slot = ShipInfoSlotOf(event->window);
    if (slot < 0) return 0;
    switch (event->code) {
        case UIEV_OPENED:
            if (!Flags_Any(FLAG_LOGBOOK_OPEN)) ShipInfoOpened(event->window, slot);
            break;
        case UIEV_ACTIVATED:
            gFleetPanel.currentShip = static_cast<uint8_t>(slot);
            ShipInfoActivated(event, slot);
            break;
        case UIEV_CLOSE_REQUEST:
            ShowChosenFlagship();
            Ui_CloseWindow(event->window);
            ForgetClosedShipInfos();
            break;
        default: break;
    }
    return 0;
}
