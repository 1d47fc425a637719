#pragma once
// What the port screen lends the panels of its services (the shipyard, the market): its window
// table, the click, element texts, centred messages, the side bar's blocking and selection, and
// the quay's unloading of a ship. Declared here below the screens; the port screen defines them.
#include <cstdint>

struct ClipRect;
struct ShipObject;
struct SpriteBank;
struct UiElement;
struct UiEvent;
struct UiWindow;
using UiHandler = int (*)(UiEvent* event);

enum PortWindowId : int32_t {
    PW_SIDE_BAR,
    PW_BUY_SHIP,
    PW_REPAIR_SHIP,
    PW_REPAIRS_PENDING,
    PW_REPAIRS_DONE,
    PW_RECRUIT,
    PW_LEAVING_CONFIRM,
    PW_GOVERNOR,
    PW_GOV_MESSAGE,
    PW_GOV_TONE,
    PW_GOV_THREAT,
    PW_GOV_BRIBE,
    PW_GOV_PRESENT,
    PW_GOV_SHARE_OFFER,
    PW_GOV_GOODS_GIFT,
    PW_GOV_CANNON_GIFT,
    PW_GOV_SHIP_GIFT,
    PW_GOV_DOCUMENT,
    PW_NO_TRADE,
    PW_DOCK_WARNING,
    PW_NO_CREW_WARNING,
    PW_FLEET_FULL,
    PW_MISSION_MESSAGE,
    PW_LETTER_REVOKED,
    PW_TREASURE,
    PW_BURY,
    PW_DIG,
    PW_SELL_MAPS,
    PW_PRIZE_FRONT,
    PW_PRIZE_GOODS,
    PW_PRIZE_SHIPS,
    PW_TRADE_BILL,
    PW_SHIPWRIGHT_BILL,
    PW_CAPTURED_STORY,
    PW_DEAD_STORY,
    PW_FLEET,
    PW_OFFICER_TOOLTIP,
    PW_FLEET_TO_DOCK,
    PW_DOCK_TO_FLEET,
    PW_DESTROY_DOCK,
    PW_CONFIRM_BUY,
    PW_CONFIRM_SELL,
    PW_NOT_REPAIRED,
    PW_SHIP_INFO_FIRST,
    PW_SHIP_INFO_LAST = PW_SHIP_INFO_FIRST + 11,
    PW_MESSAGE_WINDOW,
    PW_TRADE,
    PW_PLUNDER,
    PW_PLUNDER_SURE,
    PW_PLUNDER_NOT,
    PW_MESSAGE_BOX,
    PW_FLEET_MESSAGE,
    PW_PICTURE,
    PW_TIME_SKIP,
    PW_YARD_EMPTY,
    PW_CANNOT_SAIL,
    PW_SHIP_NO_CREW,
    PW_PLUNDER_MESSAGE,
    PW_COUNT,
};
static_assert(PW_COUNT == 68);

// "gfx/fp/fp.spb", the port's sprite bank.
extern SpriteBank* gPortBank;

// The window of a row of the port's table, null while it does not exist.
UiWindow* Port_Window(PortWindowId id);
// The handler a panel window answers with when nothing blocks it.
UiHandler Port_PanelHandler(const UiWindow* panel);
int Port_SideBarHandler(UiEvent* event);
// Clears the selected state of the side bar's service items 10 to 16.
void Port_ClearMenuSelection(UiWindow* sideBar);

// The interface sounds the port plays at the mouse: the click and the refusal.
constexpr int32_t kPortClickSound = 3;
constexpr int32_t kPortRefusalSound = 4;
// The click (or another interface sound) at the mouse, full volume.
void Port_Click(const UiEvent* event, int32_t group = kPortClickSound);
// An advisor clip at the end of the queue, as the port's first mate asks them.
void Port_RequestClip(const char* path);
// The element's text, in a heap buffer of its own.
void Port_SetText(UiWindow* window, int32_t id, const char* text);
void Port_SetElementHeapText(UiElement* element, const char* text);
// Opens a port window centred on the screen and in front.
void Port_OpenCentred(UiWindow* window);
// The side bar and the panel shown take no input; and back.
void Port_Block();
void Port_Unblock();

// A gauge filling from the bottom: frame 0 of the port bank's entry at the element's position,
// clipped to the share load / capacity of its height (the load itself when the capacity is 0).
void Port_DrawGauge(uint16_t entry, int64_t load, int64_t capacity, const ClipRect* clip, const ClipRect* rect);

// Everything the ship holds goes to the quay: stores, men, persons and boats; its mission persons
// too when asked.
void FleetMove_UnloadShip(ShipObject* ship, bool missionPersons);
