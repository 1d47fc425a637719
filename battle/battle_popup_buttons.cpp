/*
 * Turns the clicks, releases and hovers on the battle unit pop-ups' buttons and transfer controls
 * into ship actions. Every handler first rebuilds a Popup from the event's element: it climbs to
 * the root, then finds the ship whose pop-up owns that root or, failing that, a building. It reads
 * the pop-up kind from a value word. Released buttons are dispatched on the (button, kind) pair to
 * take, let go, scuttle or man a prize, cast loose, loot, or call off boarding. Activated transfer
 * controls move the marked amounts stored on the owner ship, then rebuild the sliders. Owner and
 * partner point at each other, and Unlink clears both links.
 */
#include "battle/battle_popup_buttons.h"
#include "battle/battle_ships.h"

#include <algorithm>
#include <array>

#include "battle/battle_handler.h"
#include "battle/battle_windows.h"
#include "battle/popup_fills.h"
#include "engine/core/text.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_tooltip.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "runtime/campaign.h"
#include "runtime/land_records.h"
#include "runtime/tuning.h"
#include "ships/ai_groups.h"
#include "ships/boarding.h"
#include "ships/combat_gunnery.h"
#include "ships/fleet_totals.h"
#include "ships/grappling.h"
#include "ships/land_orders.h"
#include "ships/people_aboard.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"
#include "ships/ship_popup.h"
#include "ships/ship_stores.h"
#include "ships/unit_popup.h"

namespace {
constexpr int32_t kNameTooltipFont = 2;
// TakePrize refuses once the flagship's fleet counts more than this many ships.
constexpr int32_t kFleetShipLimit = 11;
// The amount passed to each Ship_Remove* call in ManPrize, after the whole crew has been added to
// the captive counts.
constexpr int32_t kWholeCrew = 30'000;
constexpr const char* kBoardingOffClip = "gfx/ad/cm/mboard3.smk";

enum : int32_t {
    BUTTON_FIRST = 5001,
    BUTTON_SECOND = 5002,
    BUTTON_THIRD = 5003,
    BUTTON_FOURTH = 5004,
    BUTTON_BACK = 5098,
    BUTTON_OK = 5099,
};

// The kinds of pop-up (Ship_OpenPopup) the buttons act on besides those ship_popup names.
constexpr uint8_t kKindOwnShipsOptions = POPUP_FRIENDLY_OPTIONS;

// One transfer row of pop-ups 5 and 11: its minus arrow, slider and plus arrow are 5021 + 5 row,
// + 1, + 2; its name fields 5020 + 5 row (owner) and + 4 (partner).
constexpr int32_t kFirstTransferRow = 5020;
// Row r covers ids 5020 + 5r .. 5024 + 5r. Row 2 has its owner name at 5030, minus at 5031, slider
// at 5032, plus at 5033 and partner name at 5034. Rows 0..3 follow kMenRows; row 4 is jewels.
constexpr int32_t kTransferRowStride = 5;
constexpr int32_t kTransferRows = 5;
constexpr int32_t kJewelRow = 4;

// The member pointers let StepMen, SlideTo and PartnerAmount serve every row with one body.
struct MenRow {
    int32_t ShipObject::*amount;
    int32_t ShipObject::*mark;
    bool crewFloor;  // the class's first crew minimum stays aboard
    bool crewOnly;   // a prize's crew is captured: it counts as none in pop-up 5
};
// The pesos row keeps its mark in markedWord. It has no crew floor and is not captured with a
// prize.
constexpr std::array<MenRow, 4> kMenRows{{{&ShipObject::sailors, &ShipObject::markedSailors, true, true},
                                          {&ShipObject::troops, &ShipObject::markedTroops, false, true},
                                          {&ShipObject::gunners, &ShipObject::markedGunners, false, true},
                                          {&ShipObject::pesos, &ShipObject::markedWord, false, false}}};

struct Popup {
    UiElement* element;
    uint8_t kind;
    ShipObject* owner;  // null when a building or nothing owns it
    Building* building;
    ShipObject* partner;
};

// The element itself counts. The climb stops after 8 levels, giving null when no root id is found
// by then.
UiElement* RootOf(UiElement* element) {
    for (int32_t guard = 0; element && guard < 8; ++guard, element = element->parent)
        if (element->id == kPopupRootId) return element;
    return nullptr;
}

ShipObject* ShipOfRoot(const UiElement* root) {
    // A linear scan of every ship for the one whose open pop-up has this root.
    for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) {
        ShipObject* ship = Ship_From(o);
        if (ship->popup && ship->popup->root == root) return ship;
    }
    return nullptr;
}

