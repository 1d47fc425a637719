// The two leaving warnings of the side bar and the direct leaves they end in.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/effect_tables.h"
#include "engine/audio/sound_effects.h"
#include "engine/audio/sound_system.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "port/port_messages.h"
#include "port/port_screen.h"
#include "port/port_side_bar.h"
#include "port/port_windows.h"
#include "runtime/campaign.h"
#include "runtime/port_texts.h"
#include "runtime/screen_fade.h"
#include "runtime/screen_state.h"
#include "runtime/screen_table.h"
#include "runtime/tuning.h"
#include "ships/quay_room.h"
#include "ships/ship_object.h"
#include "ships/spoils_pool.h"

namespace {
// Passed to Spoils_Distribute as the load selector when the quay's spoils are taken aboard.
constexpr uint32_t kEveryLoad = 0x0FFFFFFF;

// Element ids shared by both warning windows: the text, the two choices and cancel.
enum WarningId : int32_t { WARN_TEXT = 0, WARN_FIRST = 1, WARN_SECOND = 2, WARN_CANCEL = 3 };

// Clears the state of the side bar's wait item, if the side bar exists.
void DeselectWait() {
    if (UiWindow* sideBar = Port_Window(PW_SIDE_BAR)) Ui_ClearState2(Ui_FindWindowElement(sideBar, SB_WAIT));
}

// Battle and sailing leave to their own screens; any other activity goes to the sea map.
ScreenRoutine TargetOfActivity() {
    switch (gPortState.activity) {
        case PORT_ACT_LEAVE_BATTLE: return Screen_InitRoutine(SCREEN_BATTLE);
        case PORT_ACT_LEAVE_SAILING: return Screen_InitRoutine(SCREEN_SAILING);
        default: return Screen_InitRoutine(SCREEN_SEA_MAP);
    }
}

// Stops all sound, resets the ambience timer and scene mode, and sets the next screen's init
// routine before starting the fade to black.
void LeaveNow() {
    Snd_StopAll();
    gPortAmbienceTimer = 0;
    gSceneMode = 0;
    DeselectWait();
    gNextScreenInit = TargetOfActivity();
    Screen_FadeToBlack();
}

// Does nothing while the advisor is not idle; otherwise it restores the side bar's handler and
// fades toward the given screen.
void LeaveTo(uint32_t screen) {
    if (!Advisor_IsIdle()) return;
    if (UiWindow* sideBar = Port_Window(PW_SIDE_BAR)) sideBar->handler = Port_SideBarHandler;
    gNextScreenInit = Screen_InitRoutine(screen);
    Screen_FadeToBlack();
}

size_t CountStuck() {
    const std::vector<ShipObject*> fleet = Port_FleetShips();
    return static_cast<size_t>(std::count_if(fleet.begin(), fleet.end(), Port_ShipCannotSail));
}

// Blocks the port first. With an empty dock pool only the cancel label is set; otherwise the
// choices are labelled and the text says whether the fleet can take the quay's spoils.
void OpenDockWarning(UiWindow* window) {
    Port_Block();
    Port_SetText(window, WARN_CANCEL, "Annuler");
    if (Spoils_CountAll(gDockPool) == 0) return;
    Port_SetText(window, WARN_FIRST, Port_Text(PORT_TEXT_EMBARK));
    Port_SetText(window, WARN_SECOND, Port_Text(PORT_TEXT_ABANDON));
    const bool fits = FleetCanTakeQuay(Port_FleetShips());
    Port_SetText(window, WARN_TEXT, Port_Text(fits ? PORT_TEXT_QUAY_LEFT_BEHIND : PORT_TEXT_QUAY_TOO_MUCH));
}

// After the quay was taken aboard or left: the crew warning when ships still cannot sail.
void LeaveOrWarnOfCrew(UiWindow* window) {
    if (CountStuck() > 0) {
        Port_OpenCentred(Port_Window(PW_NO_CREW_WARNING));
        // Only the dock warning closes here; the crew warning opened above handles the leave
        // itself.
        Ui_SendEvent(window, nullptr, UIEV_CLOSE_REQUEST);
        return;
    }
    LeaveNow();
    Ui_SendEvent(window, nullptr, UIEV_CLOSE_REQUEST);
}

// Restores the port, then resets the activity from the active panel and sends it an opened event,
// except the fleet panel, which is only unblocked.
void CloseDockWarning(UiWindow* window) {
    Port_Unblock();
    if (gActivePanel) {
        gPortState.activity = Port_PanelActivity(gActivePanel);
        if (gActivePanel != Port_Window(PW_FLEET)) Ui_SendEvent(gActivePanel, nullptr, UIEV_OPENED);
    }
    Ui_CloseWindow(window);
}

// Compares the sailors aboard with column 1 of the crew tuning row for the ship's class.
bool ShortOfSailors(const ShipObject* ship) { return ship->sailors < gTuning.crewTable[Ship_ClassRow(ship)][1]; }

// Leave is disabled for a fleet of one ship or none, because LeaveShortShips never removes the
// flagship at index 0. The advisor clip plays only when some ship is short.
void OpenNoCrewWarning(UiWindow* window) {
    Port_Block();
    Port_SetText(window, WARN_CANCEL, "Annuler");
    Port_SetText(window, WARN_FIRST, Port_Text(PORT_TEXT_LEAVE));
    const std::vector<ShipObject*> fleet = Port_FleetShips();
    if (UiElement* leave = Ui_FindWindowElement(window, WARN_FIRST)) {
        if (fleet.size() <= 1)
            Ui_DisableElement(leave);
        else
            Ui_EnableElement(leave);
    }
    const auto shortShips = std::count_if(fleet.begin(), fleet.end(), ShortOfSailors);
    char text[160];
    // With two short ships, e.g., the text is the you-have text, then 2, then the cannot-sail
    // text.
    std::snprintf(text, sizeof text, "%s %d %s", Port_Text(PORT_TEXT_YOU_HAVE), static_cast<int>(shortShips),
                  Port_Text(PORT_TEXT_SHIPS_CANNOT_SAIL));
    Port_SetText(window, WARN_TEXT, text);
    if (shortShips > 0) Advisor_RequestClip("gfx/ad/qm/qnocrew.smk", false, false, nullptr, 0);
}

// The ships short of sailors stay behind; the flagship never does, as on the sea map.
void LeaveShortShips() {
    const std::vector<ShipObject*> fleet = Port_FleetShips();
    // Starts at 1 so the flagship at index 0 is kept; the ship list was taken before any ship is
    // destroyed.
    for (size_t n = 1; n < fleet.size(); ++n)
        if (ShortOfSailors(fleet[n])) Obj_Destroy(&fleet[n]->header);
}
}  // namespace

