// The logbook's fleet page (up to thirteen ships with class picture, name and load gauge) and its
// ship information page, the list of what the chosen ship carries.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/gfx/sprite_bank.h"
#include "engine/gfx/sprite_blit.h"
#include "engine/shell/display.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "frontend/logbook.h"
#include "frontend/logbook_fleet.h"
#include "frontend/logbook_pages.h"
#include "frontend/menu_common.h"
#include "runtime/campaign.h"
#include "runtime/towns.h"
#include "ships/ship_contents_list.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"

namespace {
// Fills thirteen slots from Logbook_FleetShips each time the fleet page opens. The list is kept in
// sLogbookShips so that the gauges' draw function and the ship information page can find a slot's
// ship by its index. Slot s uses element s as its frame and ids 107+10s, 108+10s and 110+10s for
// its name, class picture and load gauge. A right press on a picture or gauge records the slot
// and, when a ship fills it, opens the ship information page. That page titles itself with the
// ship's name and lists what it carries.
constexpr int32_t kLogbookFleetSlots = 13;
constexpr int32_t kLogbookSlotStep = 10;
constexpr int32_t kLogbookNameBase = 107;
constexpr int32_t kLogbookGaugeBase = 110;
// Entries of gLogbookBank: 5 and 7 are the class pictures of a sound and a worn ship, 6 is the
// gauge picture and 9 is the captain's mark.
constexpr uint16_t kLogbookGoodShipEntry = 5;
constexpr uint16_t kLogbookGaugeEntry = 6;
constexpr uint16_t kLogbookWornShipEntry = 7;
constexpr uint16_t kLogbookCaptainEntry = 9;
// A condition of 128 or less draws the worn picture.
constexpr uint8_t kLogbookWornCondition = 128;
constexpr int32_t kLogbookShipList = 20000;
constexpr int32_t kLogbookShipListFont = 5;

// The fleet page's ships in fleet order, rebuilt each time it opens, and the one chosen for the
// ship information page.
std::vector<ShipObject*> sLogbookShips;
// Reset to 0 on every opening and by Logbook_ResetWorldState.
int32_t sLogbookSelected = 0;

// Returns nullptr for any index outside the current list, which is how an empty slot is
// recognised.
ShipObject* LogbookShip(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(sLogbookShips.size())) return nullptr;
    return sLogbookShips[static_cast<size_t>(index)];
}

// Allocates one byte more than the text, for its terminator, before setting the text.
void SetLogbookHeapText(UiElement* element, const std::string& text) {
    if (!element) return;
    element->flags |= EF_HEAP_TEXT;
    Ui_AllocHeapText(element, text.size() + 1);
    Ui_SetElementText(element, text.c_str(), true);
}

std::string LogbookShipName(const ShipObject* ship) {
    // The stored name need not end in a terminator; strnlen stops at the array's size.
    return {ship->name.data(), strnlen(ship->name.data(), ship->name.size())};
}

void ShowLogbookSlot(UiWindow* window, int32_t slot, const ShipObject* ship) {
    const int32_t base = kLogbookNameBase + kLogbookSlotStep * slot;
    UiElement* frame = Ui_FindLayoutElement(window, slot);
    UiElement* picture = Ui_FindLayoutElement(window, base + 1);
    UiElement* gauge = Ui_FindLayoutElement(window, base + 3);
    // An empty slot has its frame disabled, its name blanked to a space, and its picture and gauge
    // hidden.
    if (!ship) {
        Ui_DisableElement(frame);
        Ui_SetElementText(Ui_FindLayoutElement(window, base), " ", false);
        Ui_HideElement(picture);
        Ui_HideElement(gauge);
        return;
    }
    if (frame) frame->flags &= ~EF_REMAP;
    Ui_EnableElement(frame);
    SetLogbookHeapText(Ui_FindLayoutElement(window, base), LogbookShipName(ship));
    if (picture) {
        const uint16_t entry = ship->condition <= kLogbookWornCondition ? kLogbookWornShipEntry : kLogbookGoodShipEntry;
        Ui_SetImageKinds(picture, IMG_SPRITE);
        // The frame within the entry is the ship's class, so each class draws its own picture.
        Ui_SetSprite(picture, {gLogbookBank, entry, ship->shipClass});
        Ui_ShowElement(picture);
    }
    // Logbook_FleetGaugeDraw finds this slot's ship from the gauge element's id.
    Ui_InstallDrawFn(gauge, Logbook_FleetGaugeDraw);
    Ui_ShowElement(gauge);
}

void LogbookFleetOpened(UiWindow* window) {
    sLogbookShips = Logbook_FleetShips(kLogbookFleetSlots);
    sLogbookSelected = 0;
    for (int32_t slot = 0; slot < kLogbookFleetSlots; ++slot) ShowLogbookSlot(window, slot, LogbookShip(slot));
}