bool IsSlider(int32_t id) {
    // Only the middle id of each 5-id row is a slider: 5027 has offset 7 and column 2, the slider
    // of row 1.
    const int32_t offset = id - kFirstTransferRow;
    return offset >= 0 && offset < kTransferRows * kTransferRowStride && offset % kTransferRowStride == 2;
}

// A slider keeps its position in its value word: its pop-up's kind is in its previous sibling's.
Popup FindPopup(UiElement* element) {
    Popup popup{element, kNoPopup, nullptr, nullptr, nullptr};
    const UiElement* kindHolder = IsSlider(element->id) ? element->prev : element;
    if (kindHolder) popup.kind = static_cast<uint8_t>(kindHolder->value);
    const UiElement* root = RootOf(element);
    if (!root) return popup;
    // A building is looked up only when no ship owns the root. The partner comes from the owner's
    // link.
    popup.owner = ShipOfRoot(root);
    popup.building = popup.owner ? nullptr : Bldg_OfPopup(root);
    if (popup.owner) popup.partner = popup.owner->partner;
    return popup;
}

bool IsPlayers(const ShipObject* ship) { return ship && ship->header.side == kSidePlayer; }
bool Struck(const ShipObject* ship) { return ship->header.flags & OF_STRUCK; }
// Indexes the tuning crew table by the ship's class row. Column 0 holds the first minimum and
// column 1 the second.
int32_t CrewMinimum(const ShipObject* ship, size_t which) { return gTuning.crewTable[Ship_ClassRow(ship)][which]; }
int32_t FirstCrewMinimum(const ShipObject* ship) { return CrewMinimum(ship, 0); }
int32_t SecondCrewMinimum(const ShipObject* ship) { return CrewMinimum(ship, 1); }

void OpenCentred(BattleWindow slot) {
    // Does nothing when that window was never created.
    if (gBattleWindows[slot]) Ui_OpenWindow(gBattleWindows[slot], PLACE_SCREEN_CENTRE);
}

void SetCrewMarks(ShipObject* owner, int32_t sailors) {
    // Only the sailors mark gets a value; troops and gunners go to 0. The pesos and jewel marks
    // stay as they were, and ClearAllMarks clears those too.
    owner->markedSailors = sailors;
    owner->markedTroops = 0;
    owner->markedGunners = 0;
}

void ClearAllMarks(ShipObject* ship) {
    SetCrewMarks(ship, 0);
    ship->markedWord = 0;
    ship->markedAmount = 0.0f;
}

int32_t OfficersAboard(const ShipObject* ship) {
    // Counts soldier officers, pirate officers and pirate captains. The guard ends the walk after
    // carriedCount + 1 steps even if the chain runs on.
    int32_t count = 0;
    WorldObject* person = ship->header.firstCarried;
    for (int32_t guard = 0; person && guard <= ship->header.carriedCount; ++guard) {
        const uint8_t kind = Land_AsUnit(person)->kind;
        if (kind == kKindSoldierOfficer || kind == kUnitPirateOfficer || kind == kUnitPirateCaptain) ++count;
        person = Land_AsUnit(person)->carried.nextInCarrier;
    }
    return count;
}

// The ship's orders back to its base with a stop on top.
void StandDown(ShipObject* ship) {
    // Trims the behaviour stack to its base depth before pushing the stop, so earlier orders are
    // dropped.
    Behav_TrimToDepth(&ship->header.root, ship->header.root.baseDepth);
    Order_Push(ship, kOrderDeleteWhenDone, kBehavNoLimit, Order_Stop, ORDER_PLAIN);
    ship->statusText = kOrderIconIdle;
}

void Unlink(ShipObject* owner, ShipObject* partner) {
    owner->partner = nullptr;
    partner->partner = nullptr;
}