// Both choices empty the dock pool; only the first gives its contents to the live flagship first,
// and only when one exists. Every event returns 1.
int Port_DockWarningHandler(UiEvent* event) {
    UiWindow* window = event->window;
    switch (event->code) {
        case UIEV_OPENED: OpenDockWarning(window); break;
        case UIEV_CLOSE_REQUEST: CloseDockWarning(window); break;
        case UIEV_RELEASED:
            if (!event->element) break;
            if (event->element->id == WARN_CANCEL) {
                Port_Click(event);
                Ui_SendEvent(window, nullptr, UIEV_CLOSE_REQUEST);
            } else if (event->element->id == WARN_SECOND || event->element->id == WARN_FIRST) {
                Port_Click(event);
                WorldObject* flagship = Camp_LiveFlagship();
                if (event->element->id == WARN_FIRST && flagship)
                    Spoils_Distribute(gDockPool, Ship_From(flagship), kEveryLoad);
                Spoils_Reset(gDockPool, 0);
                LeaveOrWarnOfCrew(window);
            }
            break;
        default: break;
    }
    return 1;
}

// Cancel closes the box without a click. Leave destroys the short ships, closes the box, which
// unblocks the port, clicks, then leaves.
int Port_NoCrewWarningHandler(UiEvent* event) {
    UiWindow* window = event->window;
    switch (event->code) {
        case UIEV_OPENED: OpenNoCrewWarning(window); break;
        case UIEV_CLOSE_REQUEST:
            Port_Unblock();
            Ui_CloseWindow(window);
            break;
        case UIEV_RELEASED:
            if (!event->element) break;
            if (event->element->id == WARN_CANCEL) {
                Ui_SendEvent(window, nullptr, UIEV_CLOSE_REQUEST);
            } else if (event->element->id == WARN_FIRST) {
                LeaveShortShips();
                Ui_SendEvent(window, nullptr, UIEV_CLOSE_REQUEST);
                Port_Click(event);
                LeaveNow();
            }
            break;
        default: break;
    }
    return 1;
}

// The three direct leaves; each is ignored while the advisor is not idle.
void Port_LeaveToSailing() { LeaveTo(SCREEN_SAILING); }
void Port_LeaveToBattle() { LeaveTo(SCREEN_BATTLE); }
void Port_LeaveToMap() { LeaveTo(SCREEN_SEA_MAP); }
