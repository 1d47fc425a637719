/*
 * Fills the battle pop-ups' elements: each fill function takes the owner object and an element and
 * switches on the element's id. The root id sets up icons, flags and sliders; child ids show
 * numbers or step their animations. Battle_InstallPopupFills puts the ship fills into
 * gShipPopupFills by pop-up kind and the building fill into gBuildingPopupFill, and
 * Battle_RemovePopupFills clears those same slots. Counts are summed in 64 bits and clamped to 32
 * bits before they are shown or given to a slider, and every fill returns false.
 */
#include "battle/popup_fills.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "battle/battle_banks.h"
#include "battle/battle_dialogs.h"
#include "engine/core/random.h"
#include "engine/core/saturate.h"
#include "engine/gfx/anim_player.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_slider.h"
#include "runtime/goods.h"
#include "runtime/tuning.h"
#include "ships/land_objects.h"
#include "ships/ship_object.h"
#include "ships/ship_orders.h"
#include "ships/ship_popup.h"

namespace {
constexpr int32_t kRoot = kPopupRootId;
// Entry of gBattleScreenBank holding the slider tracks; the TRACK_ values are frames within it.
constexpr int32_t kTrackEntry = 14;
// Upper bound for sliders that set no limit of their own.
constexpr int32_t kOpenBound = 32767;
// Only sides 0 to 5 show a pennant; ShowsFlag checks this.
constexpr uint8_t kLastFlagSide = 5;
// Pennant frame is side * 16 + base: a side 2 ship shows frame 44, and its side 2 partner shows
// 36.
constexpr int32_t kShipFlagBase = 12;
constexpr int32_t kPartnerFlagBase = 4;
constexpr int32_t kFlagsPerSide = 16;

// The info bank's icons of the pop-ups.
enum : int32_t { ICON_FIGHT = 0, ICON_LANDING = 2, ICON_FOULED = 4, ICON_MOVING = 5, ICON_LOOT = 9 };

// The slider track frames of the screen bank's entry.
enum : uint16_t { TRACK_SAILORS = 8, TRACK_TROOPS = 9, TRACK_GUNNERS = 10, TRACK_PESOS = 24, TRACK_JEWELS = 25 };

// Reads the bank through its slot, so it sees whatever the slot holds at call time.
AnimBank* BankRow(int row) { return *gBattleAnimBanks[static_cast<size_t>(row)].slot; }

// Searches only the root's direct children; a null root gives null.
UiElement* FillChild(UiElement* root, int32_t id) {
    return root ? Ui_FindElement(root->firstChild, root->childCount, id, false) : nullptr;
}

// Hostile counts are summed wide and brought back into the 32-bit words the toolkit keeps.
int32_t Narrow(int64_t value) {
    // For example, 3,000,000,000 becomes 2,147,483,647.
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t TruncateTons(double tons) { return Sat_I32(tons); }

// Sixteen bytes hold any 32-bit value with its sign; the element's EF_HEAP_TEXT bit is passed on
// to Ui_SetElementText.
void ShowNumber(UiElement* element, int64_t value) {
    if (!element) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", Narrow(value));
    Ui_SetElementText(element, text, element->flags & EF_HEAP_TEXT);
}

void StepBound(UiElement* element) {
    // Steps only when the first image is an animation that has a player.
    if (element->kinds[0] == IMG_ANIM && element->images[0].anim) Anim_Step(*element->images[0].anim);
}

void Bind(UiElement* element, AnimPlayer* player) {
    Ui_SetImageKinds(element, IMG_ANIM);
    Ui_SetAnim(element, player);
}

// Binds the element to the ship's action player and starts the given icon from the battle info
// row.
void StartIcon(UiElement* element, ShipObject* ship, int32_t icon) {
    if (!element) return;
    Bind(element, &Ship_ActionAnim(ship));
    Anim_Start(Ship_ActionAnim(ship), BankRow(kBankRowBattleInfo), icon);
}

// The frame is drawn whenever the flag shows, so the draws do not depend on the layout.
void StartFlag(UiElement* element, ShipObject* ship, int32_t base) {
    // Picks a random start frame from 0 to 7; the draw comes before the null check.
    const int32_t frame = Rand_Next() & 7;
    if (!element) return;
    Bind(element, &Ship_PopupFlagAnim(ship));
    Anim_StartAtFrame(Ship_PopupFlagAnim(ship), BankRow(kBankRowPennantFlags), ship->header.side * kFlagsPerSide + base,
                      frame);
}

bool ShowsFlag(const ShipObject* ship) { return ship && ship->header.side <= kLastFlagSide; }

// Summed in 64 bits, so three large counts cannot overflow.
int64_t Crew(const ShipObject* ship) { return int64_t{ship->sailors} + ship->gunners + ship->troops; }

// A rowing boat has no row of its own: it reads the sloop's.
int32_t SailorThreshold(const ShipObject* ship, size_t which) { return gTuning.crewTable[Ship_ClassRow(ship)][which]; }

// Linear scan of every ship for the one whose pop-up has this root; null if none does.
ShipObject* ShipOfPopup(const UiElement* root) {
    for (WorldObject* o = gObjectTypes[OBJ_SHIP].first; o; o = o->nextOfType) {
        ShipObject* ship = Ship_From(o);
        if (ship->popup && ship->popup->root == root) return ship;
    }
    return nullptr;
}

// The positions of a slider over amount men: at least one, whatever a hostile count says.
int32_t Positions(int64_t amount) { return Narrow(std::max<int64_t>(amount + 1, 1)); }

struct ShipFill {
    uint8_t kind;
    UnitPopupFill fill;
};
// Kind-to-fill table shared by install and removal, so both touch the same slots.
constexpr ShipFill kShipFills[] = {{POPUP_BOARDING, Battle_FillActionPopup},
                                   {POPUP_LOOTING, Battle_FillShipLootPopup},
                                   {POPUP_TRANSFER_SLIDERS, Battle_FillTransferPopup},
                                   {POPUP_TAKING_PRIZE, Battle_FillIconPopupKind6},
                                   {POPUP_GRAPPLED, Battle_FillFouledPopup},
                                   {kPopupStopped, Battle_FillLandingPopup},
                                   {POPUP_FRIENDLY_TRANSFER_SLIDERS, Battle_FillFriendlyTransferPopup},
                                   {POPUP_TRANSFER, Battle_FillIconPopupKind13}};

// The slider and its track sprite are made only while the element has no children; positions,
// value and bounds are set on every call, even if making the slider failed.
void SetTransferSlider(UiElement* element, uint16_t track, int32_t positions, int32_t value, int32_t minimum,
                       int32_t maximum) {
    if (!element) return;
    if (element->childCount == 0 && Ui_MakeSlider(element)) {
        Ui_SetSprite(element->firstChild, SpriteRef{gBattleScreenBank, kTrackEntry, track});
        Ui_SetImageKinds(element->firstChild, IMG_SPRITE);
    }
    Ui_SetSlider(element, positions, value, minimum, maximum);
}

// The prize joins the fleet only once it holds its class's second sailor minimum: the slider
// offers no fewer, or the men sent over would sail a prize that never joins.
void BuildPrizeSliders(ShipObject* s, UiElement* root) {
    const ShipObject* p = s->partner;
    if (!p) return;
    // With 60 sailors and a keep minimum of 20, at most 40 can be sent, and at least the partner's
    // second minimum.
    const int64_t keep = int64_t{s->sailors} - SailorThreshold(s, 0);
    SetTransferSlider(FillChild(root, 5022), TRACK_SAILORS, Positions(s->sailors), s->markedSailors,
                      SailorThreshold(p, 1), static_cast<int16_t>(keep));
    SetTransferSlider(FillChild(root, 5027), TRACK_TROOPS, Positions(s->troops), s->markedTroops, 0, kOpenBound);
    SetTransferSlider(FillChild(root, 5032), TRACK_GUNNERS, Positions(s->gunners), s->markedGunners, 0, kOpenBound);
}

// Member pointers let one loop fill the troops, gunners and pesos sliders.
struct FriendlyRow {
    int32_t id;
    uint16_t track;
    int32_t ShipObject::*amount;
    int32_t ShipObject::*mark;
};
constexpr FriendlyRow kFriendlyRows[] = {{5027, TRACK_TROOPS, &ShipObject::troops, &ShipObject::markedTroops},
                                         {5032, TRACK_GUNNERS, &ShipObject::gunners, &ShipObject::markedGunners},
                                         {5037, TRACK_PESOS, &ShipObject::pesos, &ShipObject::markedWord}};

void BuildFriendlySliders(ShipObject* s, UiElement* root) {
    const ShipObject* p = s->partner;
    if (!p) return;
    // The sliders are set from the partner's side. With 50 and 30 sailors and floors of 20 and 25,
    // the slider has 81 positions, value 30 plus the marked sailors, minimum min(30,25)=25 and
    // maximum 80-min(50,20)=60.
    const int64_t sailors = int64_t{s->sailors} + p->sailors;
    const int64_t floorP = std::min<int64_t>(p->sailors, SailorThreshold(p, 1));
    const int64_t floorS = std::min<int64_t>(s->sailors, SailorThreshold(s, 1));
    SetTransferSlider(FillChild(root, 5022), TRACK_SAILORS, Positions(sailors),
                      Narrow(int64_t{p->sailors} + s->markedSailors), Narrow(floorP), Narrow(sailors - floorS));
    for (const FriendlyRow& row : kFriendlyRows)
        SetTransferSlider(FillChild(root, row.id), row.track, Positions(int64_t{s->*row.amount} + p->*row.amount),
                          Narrow(int64_t{p->*row.amount} + s->*row.mark), 0, kOpenBound);
    const double jewels = double{s->cargo[kGoodJewels]} + p->cargo[kGoodJewels];
    // Jewel positions are the rounded-down total plus one, and never fewer than 1.
    SetTransferSlider(FillChild(root, 5042), TRACK_JEWELS, std::max(TruncateTons(jewels + 1.0), 1),
                      TruncateTons(double{p->cargo[kGoodJewels]} + s->markedAmount), 0, kOpenBound);
}

// Kinds 6, 13, 10 and 7: one animated icon; all but the grappled pop-up hide their OK button.
bool FillIcon(WorldObject* owner, UiElement* element, int32_t icon, bool hideOk) {
    if (!owner || !element) return false;
    // The root call starts the icon on child 5001 and optionally hides the board button; later
    // calls for 5001 step it.
    if (element->id == kRoot) {
        StartIcon(FillChild(element, 5001), Ship_From(owner), icon);
        if (hideOk) Ui_HideElement(FillChild(element, kPopupBoardButton));
    } else if (element->id == 5001) {
        StepBound(element);
    }
    return false;
}

// Centres the fight icon, then starts pennants for the ship and its partner if their side shows
// one.
void FillActionRoot(ShipObject* ship, UiElement* root) {
    UiElement* fight = FillChild(root, 5002);
    StartIcon(fight, ship, ICON_FIGHT);
    if (fight) fight->flags |= EF_CENTRE_X | EF_CENTRE_Y;
    if (ShowsFlag(ship)) StartFlag(FillChild(root, 5004), ship, kShipFlagBase);
    if (ShowsFlag(ship->partner)) StartFlag(FillChild(root, 5005), ship->partner, kPartnerFlagBase);
}
}  // namespace

// Child 5001 shows the ship's troops, 5003 the partner's whole crew, and 5002, 5004 and 5005 step
// their animations.
bool Battle_FillActionPopup(WorldObject* owner, UiElement* element) {
    if (!owner || !element) return false;
    ShipObject* ship = Ship_From(owner);
    switch (element->id) {
        case kRoot: FillActionRoot(ship, element); break;
        case 5001: ShowNumber(element, ship->troops); break;
        case 5003:
            if (ship->partner) ShowNumber(element, Crew(ship->partner));
            break;
        case 5002:
        case 5004:
        case 5005: StepBound(element); break;
        default: break;
    }
    return false;
}

// Shows the partner's pesos and jewel tons, or nothing when there is no partner.
bool Battle_FillShipLootPopup(WorldObject* owner, UiElement* element) {
    if (!owner || !element) return false;
    ShipObject* ship = Ship_From(owner);
    const ShipObject* partner = ship->partner;
    switch (element->id) {
        case kRoot: StartIcon(FillChild(element, 5002), ship, ICON_LOOT); break;
        case 5001:
            if (partner) ShowNumber(element, partner->pesos);
            break;
        case 5003:
            if (partner) ShowNumber(element, TruncateTons(partner->cargo[kGoodJewels]));
            break;
        case 5002: StepBound(element); break;
        default: break;
    }
    return false;
}

// Checks in order: people inside first; loot with status 0 gives coins; no loot with status 0, or
// a running countdown, gives no plunder; anything else burns. E.g. loot 0 and 3 with status 0
// gives coins.
BuildingIcon Battle_BuildingIcon(const BuildingPopupView& view) {
    if (view.townPeopleInside) return ICON_PEOPLE_INSIDE;
    const bool someLoot = view.firstLoot > 0 || view.secondLoot > 0;
    if (someLoot && view.status == 0) return ICON_COINS;
    const bool nothing = view.firstLoot == 0 && view.secondLoot == 0 && view.status == 0;
    if (nothing || view.countdown > 0) return ICON_NO_PLUNDER;
    return ICON_BURN;
}

void Battle_FillBuildingFrom(const BuildingPopupView& view, UiElement* element) {
    if (!element) return;
    switch (element->id) {
        case kRoot: {
            // The icon is bound only when there is something to show and an animation to bind.
            const bool shows = view.firstLoot > 0 || view.secondLoot > 0 || view.piratesInside ||
                               view.townPeopleInside || view.countdown > 0;
            UiElement* icon = FillChild(element, 5002);
            if (!shows || !icon || !view.anim) return;
            Bind(icon, view.anim);
            icon->flags |= EF_CENTRE_X | EF_CENTRE_Y;
            return;
        }
        // With townsfolk inside, the two numbers show pirates and townsfolk instead of the two
        // loot counts.
        case 5001: return ShowNumber(element, view.townPeopleInside ? view.piratesInside : view.firstLoot);
        case 5003: return ShowNumber(element, view.townPeopleInside ? view.townPeopleInside : view.secondLoot);
        case 5002:
            if (!view.anim) return;
            Anim_Step(*view.anim);
            // The animation is stepped and then restarted at frame 0 of the current icon's row on
            // every call, so it follows icon changes.
            Anim_Start(*view.anim, BankRow(kBankRowBuildingIcons + Battle_BuildingIcon(view)), 0);
            return;
        default: return;
    }
}

bool Battle_FillBuildingLootPopup(WorldObject* owner, UiElement* element) {
    // Objects other than buildings are ignored.
    if (owner && owner->type == OBJ_BUILDING) Battle_FillBuildingFrom(Bldg_PopupView(Land_AsBuilding(owner)), element);
    return false;
}

bool Battle_FillTransferPopup(WorldObject* owner, UiElement* element) {
    if (!owner || !element) return false;
    ShipObject* s = Ship_From(owner);
    switch (element->id) {
        case kRoot: BuildPrizeSliders(s, element); break;
        // Left number is what stays aboard, the right one what is marked to go.
        case 5020: ShowNumber(element, int64_t{s->sailors} - s->markedSailors); break;
        case 5024: ShowNumber(element, s->markedSailors); break;
        case 5025: ShowNumber(element, int64_t{s->troops} - s->markedTroops); break;
        case 5029: ShowNumber(element, s->markedTroops); break;
        case 5030: ShowNumber(element, int64_t{s->gunners} - s->markedGunners); break;
        case 5034: ShowNumber(element, s->markedGunners); break;
        default: break;
    }
    return false;
}

bool Battle_FillFriendlyTransferPopup(WorldObject* owner, UiElement* element) {
    if (!owner || !element) return false;
    ShipObject* s = Ship_From(owner);
    const ShipObject* p = s->partner;
    if (element->id == kRoot) {
        // The root builds sliders even with no partner, since BuildFriendlySliders checks for one
        // itself.
        BuildFriendlySliders(s, element);
        return false;
    }
    if (!p) return false;
    const float sJewels = s->cargo[kGoodJewels];
    const float pJewels = p->cargo[kGoodJewels];
    switch (element->id) {
        // Each pair shows this ship's amount minus the mark and the partner's plus the mark, so a
        // move shifts the two numbers by the same amount.
        case 5020: ShowNumber(element, int64_t{s->sailors} - s->markedSailors); break;
        case 5024: ShowNumber(element, int64_t{p->sailors} + s->markedSailors); break;
        case 5025: ShowNumber(element, int64_t{s->troops} - s->markedTroops); break;
        case 5029: ShowNumber(element, int64_t{p->troops} + s->markedTroops); break;
        case 5030: ShowNumber(element, int64_t{s->gunners} - s->markedGunners); break;
        case 5034: ShowNumber(element, int64_t{p->gunners} + s->markedGunners); break;
        case 5035: ShowNumber(element, int64_t{s->pesos} - s->markedWord); break;
        case 5039: ShowNumber(element, int64_t{p->pesos} + s->markedWord); break;
        case 5040: ShowNumber(element, TruncateTons(double{sJewels} - s->markedAmount)); break;
        case 5044: ShowNumber(element, TruncateTons(double{s->markedAmount} + pJewels)); break;
        default: break;
    }
    return false;
}

// Kinds 6 and 13 both use the moving icon and hide OK.
bool Battle_FillIconPopupKind6(WorldObject* owner, UiElement* element) {
    return FillIcon(owner, element, ICON_MOVING, true);
}
bool Battle_FillIconPopupKind13(WorldObject* owner, UiElement* element) {
    return FillIcon(owner, element, ICON_MOVING, true);
}
bool Battle_FillLandingPopup(WorldObject* owner, UiElement* element) {
    return FillIcon(owner, element, ICON_LANDING, true);
}
bool Battle_FillFouledPopup(WorldObject* owner, UiElement* element) {
    return FillIcon(owner, element, ICON_FOULED, false);
}

// Rebuilds the sliders for whichever ship owns this pop-up root; nothing happens if none does.
void Battle_BuildTransferSliders(UiElement* root) {
    if (ShipObject* ship = ShipOfPopup(root)) BuildPrizeSliders(ship, root);
}

void Battle_BuildFriendlyTransferSliders(UiElement* root) {
    if (ShipObject* ship = ShipOfPopup(root)) BuildFriendlySliders(ship, root);
}

void Battle_InstallPopupFills() {
    // Each kind's slot is overwritten, and the building fill is set too.
    for (const ShipFill& entry : kShipFills) gShipPopupFills[entry.kind] = entry.fill;
    gBuildingPopupFill = Battle_FillBuildingLootPopup;
}

void Battle_RemovePopupFills() {
    // Clears exactly the slots the install set.
    for (const ShipFill& entry : kShipFills) gShipPopupFills[entry.kind] = nullptr;
    gBuildingPopupFill = nullptr;
}