void CloseBoth(ShipObject* owner, ShipObject* partner) {
    Battle_CloseUnitPopup(&owner->popup);
    Battle_CloseUnitPopup(&partner->popup);
}

void TakePrize(ShipObject* owner, ShipObject* partner) {
    // The checks run in order and the first that fails opens its message. Exactly one officer
    // aboard gives the no-officer message. Sailors below the two ships' second minimums combined
    // give the crew message: 30 sailors against 12 + 20 fails. The fleet limit applies only while
    // a live flagship exists.
    ShipObject* flagship = Camp_LiveFlagship() ? Ship_From(Camp_LiveFlagship()) : nullptr;
    if (OfficersAboard(owner) == 1) {
        Advisor_RequestClip("gfx/ad/sm/smnooff.smk", true, false, nullptr, 0);
        return OpenCentred(BW_NO_OFFICER_MESSAGE);
    }
    if (owner->sailors < SecondCrewMinimum(owner) + SecondCrewMinimum(partner)) {
        Advisor_RequestClip("gfx/ad/sm/smnocrew.smk", false, false, nullptr, 0);
        return OpenCentred(BW_NO_SAILORS_MESSAGE);
    }
    if (flagship && Fleet_CountShips(flagship) > kFleetShipLimit) return OpenCentred(BW_FLEET_FULL_MESSAGE);
    // On success the sailors mark starts at the prize's second minimum, the crew it needs to sail.
    SetCrewMarks(owner, SecondCrewMinimum(partner));
    Ship_OpenPopup(owner, POPUP_TRANSFER_SLIDERS, 0);
}

void CastLoose(ShipObject* owner, ShipObject* partner) {
    // The pop-ups are closed while both ships still point at each other, and unlinked last.
    CloseBoth(owner, partner);
    StandDown(owner);
    StandDown(partner);
    Unlink(owner, partner);
}

void LetPrizeGo(ShipObject* owner, ShipObject* partner) {
    CloseBoth(owner, partner);
    StandDown(owner);
    // The prize leaves its AI group. A stand-by order is pushed first and a stop after it, the
    // same order StandDown uses to put the stop on top.
    Ai_LeaveGroup(partner);
    Order_Push(partner, kOrderDeleteWhenDone, 1, Order_StandBy, ORDER_PLAIN);
    Order_Push(partner, kOrderDeleteWhenDone, kBehavNoLimit, Order_Stop, ORDER_PLAIN);
    Unlink(owner, partner);
}

void ScuttlePrize(ShipObject* owner, ShipObject* partner) {
    // Counts sailors, gunners, troops, one more, and the people aboard. Infamy rises by 10 per
    // soul: 40 + 10 + 0 + 1 + 2 = 53 souls adds 530. The sum is made in 64 bits and then cast.
    const int64_t souls =
        int64_t{partner->sailors} + partner->gunners + partner->troops + 1 + Ship_CountPeople(partner);
    gCampaign.infamy += static_cast<uint32_t>(10 * souls);
    // Classes past CLASS_ROWING_BOAT use that class's countdown entry.
    Combat_StartSinking(
        partner,
        static_cast<uint32_t>(gTuning.scuttleCountdown[std::min<size_t>(partner->shipClass, CLASS_ROWING_BOAT)]));
    CloseBoth(owner, partner);
    StandDown(owner);
    Unlink(owner, partner);
}

// The prize's crew is taken captive and its soldier officers put off: the prize crew sails it.
void ManPrize(ShipObject* owner, ShipObject* partner) {
    // The crew is added to the captive counts before the Remove calls clear it.
    partner->captiveSailors += partner->sailors;
    partner->captiveGunners += partner->gunners;
    partner->captiveTroops += partner->troops;
    Ship_RemoveSailors(partner, kWholeCrew);
    Ship_RemoveGunners(partner, kWholeCrew);
    Ship_RemoveTroops(partner, kWholeCrew);
    WorldObject* person = partner->header.firstCarried;
    for (int32_t guard = 0; person && guard <= partner->header.carriedCount; ++guard) {
        // next is read before the person can be destroyed, so the walk carries on past removed
        // officers.
        WorldObject* next = Land_AsUnit(person)->carried.nextInCarrier;
        if (Land_AsUnit(person)->kind == kKindSoldierOfficer) {
            Ship_RemovePerson(person);
            Obj_Destroy(person);
        }
        person = next;
    }
    // A new captain is chosen once the soldier officers are gone.
    Ship_ChooseCaptain(partner);
    Ship_OpenPopup(owner, POPUP_TAKING_PRIZE, 0);
}

