// The victory screen's windows and the screen's part of "RightSide": the panel buttons, leaving
// and the logbook.
#include "battle/victory_windows.h"

#include "battle/pillage_screen.h"
#include "battle/salvage_window.h"
#include "battle/victory_loot.h"
#include "battle/victory_ships.h"
#include "battle/victory_state.h"
#include "battle/victory_town.h"
#include "engine/audio/effect_tables.h"
#include "engine/audio/sound_effects.h"
#include "engine/gfx/math.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "runtime/campaign.h"
#include "runtime/campaign_screen.h"
#include "runtime/screen_table.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "runtime/world_hooks.h"
#include "ships/leaving_confirm.h"
#include "ships/ship_object.h"

namespace {
// A layout window's name and its handler; the null handlers of the BackDrop and MessageWindow rows
// are replaced by Handler().
struct VictoryWindowRow {
    const char* name;
    UiHandler handler;
};

// In creation order, one row per slot of VictoryWindow.
const VictoryWindowRow kVictoryWindowRows[VW_COUNT] = {
    {"RightSide", Pillage_RightSideHandler},
    {"SeaPillage", Pillage_SeaPillageHandler},
    {"BackDrop", nullptr},
    {"MessageWindow", nullptr},
    {"Destroy", Pillage_DestroyHandler},
    {"Occupy", Pillage_OccupyHandler},
    {"Torture", Pillage_TortureHandler},
    {"StdMessage", Pillage_NoSailorsMessageHandler},
    {"StdMessage", Pillage_NoOfficerMessageHandler},
    {"StdMessage", Pillage_SunkShipsMessageHandler},
    {"CashPopup", Pillage_CashPopupHandler},
    {"Booty", Pillage_BootyHandler},
    {"StdMessage", Battle_LeavingConfirmHandler},
    {"StdMessage", Pillage_NoMoreShipsMessageHandler},
    {"StdMessage", Pillage_FleetFullMessageHandler},
};

// Element ids inside RightSide. 10..13 are the town buttons that index kTownPanels, 16..21 the
// ship actions and 25..28 the leave buttons of kLeaveRows.
enum RightSideElement : int32_t {
    RS_ADVISOR = 5,
    RS_FAME_LABEL = 6,
    RS_INFAMY_LABEL = 7,
    RS_LOOT_LABEL = 8,
    RS_BOOTY = 10,
    RS_OCCUPY = 11,
    RS_TORTURE = 12,
    RS_DESTROY = 13,
    RS_SHIPS = 14,
    RS_TOWN = 15,
    RS_ONE_SHIP = 16,
    RS_ALL_SHIPS = 17,
    RS_STEAL = 18,
    RS_KILL = 19,
    RS_SINK = 20,
    RS_SHIP_ACTIONS_EXTRA = 21,
    RS_TO_PORT = 25,
    RS_TO_MAP = 26,
    RS_TO_SAILING = 27,
    RS_TO_BATTLE = 28,
    RS_HIDDEN = 29,
    RS_LOGBOOK = 100,
};
constexpr int32_t kClickGroup = 3;

// The panel of each town button 10..13.
constexpr VictoryWindow kTownPanels[] = {VW_BOOTY, VW_OCCUPY, VW_TORTURE, VW_DESTROY};

// A leave button, the screen it asks for and the reason handed to the leaving confirmation.
struct LeaveRow {
    int32_t element;
    int32_t screen;
    int32_t reason;
};
constexpr LeaveRow kLeaveRows[] = {
    {RS_TO_PORT, SCREEN_PORT, 9},
    {RS_TO_MAP, SCREEN_SEA_MAP, 11},
    {RS_TO_SAILING, SCREEN_SAILING, 8},
    {RS_TO_BATTLE, SCREEN_BATTLE, 1},
};

// When the port panels provide slots for BackDrop and MessageWindow, creation writes through those
// pointers; every other row lives in gVictoryWindows.
UiWindow** Slot(size_t row) {
    const PortPanelSeams& port = gScreenSeams.portPanels;
    if (row == VW_BACKDROP && port.fleetPanel) return port.fleetPanel;
    if (row == VW_MESSAGE_WINDOW && port.messageWindow) return port.messageWindow;
    return &gVictoryWindows[row];
}

// Those two rows always take the port panels' handlers instead of the table's entries.
UiHandler Handler(size_t row) {
    if (row == VW_BACKDROP) return gScreenSeams.portPanels.fleetPanelHandler;
    if (row == VW_MESSAGE_WINDOW) return gScreenSeams.portPanels.messageHandler;
    return kVictoryWindowRows[row].handler;
}

UiWindow* RightSide() { return gVictoryWindows[VW_RIGHT_SIDE]; }

// Each element helper below does nothing when RightSide or the element is missing.
UiElement* Element(int32_t id) { return RightSide() ? Ui_FindWindowElement(RightSide(), id) : nullptr; }

void Show(int32_t id, bool shown) {
    if (UiElement* element = Element(id)) shown ? Ui_ShowElement(element) : Ui_HideElement(element);
}

void Press(int32_t id, bool pressed) {
    if (UiElement* element = Element(id)) pressed ? Ui_SetState2(element) : Ui_ClearState2(element);
}

void Enable(int32_t id, bool enabled) {
    if (UiElement* element = Element(id)) enabled ? Ui_EnableElement(element) : Ui_DisableElement(element);
}

// Sets a RightSide button's text, visibility and pressed state in one call.
void Label(int32_t id, const char* utf8, bool shown, bool pressed) {
    if (!RightSide()) return;
    Salvage_SetText(RightSide(), id, utf8);
    Show(id, shown);
    Press(id, pressed);
}

// Closes the active panel (it hears the request first) and opens the slot's window in its
// place; false when that panel was already the active one.
bool SwitchPanel(VictoryWindow panel) {
    UiWindow* next = gVictoryWindows[panel];
    if (next == gActivePanel) return false;
    // The close request goes first; the existence and open checks cover a panel that is gone or
    // closed after hearing it.
    if (UiWindow* active = gActivePanel) {
        Ui_SendEvent(active, nullptr, UIEV_CLOSE_REQUEST);
        if (Ui_WindowExists(active) && (active->flags & WF_OPEN)) Ui_CloseWindow(active);
    }
    // A missing slot window leaves no active panel, though the call still returns true.
    gActivePanel = next ? Ui_OpenWindow(next, PLACE_LAYOUT) : nullptr;
    return true;
}

// ONE_SHIP starts pressed, matching the singleShip flag that Opened sets.
void ShowShipActions(bool shown) {
    Label(RS_ONE_SHIP, "UN SEUL", shown, true);
    Label(RS_ALL_SHIPS, "TOUS", shown, false);
    Label(RS_STEAL, "DEROBER NAVIRE", shown, false);
    Label(RS_KILL, "TUER CET EQUIPAGE", shown, false);
    Label(RS_SINK, "COULER LE NAVIRE", shown, false);
    Show(RS_SHIP_ACTIONS_EXTRA, shown);
}

// Torture and Destroy show only while still available, so they stay hidden after an appointment.
// Booty is the first panel shown, and only the port exit is enabled.
void OpenTownPanels() {
    Label(RS_BOOTY, "BUTIN", true, true);
    Label(RS_OCCUPY, "OCCUPER", true, false);
    Label(RS_TORTURE, "TORTURER", gVictory.tortureAvailable != 0, false);
    Label(RS_DESTROY, "DETRUIRE", gVictory.destroyAvailable != 0, false);
    Label(RS_SHIPS, "NAVIRE", true, false);
    Label(RS_TOWN, "VILLE", true, true);
    ShowShipActions(false);
    SwitchPanel(VW_BOOTY);
    Enable(RS_TO_PORT, true);
    Enable(RS_TO_SAILING, false);
    Enable(RS_TO_BATTLE, false);
    Show(RS_HIDDEN, false);
}

// True when the nearest town index is a real town within kVictoryReach of the live flagship; no
// flagship means false.
bool TownWithinReach() {
    WorldObject* flagship = Camp_LiveFlagship();
    if (!flagship) return false;
    const uint8_t town = Town_FindNearest(flagship->x, flagship->y, 0);
    if (town >= kCaribbeanTownCount) return false;
    const TownRecord& record = gTowns[town];
    return Math_Distance(flagship->x, flagship->y, record.x, record.y) < kVictoryReach;
}

// Hides town buttons 10..15, opens the sea pillage panel with the sunk-ships message centred over
// it, and enables the port exit only with a town within reach.
void OpenShipPanel() {
    for (int32_t id = RS_BOOTY; id <= RS_TOWN; ++id) Show(id, false);
    Show(RS_HIDDEN, false);
    ShowShipActions(true);
    SwitchPanel(VW_SEA_PILLAGE);
    Pillage_OpenCentred(VW_SUNK_SHIPS_MESSAGE);
    Enable(RS_TO_PORT, TownWithinReach());
}

// Does nothing while the logbook is open. A surrendered town starts on the town panels; otherwise
// the ship panel opens.
void Opened() {
    if (Flags_Any(FLAG_LOGBOOK_OPEN)) return;
    Advisor_AttachToElement(Element(RS_ADVISOR));
    if (gTownSurrendered) {
        OpenTownPanels();
    } else {
        OpenShipPanel();
    }
    gVictory.singleShip = 1;
    Salvage_SetText(RightSide(), RS_FAME_LABEL, "CÉLÉBRITÉ");
    Salvage_SetText(RightSide(), RS_INFAMY_LABEL, "INFAMIE");
    Salvage_SetText(RightSide(), RS_LOOT_LABEL, "BUTIN");
}

// Unpresses every button from Booty up to last.
void ReleaseButtons(int32_t last) {
    for (int32_t id = RS_BOOTY; id <= last; ++id) Press(id, false);
}

// Occupy (11) maps to kTownPanels[1]. Pressing the panel already shown does nothing; a real switch
// presses only this button and adds one to daysToPass.
void TownButton(int32_t id) {
    if (!SwitchPanel(kTownPanels[id - RS_BOOTY])) return;
    ReleaseButtons(RS_DESTROY);
    Press(id, true);
    ++gVictory.daysToPass;
}

// With no captures left, the no-more-ships message opens over the panel. Buttons 10..15 are
// released and then Ships alone is pressed.
void ShipsButton() {
    if (!SwitchPanel(VW_SEA_PILLAGE)) return;
    if (gVictory.captureCount == 0) Pillage_OpenCentred(VW_NO_MORE_SHIPS_MESSAGE);
    ReleaseButtons(RS_TOWN);
    Press(RS_SHIPS, true);
}

// Callers pass only events that carry an element.
void Activated(const UiEvent* event) {
    const int32_t id = event->element->id;
    if (id >= RS_BOOTY && id <= RS_DESTROY) {
        TownButton(id);
    } else if (id == RS_SHIPS) {
        ShipsButton();
    } else if (id == RS_TOWN) {
        Pillage_BackToTownPanels();
    } else if (id == RS_LOGBOOK) {
        Snd_PlayEffect(gUiSounds, kClickGroup, event->mouseX, event->mouseY, true, false, 255, false);
        Hook_OpenLogbook(0, 0);
    }
}

// Leave buttons act on release and open the leaving confirmation with their screen and reason.
void Released(int32_t id) {
    for (const LeaveRow& row : kLeaveRows)
        if (row.element == id) Screen_OpenLeavingConfirm(row.screen, row.reason, 0);
}
}  // namespace

