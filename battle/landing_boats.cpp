// "Deploy2": the party's pool shared over the boats of the landing places near the ships, a row a
// place; its OK puts the party ashore.
#include <algorithm>
#include <array>
#include <cstdio>

#include "battle/battle_dialogs.h"
#include "battle/landing_deploy.h"
#include "engine/core/flags.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/land_records.h"
#include "runtime/object_select.h"
#include "runtime/screen_table.h"
#include "runtime/town_scene_state.h"

namespace {
// Pool items use ids 1 to 14: item i has its label at 2i+1 and its count at 2i+2. Activating
// either one shows that item in every landing row.
enum Deploy2Element : int32_t {
    D2_LAST_ITEM_ELEMENT = 14,
    D2_CANCEL = 15,
    D2_OK = 16,
    D2_FIRST_BACKGROUND = 17,
    // Worked example: row 2 takes ids 43 to 49, background 19 and the second fewer/more pair 124
    // and 125.
    D2_FIRST_ROW = 29,
    D2_FIRST_PAIR = 120,
};
// Row r's elements are 29 + 7r + part, with its second fewer and more buttons at 120 + 2r, 121 + 2r.
enum Deploy2RowPart : int32_t {
    BOAT_ICON = 0,
    BOAT_FEWER = 1,
    BOAT_MORE = 2,
    BOAT_COUNT = 3,
    BOAT_PREVIOUS = 4,
    BOAT_NAME = 5,
    BOAT_NEXT = 6,
    BOAT_PARTS = 7,
};
// Sprite entry in gBattleScreenBank; BoatIconFrame picks its frame.
constexpr uint16_t kLandingBoatIconEntry = 21;
constexpr std::array<const char*, kLandingItemCount> kDeploy2Labels{"Coutelas", "Mousquets",    "Grenades", "Pistolets",
                                                                    "Canons",   "Poudre noire", "Officiers"};
// Upper bounds that BoatRowPart uses to recognise row elements.
constexpr int32_t kLastBoatRowElement = D2_FIRST_ROW + BOAT_PARTS * static_cast<int32_t>(kLandingPlaceCount) - 1;
constexpr int32_t kLastPairElement = D2_FIRST_PAIR + 2 * static_cast<int32_t>(kLandingPlaceCount) - 1;
// A cannon adds 4 to a boat's men and every other item adds 1.
constexpr int32_t kMenPerCannon = 4;

int32_t BoatRowElement(size_t row, int32_t part) {
    return D2_FIRST_ROW + BOAT_PARTS * static_cast<int32_t>(row) + part;
}

// The row's item, held to the items there are.
size_t ShownItem(const LandingBoatGroup& boat) { return std::min<size_t>(boat.shownItem, kLandOfficers); }

// Worked example: 0 men or fewer gives frame 0, 1 to 5 gives 1, 6 to 12 gives 2 and 13 or more
// gives 3.
uint16_t BoatIconFrame(int16_t men) {
    if (men <= 0) return 0;
    if (men <= 5) return 1;
    return men <= 12 ? 2 : 3;
}

void SetDeploy2Number(UiWindow* window, int32_t id, int32_t value) {
    // Sixteen bytes hold any int32_t with its sign.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    Ui_SetElementTextById(window, id, text, false);
}

void WritePool(UiWindow* window) {
    for (size_t item = 0; item < kLandingItemCount; ++item)
        SetDeploy2Number(window, 2 * static_cast<int32_t>(item) + 2, gLandBattle.shoreCounts[item]);
}

void WriteBoatRow(UiWindow* window, size_t row) {
    const LandingBoatGroup& boat = gLandBattle.boats[row];
    const size_t item = ShownItem(boat);
    SetDeploy2Number(window, BoatRowElement(row, BOAT_COUNT), boat.counts[item]);
    Ui_SetElementTextById(window, BoatRowElement(row, BOAT_NAME), kDeploy2Labels[item], false);
    // The pool is rewritten with every row, because More and Fewer change it too.
    WritePool(window);
    Ui_SetSpriteById(window, BoatRowElement(row, BOAT_ICON),
                     {gBattleScreenBank, kLandingBoatIconEntry, BoatIconFrame(boat.men)});
}

void ShowBoatRow(UiWindow* window, size_t row, bool show) {
    const int32_t r = static_cast<int32_t>(row);
    // The row's background and its second fewer/more pair are shown or hidden together with its
    // seven parts.
    for (int32_t id : {D2_FIRST_BACKGROUND + r, D2_FIRST_PAIR + 2 * r, D2_FIRST_PAIR + 2 * r + 1}) {
        UiElement* element = Ui_FindWindowElement(window, id);
        show ? Ui_ShowElement(element) : Ui_HideElement(element);
    }
    for (int32_t part = 0; part < BOAT_PARTS; ++part) {
        UiElement* element = Ui_FindWindowElement(window, BoatRowElement(row, part));
        show ? Ui_ShowElement(element) : Ui_HideElement(element);
    }
}

void OpenDeploy2(UiWindow* window) {
    // All rows are hidden first, so places not marked landIt stay hidden.
    for (size_t row = 0; row < kLandingPlaceCount; ++row) ShowBoatRow(window, row, false);
    for (size_t item = 0; item < kLandingItemCount; ++item)
        Ui_SetElementTextById(window, 2 * static_cast<int32_t>(item) + 1, kDeploy2Labels[item], false);
    WritePool(window);
    for (size_t row = 0; row < kLandingPlaceCount; ++row) {
        if (!gLandBattle.boats[row].landIt) continue;
        ShowBoatRow(window, row, true);
        WriteBoatRow(window, row);
    }
}

int32_t BoatMenFor(size_t item) { return item == kLandCannons ? kMenPerCannon : 1; }

void More(UiWindow* window, size_t row) {
    LandingBoatGroup& boat = gLandBattle.boats[row];
    const size_t item = ShownItem(boat);
    int16_t& pool = gLandBattle.shoreCounts[item];
    // Moves one of the shown item from the pool to the boat. Nothing happens when the pool is
    // empty or the boat's count is at INT16_MAX, and men are capped at INT16_MAX. Example: adding
    // a cannon to a boat with 3 men makes 7, and its icon moves from frame 1 to frame 2.
    if (pool <= 0 || boat.counts[item] >= INT16_MAX) return;
    ++boat.counts[item];
    --pool;
    boat.men = static_cast<int16_t>(std::min<int32_t>(boat.men + BoatMenFor(item), INT16_MAX));
    WriteBoatRow(window, row);
}

void Fewer(UiWindow* window, size_t row) {
    LandingBoatGroup& boat = gLandBattle.boats[row];
    const size_t item = ShownItem(boat);
    int16_t& pool = gLandBattle.shoreCounts[item];
    // The reverse of More: nothing happens when the boat has none or the pool is full, and men
    // never drop below 0.
    if (boat.counts[item] <= 0 || pool >= INT16_MAX) return;
    --boat.counts[item];
    ++pool;
    boat.men = static_cast<int16_t>(std::max(boat.men - BoatMenFor(item), 0));
    WriteBoatRow(window, row);
}

void StepItem(UiWindow* window, size_t row, int32_t step) {
    LandingBoatGroup& boat = gLandBattle.boats[row];
    const int32_t item = static_cast<int32_t>(ShownItem(boat)) + step;
    // Stepping does not wrap: Next at the officers item and Previous at item 0 leave the row
    // unchanged.
    boat.shownItem = static_cast<uint8_t>(std::clamp<int32_t>(item, 0, kLandOfficers));
    WriteBoatRow(window, row);
}

void ShowItemEverywhere(UiWindow* window, size_t item) {
    for (size_t row = 0; row < kLandingPlaceCount; ++row) {
        if (!gLandBattle.boats[row].landIt) continue;
        // The item comes from (id - 1) / 2, so id 5 shows item 2. It is stored without clamping;
        // ShownItem bounds it on read.
        gLandBattle.boats[row].shownItem = static_cast<uint8_t>(item);
        WriteBoatRow(window, row);
    }
}

void CloseDeploy2(UiWindow* window) {
    Battle_ResumeFromDialog();
    Ui_CloseWindow(window);
}

// After the landing the view goes to the town's treasure chest, where the party will bring its loot.
void CentreOnChest() {
    const WorldObject* flagship = Camp_LiveFlagship();
    // The chest searched for is the one nearest the flagship. With no flagship or no chest, the
    // view stays where it is.
    const WorldObject* chest = flagship ? Marker_FindNearest(flagship->x, flagship->y, kBeaconTreasureChest) : nullptr;
    if (!chest) return;
    Flags_Clear(FLAG_FOLLOW_FOCUS);
    Obj_ClearSelection();
    Render_CentreOn(chest);
    // The ground refresh is an optional hook, called only when set.
    if (gScreenSeams.refreshGround) gScreenSeams.refreshGround(false);
}

void LandParty(UiWindow* window) {
    // Spawns the boat groups with the officers chosen in "SelectOfficer" and takes their crew from
    // the ships. It then centres the view and closes the window, which resumes the battle.
    Land_SpawnBoatGroups(gLandingOfficers);
    Land_TakeCrewFromShips();
    CentreOnChest();
    CloseDeploy2(window);
}

// The row a row element belongs to and which of its parts it is; false for other elements.
bool BoatRowPart(int32_t id, size_t* row, int32_t* part) {
    // Worked example: id 45 gives row (45 - 29) / 7 = 2 and part 2, BOAT_MORE; id 125 is odd past
    // 120 and also gives row 2, BOAT_MORE.
    if (id >= D2_FIRST_ROW && id <= kLastBoatRowElement) {
        *row = static_cast<size_t>((id - D2_FIRST_ROW) / BOAT_PARTS);
        *part = (id - D2_FIRST_ROW) % BOAT_PARTS;
        return true;
    }
    if (id >= D2_FIRST_PAIR && id <= kLastPairElement) {
        *row = static_cast<size_t>((id - D2_FIRST_PAIR) / 2);
        *part = (id - D2_FIRST_PAIR) % 2 == 0 ? BOAT_FEWER : BOAT_MORE;
        return true;
    }
    // A background gives part -1, which BoatRowActivated ignores but Deploy2Hover uses.
    if (id >= D2_FIRST_BACKGROUND && id < D2_FIRST_BACKGROUND + static_cast<int32_t>(kLandingPlaceCount)) {
        *row = static_cast<size_t>(id - D2_FIRST_BACKGROUND);
        *part = -1;
        return true;
    }
    return false;
}

void BoatRowActivated(UiWindow* window, size_t row, int32_t part) {
    // Rows not marked landIt ignore any activation that reaches them.
    if (!gLandBattle.boats[row].landIt) return;
    switch (part) {
        case BOAT_MORE: return More(window, row);
        case BOAT_FEWER: return Fewer(window, row);
        case BOAT_NEXT: return StepItem(window, row, 1);
        case BOAT_PREVIOUS: return StepItem(window, row, -1);
        default: return;
    }
}

void Deploy2Activated(UiEvent* event) {
    const int32_t id = event->element->id;
    size_t row = 0;
    int32_t part = 0;
    // Pool ids are tested first; row ids start at 17, so the two ranges never overlap.
    if (id >= 1 && id <= D2_LAST_ITEM_ELEMENT)
        return ShowItemEverywhere(event->window, static_cast<size_t>(id - 1) / 2);
    if (BoatRowPart(id, &row, &part)) return BoatRowActivated(event->window, row, part);
    if (id == D2_OK) return LandParty(event->window);
    if (id == D2_CANCEL) return CloseDeploy2(event->window);
}

void Deploy2Hover(UiEvent* event, bool enter) {
    size_t row = 0;
    int32_t part = 0;
    // Hovering over any part of a landing row, its background included, highlights that row's
    // background.
    if (!event->element || !BoatRowPart(event->element->id, &row, &part) || !gLandBattle.boats[row].landIt) return;
    UiElement* background = Ui_FindWindowElement(event->window, D2_FIRST_BACKGROUND + static_cast<int32_t>(row));
    enter ? Ui_SetState2(background) : Ui_ClearState2(background);
}
}  // namespace

int Battle_Deploy2Handler(UiEvent* event) {
    switch (event->code) {
        // Returns 1 for open, activation and close, and 0 for hover and any other code.
        case UIEV_OPENED: OpenDeploy2(event->window); return 1;
        case UIEV_ELEMENT_ENTER: Deploy2Hover(event, true); return 0;
        case UIEV_ELEMENT_LEAVE: Deploy2Hover(event, false); return 0;
        case UIEV_ACTIVATED:
            // An activation with no element does nothing but still returns 1.
            if (event->element) Deploy2Activated(event);
            return 1;
        case UIEV_CLOSE_REQUEST: CloseDeploy2(event->window); return 1;
        default: return 0;
    }
}
