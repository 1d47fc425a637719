/*
 * Turns the sailing screen's orders into behaviour orders on the player's flagship and provides
 * small services to the screen: element lookup and visibility, the heading marker, flag-box reads,
 * the player's signal and click sounds. Attacking, meeting and steering each push an order at the
 * flagship's base depth; meeting and steering then form the fleet up on station and put the
 * flagship under way. Flag-box state is read directly from the bytes of gSailFlagBoxes, one record
 * of kSailFlagBoxSize bytes per box.
 */
#include "seamap/sail_orders.h"

#include <array>
#include <cstring>

#include "engine/audio/effect_tables.h"
#include "engine/audio/sound_effects.h"
#include "engine/core/text.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "runtime/behaviour.h"
#include "runtime/campaign.h"
#include "seamap/sail_handlers.h"
#include "seamap/sail_panels.h"
#include "seamap/sea_screen_state.h"
#include "ships/fleet_orders.h"
#include "ships/fleet_totals.h"
#include "ships/ship_object.h"
#include "ships/ship_order_targets.h"
#include "ships/ship_orders.h"

namespace {
constexpr int32_t kFireAllZones = 127;
constexpr uint32_t kAiNoMoodChange = 0x40;
constexpr uint32_t kAiAlarmAttacked = 0x40;
constexpr uint32_t kAiParleyWanted = 0x100000;
// Box 3 carries the player's own signal flag.
constexpr int kOrdersOwnSignalBox = 3;
// Index of the heading marker in gDialMarkers.
constexpr int kHeadingEntry = 6;
// The current flag's word in a 200-byte flag box record.
constexpr size_t kFlagBoxCurrentOffset = 44;

struct Signal {
    uint8_t value;
    const char* caption;
};
// Sail_SignalCaption searches this table linearly by signal value.
constexpr std::array<Signal, 7> kOrderSignals{{{5, "Pas de quartier"},
                                               {6, "Défi"},
                                               {7, "Se rendre"},
                                               {8, "Accepter la trêve"},
                                               {9, "Demande ration"},
                                               {10, "Echanger informations"},
                                               {11, "Demande escorte"}}};
// Sail_ShowSignal releases every one of these before pressing the chosen button, so at most one
// stays down.
constexpr std::array<int32_t, 7> kOrderSignalButtons = {23, 24, 25, 40, 41, 42, 43};

void SetOrdersUnderWay(ShipObject* flagship) {
    WorldObject* object = Ship_Object(flagship);
    // One assignment sets OF_MOVING and clears OF_SPEED_OVERRIDE and OF_ANCHORED.
    object->flags = (object->flags | OF_MOVING) & ~(OF_SPEED_OVERRIDE | OF_ANCHORED);
}
}  // namespace

void Sail_AttackShip(ShipObject* flagship, ShipObject* ship) {
    Order_PushAttack(flagship, ship, kFireAllZones, 0, flagship->header.root.baseDepth, ORDER_ATTACK);
    // The mood change is skipped for ships whose aiFlags carry kAiNoMoodChange.
    if (!(ship->aiFlags & kAiNoMoodChange)) gSailActions.adjustMood(ship, -5, 20);
    Fleet_RaiseAlarm(ship, kAiAlarmAttacked, kSidePlayer);
    // The attacked ship's kAiParleyWanted bit is cleared after the alarm is raised.
    ship->aiFlags &= ~kAiParleyWanted;
}

void Sail_MeetShip(ShipObject* flagship, ShipObject* ship) {
    BehaviourNode* node =
        Order_Push(flagship, kOrderDeleteWhenDone, flagship->header.root.baseDepth, Order_MeetShip, ORDER_MEET);
    // Order_Push may return null; the target is then not set, but the fleet still forms up and
    // gets under way.
    if (node) {
        node->target = Obj_MakeRef(Ship_Object(ship));
        node->flags |= BEHAV_DATA_IS_OBJECT;
    }
    Fleet_FormUp(flagship, ORDER_KEEP_STATION, false);
    SetOrdersUnderWay(flagship);
}

void Sail_SteerTo(ShipObject* flagship, uint8_t heading) {
    // The pushed order carries no heading, so the heading reaches it only through wantedHeading,
    // which is written first.
    flagship->wantedHeading = heading;
    Order_Push(flagship, kOrderDeleteWhenDone, flagship->header.root.baseDepth, Order_SailHeading, ORDER_PLAIN);
    SetOrdersUnderWay(flagship);
    Fleet_FormUp(flagship, ORDER_KEEP_STATION, false);
}

UiElement* Sail_ScreenElement(int32_t id) {
    return gScreenRootWindow ? Ui_FindWindowElement(gScreenRootWindow, id) : nullptr;
}

void Sail_ShowMarker(int32_t id, bool shown) { Sail_ShowElement(gScreenRootWindow, id, shown); }

void Sail_SetHeadingTarget(uint8_t heading) { gDialMarkers[kHeadingEntry].targetBearing = heading; }

int32_t Sail_FlagBoxCurrent(int box) {
    int32_t value = 0;
    // memcpy reads the 4-byte word at offset 44 of the box's record regardless of alignment; the
    // box index is not range-checked here.
    std::memcpy(&value, gSailFlagBoxes.data() + static_cast<size_t>(box) * kSailFlagBoxSize + kFlagBoxCurrentOffset,
                sizeof value);
    return value;
}

bool Sail_FlagBoxShows(int box, int32_t flag) {
    const int32_t pending = Sail_FlagBoxPending(box);
    // A pending value of -1 means no change is queued, so the current flag decides. With pending
    // 6, the box shows 6 whatever is current.
    return pending == flag || (pending == -1 && Sail_FlagBoxCurrent(box) == flag);
}

const char* Sail_SignalCaption(uint8_t signal) {
    for (const Signal& s : kOrderSignals)
        if (s.value == signal) return s.caption;
    return nullptr;
}

void Sail_ShowSignal(uint8_t signal, UiElement* pressed) {
    Sail_SetFlagBoxPending(kOrdersOwnSignalBox, signal);
    for (int32_t id : kOrderSignalButtons)
        if (UiElement* button = Sail_ScreenElement(id)) Ui_ClearState2(button);
    if (pressed) Ui_SetState2(pressed);
    // Without a flagship, the box, buttons and caption still change; only the flown signal is
    // skipped.
    if (ShipObject* flagship = Map_Flagship()) flagship->signal = signal;
    Map_SetText(gScreenRootWindow, SAIL_OWN_SIGNAL_CAPTION, Sail_SignalCaption(signal));
}

void Sail_Click(const UiEvent* event, int32_t group) {
    // The group picks the sound, played at the event's mouse position.
    Snd_PlayEffect(gUiSounds, group, event->mouseX, event->mouseY, true, false, 255, false);
}

void Sail_ShowElement(UiWindow* window, int32_t id, bool shown) {
    UiElement* element = window ? Ui_FindWindowElement(window, id) : nullptr;
    // A null window or an id the window lacks leaves everything unchanged.
    if (!element) return;
    if (shown)
        Ui_ShowElement(element);
    else
        Ui_HideElement(element);
}