void Grappled(ShipObject* owner, ShipObject* partner) {
    // With the player's owner: a struck partner is looted, a partner that is also the player's is
    // looted with true, and any other is boarded. With only the partner the player's, it loots a
    // struck owner and boards any other. Otherwise nothing happens.
    if (IsPlayers(owner)) {
        if (Struck(partner))
            Combat_StartLooting(owner, false);
        else if (IsPlayers(partner))
            Combat_StartLooting(owner, true);
        else
            Combat_StartBoarding(owner);
    } else if (IsPlayers(partner)) {
        if (Struck(owner))
            Combat_StartLooting(partner, false);
        else
            Combat_StartBoarding(partner);
    }
}

void CallOffBoarding(ShipObject* owner, bool clipFirst) {
    // Only the player's ships can call off. clipFirst only decides whether the clip is requested
    // before or after Combat_CallOffBoarding.
    if (!IsPlayers(owner)) return;
    if (clipFirst) Advisor_RequestClip(kBoardingOffClip, false, false, nullptr, 0);
    Combat_CallOffBoarding(owner);
    if (!clipFirst) Advisor_RequestClip(kBoardingOffClip, false, false, nullptr, 0);
}

// One case label per (button, pop-up kind) pair of the released buttons.
constexpr int32_t On(int32_t id, uint8_t kind) { return id * kPopupKindCount + kind; }

void ReleasedOnShip(const Popup& p, int32_t id) {
    ShipObject* owner = p.owner;
    ShipObject* partner = p.partner;
    if (p.kind >= kPopupKindCount) return;
    switch (On(id, p.kind)) {
        case On(BUTTON_FIRST, POPUP_STRUCK_OPTIONS):
            if (partner) TakePrize(owner, partner);
            return;
        case On(BUTTON_FIRST, kKindOwnShipsOptions):
            ClearAllMarks(owner);
            return Ship_OpenPopup(owner, POPUP_FRIENDLY_TRANSFER_SLIDERS, 0);
        case On(BUTTON_FIRST, POPUP_TRANSFER): return Ship_OpenPopup(owner, kKindOwnShipsOptions, 0);
        case On(BUTTON_SECOND, POPUP_BOARDING): return CallOffBoarding(owner, true);
        case On(BUTTON_SECOND, POPUP_LOOTING):
            Advisor_RequestClip(kBoardingOffClip, false, false, nullptr, 0);
            return Ship_OpenPopup(owner, POPUP_STRUCK_OPTIONS, 0);
        // A partner of the player's goes to the transfer sliders with sailors marked at its first
        // minimum. Otherwise looting opens only while the owner has troops, with both pop-up
        // amounts reset.
        case On(BUTTON_SECOND, POPUP_STRUCK_OPTIONS):
            if (IsPlayers(partner)) {
                SetCrewMarks(owner, FirstCrewMinimum(partner));
                return Ship_OpenPopup(owner, POPUP_TRANSFER_SLIDERS, 0);
            }
            if (owner->troops <= 0) return;
            owner->popupAmountA = 0;
            owner->popupAmountB = 0.0f;
            return Ship_OpenPopup(owner, POPUP_LOOTING, 0);
        case On(BUTTON_SECOND, kKindOwnShipsOptions):
            if (partner) CastLoose(owner, partner);
            return;
        case On(BUTTON_THIRD, POPUP_STRUCK_OPTIONS):
            if (partner) LetPrizeGo(owner, partner);
            return;
        case On(BUTTON_FOURTH, POPUP_STRUCK_OPTIONS):
            if (partner) ScuttlePrize(owner, partner);
            return;
        case On(BUTTON_BACK, POPUP_TRANSFER_SLIDERS): return Ship_OpenPopup(owner, POPUP_STRUCK_OPTIONS, 0);
        case On(BUTTON_BACK, POPUP_FRIENDLY_TRANSFER_SLIDERS): return Ship_OpenPopup(owner, kKindOwnShipsOptions, 0);
        case On(BUTTON_OK, POPUP_BOARDING): return CallOffBoarding(owner, false);
        case On(BUTTON_OK, POPUP_LOOTING): return Ship_OpenPopup(owner, POPUP_STRUCK_OPTIONS, 0);
        case On(BUTTON_OK, POPUP_TRANSFER_SLIDERS):
            if (partner) ManPrize(owner, partner);
            return;
        case On(BUTTON_OK, POPUP_FRIENDLY_TRANSFER_SLIDERS): return Ship_OpenPopup(owner, POPUP_TRANSFER, 0);
        default: return;
    }
}