// The slot of a class picture or a gauge; -1 for any other element.
int32_t LogbookShipSlotOf(const UiElement* element) {
    if (!element) return -1;
    for (int32_t slot = 0; slot < kLogbookFleetSlots; ++slot) {
        const int32_t base = kLogbookNameBase + kLogbookSlotStep * slot;
        // Example: id 128 or 130 is slot 2 (base 127), while the name element 127 itself gives -1.
        if (element->id == base + 1 || element->id == base + 3) return slot;
    }
    return -1;
}

void LogbookShipRightPressed(const UiEvent* event) {
    const int32_t slot = LogbookShipSlotOf(event->element);
    // Only an element that this window itself finds under that id counts, so a matching id from
    // elsewhere is ignored.
    if (slot < 0 || Ui_FindLayoutElement(event->window, event->element->id) != event->element) return;
    // The slot is recorded even when it is empty, but only a filled slot opens the ship
    // information page.
    sLogbookSelected = slot;
    if (!LogbookShip(slot)) return;
    Ui_OpenWindow(gLogbookPages[LOGBOOK_SHIP_INFORMATION].window, PLACE_SCREEN_CENTRE);
    Menu_RefuseClick(event);
}

ShipContentsStyle LogbookShipListStyle() {
    ShipContentsStyle style;
    style.font = kLogbookShipListFont;
    style.goodNames = &gGoodNames;
    style.pesosFormat = "$%d";
    style.captainMark = {gLogbookBank, kLogbookCaptainEntry, 0};
    // Officer rows take the list font's line height.
    style.officerRowHeight = ShipContents_LineHeight(kLogbookShipListFont);
    return style;
}
}  // namespace

std::vector<ShipObject*> Logbook_FleetShips(int32_t most) {
    std::vector<ShipObject*> ships;
    WorldObject* object = Camp_LiveFlagship();
    // No live flagship, a flagship that is not a ship, or a most of 0 or less all give an empty
    // list.
    if (!object || object->type != OBJ_SHIP || most <= 0) return ships;
    ShipObject* flagship = Ship_From(object);
    ships.push_back(flagship);
    // A flagship that leads no fleet is listed alone.
    if (!(object->flags & OF_FLEET_LEADER)) return ships;
    // memberCount includes the flagship, since the loop starts at 1: a memberCount of 5 with most
    // 13 lists the flagship and four members.
    const int32_t count = std::min(flagship->memberCount, most);
    ShipObject* member = flagship->nextInFleet;
    // The walk also stops at a null link or on coming back round to the flagship.
    for (int32_t i = 1; i < count && member && member != flagship; ++i, member = member->nextInFleet)
        ships.push_back(member);
    return ships;
}

int Logbook_FleetPageHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        LogbookFleetOpened(event->window);
    } else if (event->code == UIEV_RIGHT_PRESS) {
        LogbookShipRightPressed(event);
    }
    return 0;
}

void Logbook_FleetGaugeDraw(UiElement* element, const ClipRect* clip, const ClipRect* rect) {
    if (!element || !gBackBuffer || !gLogbookBank) return;
    const ShipObject* ship = LogbookShip((element->id - kLogbookGaugeBase) / kLogbookSlotStep);
    // The id check comes after the division because the division truncates toward zero: id 105
    // gives (105-110)/10 = 0 and would otherwise take slot 0's ship.
    if (!ship || element->id < kLogbookGaugeBase) return;
    const int64_t capacity = Ship_LoadCapacity(ship);
    if (capacity <= 0) return;
    // The height counts both edges, and the fill is load over capacity of that height, with a
    // negative load taken as 0 and the result clamped: 40 rows, load 30 and capacity 120 fill 10.
    const int64_t height = int64_t{rect->bottom} - rect->top + 1;
    const int64_t filled = std::clamp(height * std::max(ship->load, 0) / capacity, int64_t{0}, height);
    const SpriteFrame* frame = Ui_ResolveSprite({gLogbookBank, kLogbookGaugeEntry, 0});
    if (!frame) return;
    ClipRect lower = *clip;
    // Raising the clip's top to the first filled row shows only the bottom part of the gauge
    // picture drawn at the rect's corner.
    lower.top = std::max(lower.top, static_cast<int32_t>(rect->bottom + 1 - filled));
    Sprite_Draw(gBackBuffer, &lower, frame, rect->left, rect->top);
}

int Logbook_ShipInformationHandler(UiEvent* event) {
    // The page closes itself on a close request.
    if (event->code == UIEV_CLOSE_REQUEST) {
        Ui_CloseWindow(event->window);
    } else if (event->code == UIEV_OPENED) {
        ShipObject* ship = LogbookShip(sLogbookSelected);
        if (ship) SetLogbookHeapText(Ui_FindWindowElement(event->window, UIID_TITLE), LogbookShipName(ship));
        // The list is filled even when no ship is chosen.
        ShipContents_Fill(event->window, kLogbookShipList, ship, LogbookShipListStyle());
    }
    return 0;
}

// Clears the list and the selection that are kept between openings.
void Logbook_ResetWorldState() {
    sLogbookShips.clear();
    sLogbookSelected = 0;
}