// Destroys the existing windows first, then creates one window per row in table order, handing
// each its slot pointer. RightSide becomes the screen's root window.
void Pillage_CreateWindows(std::span<const uint8_t> layout, SpriteBank* bank) {
    Pillage_DestroyWindows();
    for (size_t row = 0; row < VW_COUNT; ++row) {
        UiWindow** slot = Slot(row);
        *slot = Ui_CreateWindowFromLayout(layout, kVictoryWindowRows[row].name, Handler(row), bank, slot);
    }
    gScreenRootWindow = gVictoryWindows[VW_RIGHT_SIDE];
}

// Clears every slot and the root pointer after the windows are destroyed.
void Pillage_DestroyWindows() {
    Ui_DestroyAllWindows();
    gVictoryWindows.fill(nullptr);
    gScreenRootWindow = nullptr;
}

// Events taken by Pillage_RightSideShipEvent stop here; every path returns 0.
int Pillage_RightSideHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        Opened();
    } else if (Pillage_RightSideShipEvent(event)) {
        return 0;
    } else if (event->element && event->code == UIEV_ACTIVATED) {
        Activated(event);
    } else if (event->element && event->code == UIEV_RELEASED) {
        Released(event->element->id);
    }
    return 0;
}

// Acts only while the sea pillage panel is the active one: it returns to Booty and leaves Booty
// and Town pressed.
void Pillage_BackToTownPanels() {
    if (!gActivePanel || gActivePanel != gVictoryWindows[VW_SEA_PILLAGE]) return;
    SwitchPanel(VW_BOOTY);
    ReleaseButtons(RS_TOWN);
    Press(RS_BOOTY, true);
    Press(RS_TOWN, true);
}