// What the partner keeps of a row: a prize's crew counts as none, it is captured.
int32_t PartnerAmount(const Popup& p, const MenRow& row) {
    // In POPUP_TRANSFER_SLIDERS, rows flagged crewOnly count the partner's amount as 0.
    return p.kind == POPUP_TRANSFER_SLIDERS && row.crewOnly ? 0 : p.partner->*row.amount;
}

// The sailors a prize is sent must sail it into the fleet, which takes the class's second minimum;
// between two of the player's ships the first is floor enough.
int32_t PartnerSailorFloor(const Popup& p) {
    return p.kind == POPUP_TRANSFER_SLIDERS ? SecondCrewMinimum(p.partner) : FirstCrewMinimum(p.partner);
}

// The marks stop at what each side keeps, never by equality, so a fractional amount cannot be
// stepped past.
void StepMen(const Popup& p, const MenRow& row, bool plus) {
    // Plus moves one unit toward the partner while the owner keeps more than its floor. Minus
    // moves one back while the partner keeps more than its floor. With 50 sailors, a first minimum
    // of 20 and mark 29, plus gives 30. The next plus sees 20 > 20 and stops. Both sums are made
    // in 64 bits.
    int32_t& mark = p.owner->*row.mark;
    const int32_t ownerFloor = row.crewFloor ? FirstCrewMinimum(p.owner) : 0;
    const int32_t partnerFloor = row.crewFloor ? PartnerSailorFloor(p) : 0;
    if (plus && int64_t{p.owner->*row.amount} - mark > ownerFloor) ++mark;
    if (!plus && int64_t{PartnerAmount(p, row)} + mark > partnerFloor) --mark;
}

void StepJewels(const Popup& p, bool plus) {
    // Each step moves at most 1 and less for a fractional rest: 2.5 available steps 1, 1, 0.5,
    // then stops at 0.
    float& mark = p.owner->markedAmount;
    const float left = plus ? p.owner->cargo[kGoodJewels] - mark : p.partner->cargo[kGoodJewels] + mark;
    if (left <= 0.0f) return;
    mark += plus ? std::min(1.0f, left) : -std::min(1.0f, left);
}

void SlideTo(const Popup& p, int32_t row, int32_t value) {
    // In friendly sliders the slider value is what the partner ends with. The mark is the value
    // minus what the partner holds: 25 against 10 sailors gives 15. Otherwise the value is the
    // mark itself.
    const bool friendly = p.kind == POPUP_FRIENDLY_TRANSFER_SLIDERS;
    if (row == kJewelRow) {
        p.owner->markedAmount = static_cast<float>(value) - (friendly ? p.partner->cargo[kGoodJewels] : 0.0f);
        return;
    }
    const MenRow& men = kMenRows[static_cast<size_t>(row)];
    p.owner->*men.mark = friendly ? value - p.partner->*men.amount : value;
}

void StepArrow(const UiEvent* event, const Popup& p, int32_t row, bool plus) {
    // Battle_Click runs for the arrows but not for the slider.
    Battle_Click(event);
    if (row == kJewelRow)
        StepJewels(p, plus);
    else
        StepMen(p, kMenRows[static_cast<size_t>(row)], plus);
}

void Transfer(const UiEvent* event, const Popup& p) {
    const int32_t offset = event->element->id - kFirstTransferRow;
    if (offset < 0 || offset >= kTransferRows * kTransferRowStride) return;
    const int32_t row = offset / kTransferRowStride;
    const int32_t column = offset % kTransferRowStride;
    // Columns 0 and 4 are the name fields and do nothing here. Column 1 is minus, 3 is plus and 2
    // is the slider.
    if (column < 1 || column > 3) return;
    if (column == 2)
        SlideTo(p, row, event->value);
    else
        StepArrow(event, p, row, column == 3);
    // The sliders follow the new mark at once, whether an arrow or the slider itself moved it.
    if (p.kind == POPUP_TRANSFER_SLIDERS)
        Battle_BuildTransferSliders(RootOf(event->element));
    else
        Battle_BuildFriendlyTransferSliders(RootOf(event->element));
}

void ShowShipName(const ShipObject* ship) {
    // Only the ship's name shows, in font 2.
    if (ship) Ui_ShowTooltip(ship->name.data(), 0, SpriteRef{}, kNameTooltipFont);
}
}  // namespace

void Battle_PopupActivated(const UiEvent* event) {
    const Popup p = FindPopup(event->element);
    const int32_t id = event->element->id;
    if (p.building) {
        // For a building only OK acts, retargeting every unit of that building.
        if (id == BUTTON_OK) Unit_RetargetAll(&p.building->header);
        return;
    }
    if (!p.owner) return;
    if (id == BUTTON_FIRST && p.kind == POPUP_GRAPPLED && p.partner) return Grappled(p.owner, p.partner);
    // The stopped pop-up's first button opens deploy window 1 at its layout position.
    if (id == BUTTON_FIRST && p.kind == kPopupStopped) {
        if (gBattleWindows[BW_DEPLOY_1]) Ui_OpenWindow(gBattleWindows[BW_DEPLOY_1], PLACE_LAYOUT);
        return;
    }
    const bool transfer = p.kind == POPUP_TRANSFER_SLIDERS || p.kind == POPUP_FRIENDLY_TRANSFER_SLIDERS;
    // Transfer controls act only while the owner still has a partner.
    if (transfer && p.partner) Transfer(event, p);
}

void Battle_PopupReleased(const UiEvent* event) {
    const Popup p = FindPopup(event->element);
    const int32_t id = event->element->id;
    if (p.building) {
        // On a building, the second button and OK both click and retarget its units.
        if (id != BUTTON_SECOND && id != BUTTON_OK) return;
        Battle_Click(event);
        return Unit_RetargetAll(&p.building->header);
    }
    if (!p.owner) return;
    const bool button = id == BUTTON_FIRST || id == BUTTON_SECOND || id == BUTTON_THIRD || id == BUTTON_FOURTH ||
                        id == BUTTON_BACK || id == BUTTON_OK;
    // Only the six named buttons click and dispatch; any other element does nothing.
    if (!button) return;
    Battle_Click(event);
    ReleasedOnShip(p, id);
}

void Battle_PopupEnter(const UiEvent* event) {
    const Popup p = FindPopup(event->element);
    const int32_t id = event->element->id;
    if (p.kind == POPUP_STRUCK_OPTIONS) {
        // In the struck options only the first, second and fourth buttons have a tooltip.
        const char* text = id == BUTTON_FIRST    ? "Dérober Navire(s)"
                           : id == BUTTON_SECOND ? "Détrousser"
                           : id == BUTTON_FOURTH ? "Se libérer d'un navire"
                                                 : nullptr;
        if (text) Ui_SetTooltip(Text_ToCp1252(text).c_str(), 0, SpriteRef{}, kNameTooltipFont);
        return;
    }
    if (p.kind != POPUP_TRANSFER_SLIDERS && p.kind != POPUP_FRIENDLY_TRANSFER_SLIDERS) return;
    const int32_t offset = id - kFirstTransferRow;
    if (offset < 0 || offset >= kTransferRows * kTransferRowStride) return;
    // Hovering a row's first id names the owner ship and its last id names the partner.
    if (offset % kTransferRowStride == 0) ShowShipName(p.owner);
    if (offset % kTransferRowStride == 4) ShowShipName(p.partner);
}
