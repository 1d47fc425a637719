// The treasure panel and its windows: pesos and jewels buried where the fleet lies, a treasure
// dug up at the current place, and maps sold for a tenth of what they are worth.
#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/text.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_lists.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_windows.h"
#include "portservices/service_elements.h"
#include "portservices/treasure.h"
#include "runtime/campaign.h"
#include "runtime/goods.h"
#include "runtime/port_kit.h"
#include "runtime/port_save_state.h"
#include "runtime/towns.h"
#include "runtime/treasure_list.h"
#include "ships/player_fleet.h"
#include "ships/ship_object.h"
#include "ships/spoils_pool.h"

namespace {
// The top bound passed with every bury slider placement, whatever amount is held.
constexpr int32_t kBurySliderTop = 32767;
// Starting slider values; OpenBury resets gBury, so each opening starts the sliders here again.
constexpr int32_t kPesoSliderStart = 100;
constexpr int32_t kJewelSliderStart = 1;
constexpr int32_t kTreasureRowHeight = 166;
constexpr uint32_t kTreasureRowFont = 2;

// The bury window's working values, from its opening to its closing.
struct BuryAmounts {
    // What is held but not yet set aside to bury. Once the window opens, held plus toBury stays
    // the same: StepKind and DragKind only move units between the two.
    uint32_t pesosHeld = 0;
    uint32_t pesosToBury = 0;
    uint32_t jewelsHeld = 0;
    uint32_t jewelsToBury = 0;
    // The slider's value, moved separately from the amounts. It starts at 100 while pesosToBury
    // starts at 0, so the two are not equal.
    int32_t pesoSlider = kPesoSliderStart;
    int32_t jewelSlider = kJewelSliderStart;
};
// Shared by every bury step from OpenBury until Bury or close. It is reset on each opening, so
// nothing carries over from an earlier window.
BuryAmounts gBury;
// One flag per row of the sell list, indexed by the row's position in the treasure list when the
// window opened. SellSelected walks the list in the same order, so the flags only line up if the
// list has not changed since OpenSell.
std::array<uint8_t, kTreasureRecordLimit> gMapSelected{};

// One kind of amount in the bury window: its slider, its texts and its working values.
struct BuryKind {
    int32_t slider;
    int32_t heldText;
    int32_t toBuryText;
    // Member pointers let StepKind, DragKind and ShowKind serve pesos and jewels with one code
    // path.
    uint32_t BuryAmounts::*held;
    uint32_t BuryAmounts::*toBury;
    int32_t BuryAmounts::*sliderValue;
};
constexpr BuryKind kPesos = {
    TB_PESO_SLIDER,          TB_PESOS_HELD, TB_PESOS_TO_BURY, &BuryAmounts::pesosHeld, &BuryAmounts::pesosToBury,
    &BuryAmounts::pesoSlider};
constexpr BuryKind kJewels = {
    TB_JEWEL_SLIDER,          TB_JEWELS_HELD, TB_JEWELS_TO_BURY, &BuryAmounts::jewelsHeld, &BuryAmounts::jewelsToBury,
    &BuryAmounts::jewelSlider};

void ShowTreasureNumber(UiWindow* window, int32_t id, uint32_t amount) {
    char text[16];
    // The amount is printed as a signed decimal into a 16-byte buffer.
    std::snprintf(text, sizeof text, "%d", static_cast<int32_t>(amount));
    Service_SetText(window, id, text);
}

void SetTreasureText(UiWindow* window, int32_t id, const char* utf8) {
    // Labels are written in UTF-8 and converted to CP1252 before display.
    Service_SetText(window, id, Text_ToCp1252(utf8).c_str());
}

void CloseTreasureWindow(PortWindowId id) {
    // Does nothing when the port has no such window.
    if (UiWindow* window = Port_Window(id)) Ui_CloseWindow(window);
}

void OpenTreasureWindow(PortWindowId id) {
    if (UiWindow* window = Port_Window(id)) Ui_OpenWindow(window, PLACE_LAYOUT);
}

// Caps the count at INT32_MAX so the slider's signed count cannot go negative.
int32_t SliderPositions(uint32_t amount) { return static_cast<int32_t>(std::min<uint32_t>(amount, INT32_MAX)); }

// Truncates toward zero, so 2.7 gives 2. NaN, infinity, zero and negative amounts all give 0.
uint32_t WholeJewels(float amount) { return std::isfinite(amount) && amount > 0 ? static_cast<uint32_t>(amount) : 0; }

// -- The panel --------------------------------------------------------------------------------

void OpenTreasurePanel(UiWindow* window) {
    UiWindow* sideBar = Port_Window(PW_SIDE_BAR);
    // Clears the side bar's menu selection, then marks the treasure entry as the chosen one.
    if (UiElement* item = Service_Find(sideBar, PORT_ACT_TREASURE)) {
        Port_ClearMenuSelection(sideBar);
        Ui_SetState2(item);
    }
    SetTreasureText(window, TR_TITLE, "Trésor");
    SetTreasureText(window, TR_BURY_LABEL, "Enterrer un trésor");
    SetTreasureText(window, TR_DIG_LABEL, "Déterrer un trésor");
    SetTreasureText(window, TR_SELL_LABEL, "Vendre une carte de trésor");
    Ui_ShowElement(Service_Find(window, TR_SHOWN));
}

void ActivatePanel(int32_t id) {
    // Each choice closes the other two windows first, so at most one treasure window is open.
    // Selling opens only when the campaign has a list head and a positive count.
    if (id == TR_BURY) {
        CloseTreasureWindow(PW_DIG);
        CloseTreasureWindow(PW_SELL_MAPS);
        OpenTreasureWindow(PW_BURY);
    } else if (id == TR_DIG) {
        CloseTreasureWindow(PW_BURY);
        CloseTreasureWindow(PW_SELL_MAPS);
        OpenTreasureWindow(PW_DIG);
    } else if (id == TR_SELL && gCampaign.treasureHead && gCampaign.treasureCount > 0) {
        CloseTreasureWindow(PW_BURY);
        CloseTreasureWindow(PW_DIG);
        OpenTreasureWindow(PW_SELL_MAPS);
    }
}

// -- Burying ----------------------------------------------------------------------------------

uint32_t FleetPesos() {
    uint32_t pesos = gDockPool.pesos;
    // A negative ship purse counts as zero rather than lowering the total.
    PlayerFleet_ForEach([&pesos](ShipObject* ship) { pesos += static_cast<uint32_t>(std::max(ship->pesos, 0)); });
    return pesos;
}

// WholeJewels jewels, the running sum cut to a whole number after each holder.
uint32_t FleetJewels() {
    // Truncating at each step can lose fractions. With 1.5 on the quay and 0.7 on a ship, the quay
    // gives 1, then 1 + 0.7 gives 1, although the true sum 2.2 would give 2.
    uint32_t jewels = WholeJewels(gDockPool.goods[kGoodJewels]);
    PlayerFleet_ForEach(
        [&jewels](ShipObject* ship) { jewels = WholeJewels(static_cast<float>(jewels) + ship->cargo[kGoodJewels]); });
    return jewels;
}

void ShowKind(UiWindow* window, const BuryKind& kind) {
    ShowTreasureNumber(window, kind.heldText, gBury.*kind.held);
    ShowTreasureNumber(window, kind.toBuryText, gBury.*kind.toBury);
}

void PlaceBurySlider(UiWindow* window, const BuryKind& kind, uint32_t positions) {
    // The slider gets the total as positions, its current value from gBury, and the range 0 to
    // kBurySliderTop.
    Ui_SetSlider(Service_Find(window, kind.slider), SliderPositions(positions), gBury.*kind.sliderValue, 0,
                 kBurySliderTop);
}

void MakeBurySlider(UiWindow* window, const BuryKind& kind, uint16_t trackFrame) {
    UiElement* slider = Service_Find(window, kind.slider);
    if (!slider) return;
    Ui_SetSprite(slider, {gPortBank, kTreasureEntry, trackFrame});
    Ui_SetImageKinds(slider, IMG_SPRITE);
    Ui_MakeSlider(slider);
    // toBury is 0 right after the reset, so the held amount is the full total.
    PlaceBurySlider(window, kind, gBury.*kind.held);
}

void OpenBury(UiWindow* window) {
    gBury = BuryAmounts{};
    // The amounts must be computed before the sliders are made, because placing a slider reads
    // held.
    gBury.pesosHeld = FleetPesos();
    gBury.jewelsHeld = FleetJewels();
    MakeBurySlider(window, kPesos, kTreasurePesosTrackFrame);
    MakeBurySlider(window, kJewels, kTreasureJewelsTrackFrame);
    ShowKind(window, kPesos);
    ShowKind(window, kJewels);
}

// One unit more to bury (or one back): the slider is set before the amounts move.
void StepKind(UiWindow* window, const BuryKind& kind, bool more) {
    uint32_t& held = gBury.*kind.held;
    uint32_t& toBury = gBury.*kind.toBury;
    // More needs something held, and back needs something set to bury; otherwise the click is
    // ignored.
    if (more ? held == 0 : toBury == 0) return;
    gBury.*kind.sliderValue += more ? 1 : -1;
    // toBury plus held is the same before and after the move, so the slider's count does not
    // change; only its value moves. Example: held 5, toBury 0, slider 100 becomes slider 101, held
    // 4, toBury 1.
    PlaceBurySlider(window, kind, toBury + held);
    if (more) {
        --held;
        ++toBury;
    } else {
        ++held;
        --toBury;
    }
    ShowKind(window, kind);
}

void DragKind(UiWindow* window, const BuryKind& kind, int32_t value) {
    uint32_t& held = gBury.*kind.held;
    uint32_t& toBury = gBury.*kind.toBury;
    // Values below 0 or above the total are ignored. With a total of 300 and a value of 120,
    // toBury becomes 120 and held becomes 180.
    if (value < 0 || static_cast<uint32_t>(value) > toBury + held) return;
    gBury.*kind.sliderValue = value;
    held = held + toBury - static_cast<uint32_t>(value);
    toBury = static_cast<uint32_t>(value);
    ShowKind(window, kind);
}

// Each holder gives what it holds, at most what is still owed: the quay first, then the fleet.
template <typename Amount>
void TakeFrom(Amount& holder, Amount& owed) {
    // A negative holder gives nothing. With a holder of 50 and 80 owed, 50 is given, leaving the
    // holder at 0 and 30 still owed.
    const Amount given = std::min(std::max(holder, Amount{0}), owed);
    holder -= given;
    owed -= given;
}

void TakePesos(uint32_t amount) {
    // int64 holds both the quay's unsigned pesos and a ship's signed purse without overflow while
    // the owed amount is worked out.
    int64_t owed = amount;
    int64_t quay = gDockPool.pesos;
    TakeFrom(quay, owed);
    gDockPool.pesos = static_cast<uint32_t>(quay);
    PlayerFleet_ForEach([&owed](ShipObject* ship) {
        int64_t purse = ship->pesos;
        TakeFrom(purse, owed);
        ship->pesos = static_cast<int32_t>(purse);
    });
    // The cached gold total is refreshed because purses changed.
    Camp_CacheTotalGold();
}

void TakeJewels(uint32_t amount) {
    // Jewels are counted as float cargo, taken first from the quay and then from each ship.
    float owed = static_cast<float>(amount);
    TakeFrom(gDockPool.goods[kGoodJewels], owed);
    PlayerFleet_ForEach([&owed](ShipObject* ship) { TakeFrom(ship->cargo[kGoodJewels], owed); });
}

// A burial where the list is full and no treasure lies yet is refused: nothing leaves the fleet.
void Bury() {
    // With nothing chosen, no record is made.
    if (gBury.pesosToBury == 0 && gBury.jewelsToBury == 0) return;
    // The record is placed at the current town, with nothing lost yet.
    const TreasureRecord record{nullptr, nullptr, gCampaign.currentTown, gBury.pesosToBury, gBury.jewelsToBury, 0, 0};
    // Amounts leave the fleet only after the record is accepted.
    if (!Treasure_AddRecord(record)) return;
    TakePesos(gBury.pesosToBury);
    TakeJewels(gBury.jewelsToBury);
}

void ActivateBury(UiEvent* event) {
    UiWindow* window = event->window;
    switch (event->element->id) {
        case TB_PESO_MORE: StepKind(window, kPesos, true); break;
        case TB_PESO_BACK: StepKind(window, kPesos, false); break;
        case TB_PESO_SLIDER: DragKind(window, kPesos, event->value); break;
        case TB_JEWEL_MORE: StepKind(window, kJewels, true); break;
        case TB_JEWEL_BACK: StepKind(window, kJewels, false); break;
        case TB_JEWEL_SLIDER: DragKind(window, kJewels, event->value); break;
        // The window closes even when the burial is refused.
        case TB_BURY:
            Bury();
            Ui_CloseWindow(window);
            break;
        case TB_CLOSE: Ui_CloseWindow(window); break;
        default: break;
    }
}

// -- Digging ----------------------------------------------------------------------------------

void ShowFound(UiWindow* window, bool found) {
    // Both found labels are shown or hidden together.
    for (int32_t id : {TD_FOUND_FIRST, TD_FOUND_SECOND}) Service_Show(window, id, found);
}

void GiveJewels(uint32_t jewels) {
    WorldObject* flagship = Camp_LiveFlagship();
    // Jewels go to the live flagship's cargo when it is a ship; otherwise they go to the quay.
    float& held =
        flagship && flagship->type == OBJ_SHIP ? Ship_From(flagship)->cargo[kGoodJewels] : gDockPool.goods[kGoodJewels];
    held += static_cast<float>(jewels);
}

void Dig(UiWindow* window) {
    TreasureRecord* record = Treasure_FindPlace(gCampaign.currentTown);
    // A record with nothing buried counts as not found.
    const bool found = record && (record->pesosBuried > 0 || record->jewelsBuried > 0);
    ShowFound(window, found);
    if (!found) {
        Service_SetText(window, TD_MESSAGE,
                        Text_ToCp1252(record ? "Aucun trésor retrouvé" : "Pas de carte pour cet endroit").c_str());
        Service_SetText(window, TD_JEWELS, " ");
        Service_SetText(window, TD_PESOS, " ");
    } else {
        SetTreasureText(window, TD_MESSAGE, "Trésor retrouvé :\t\t\t\t\t\t\t\t\t  \t  ");
        ShowTreasureNumber(window, TD_JEWELS, record->jewelsBuried);
        ShowTreasureNumber(window, TD_PESOS, record->pesosBuried);
        GiveJewels(record->jewelsBuried);
        // Pesos go through Camp_AddGold, while jewels go straight into cargo.
        Camp_AddGold(static_cast<float>(record->pesosBuried));
    }
    // Lost amounts never come back: the record goes whatever it held.
    Treasure_Release(record);
}

// -- Selling maps -----------------------------------------------------------------------------

std::string MapPlaceName(int32_t place) {
    // Places below kTownCount name their town; any other place is shown as a hidden beach.
    if (place >= 0 && place < kTownCount) return gTownNames[static_cast<size_t>(place)];
    return Text_ToCp1252("Une plage dissimulée");
}

void AddMapRowText(UiElement* row, ClipRect rect, const std::string& text) {
    UiElement* child = Ui_NewChild(row);
    if (!child) return;
    child->rect = rect;
    // Each text is centred on both axes and uses the row font.
    child->flags |= EF_HIT_PARENT | EF_CENTRE_X | EF_CENTRE_Y | (kTreasureRowFont << kElementFontShift);
    Ui_SetElementText(child, text.c_str(), false);
}

void AddToggle(UiElement* row, uint32_t index) {
    UiElement* toggle = Ui_NewChild(row);
    if (!toggle) return;
    // Encoding the list position in the id lets ActivateSell recover the selection index.
    toggle->id = TS_TOGGLE_BASE + static_cast<int32_t>(index);
    toggle->rect = {-58, 134, -17, 164};
    toggle->flags |= EF_CLICKABLE;
    toggle->kinds = {IMG_NONE, IMG_SPRITE, IMG_SPRITE, IMG_NONE};
    // Only image slots 1 and 2 show the selected-map frame; slots 0 and 3 have no image.
    for (size_t slot : {1u, 2u}) toggle->images[slot].sprite = {gPortBank, kTreasureEntry, kTreasureMapSelectedFrame};
}

void AddTreasureMapRow(UiElement* list, const TreasureRecord& record, uint32_t index) {
    UiElement* row = Ui_AddListRow(list, nullptr, kTreasureRowHeight, 0);
    if (!row) return;
    Ui_SetSprite(row, {gPortBank, kTreasureEntry, kTreasureMapRowFrame});
    Ui_SetImageKinds(row, IMG_SPRITE);
    AddMapRowText(row, {5, 6, -6, 21}, MapPlaceName(record.place));
    // Buried plus lost amounts are shown, so a map lists everything it held.
    AddMapRowText(row, {50, 35, -25, 50}, std::to_string(static_cast<int32_t>(record.pesosBuried + record.pesosLost)));
    AddMapRowText(row, {50, 71, -25, 85},
                  std::to_string(static_cast<int32_t>(record.jewelsBuried + record.jewelsLost)));
    AddMapRowText(row, {50, 134, 100, 154}, "Vendre");
    AddMapRowText(row, {55, 103, -25, 123}, std::to_string(static_cast<int32_t>(Treasure_MapValue(record))));
    AddToggle(row, index);
}

void OpenSell(UiWindow* window) {
    gMapSelected.fill(0);
    Service_SetText(window, TS_INSTRUCTION, "Choisissez les cartes de tr\xE9sors que vous souhaitez vendre");
    UiElement* list = Service_Find(window, TS_LIST);
    if (!list) return;
    while (list->firstChild) Ui_DestroyElement(list->firstChild);
    Ui_MakeList(list);
    const TreasureRecord* record = gCampaign.treasureHead;
    // The treasure list is circular. The walk stops at the count, the record limit, a null link,
    // or on wrapping back to the head.
    for (uint32_t k = 0; record && k < gCampaign.treasureCount && k < kTreasureRecordLimit; ++k) {
        AddTreasureMapRow(list, *record, k);
        record = record->next;
        if (record == gCampaign.treasureHead) break;
    }
}

void ToggleTreasureMap(UiElement* toggle, uint32_t index) {
    // The element's state and the sell flag flip together, so they stay in step.
    toggle->flags ^= EF_STATE2;
    gMapSelected[index] ^= 1;
}

void SellSelected() {
    // The count is read once, before any record is released.
    const uint32_t count = std::min(gCampaign.treasureCount, kTreasureRecordLimit);
    TreasureRecord* record = gCampaign.treasureHead;
    for (uint32_t k = 0; record && k < count; ++k) {
        // The next record is taken before Release, and wrapping to the head ends the walk, so
        // releasing the current record cannot lose the rest of the list.
        TreasureRecord* next = record->next == gCampaign.treasureHead ? nullptr : record->next;
        if (gMapSelected[k]) {
            // The map's value is paid to the quay's pesos.
            gDockPool.pesos += Treasure_MapValue(*record);
            Treasure_Release(record);
        }
        record = next;
    }
    Camp_CacheTotalGold();
}

void ActivateSell(UiEvent* event) {
    const int32_t id = event->element->id;
    // Only ids in the toggle range map to a selection index, which keeps gMapSelected in bounds.
    if (id >= TS_TOGGLE_BASE && id < TS_TOGGLE_BASE + static_cast<int32_t>(kTreasureRecordLimit)) {
        ToggleTreasureMap(event->element, static_cast<uint32_t>(id - TS_TOGGLE_BASE));
    } else if (id == TS_SELL) {
        SellSelected();
        Ui_CloseWindow(event->window);
    }
}
}  // namespace

// Every handler returns 0. The opening event fills the window, and activations are handled only
// when an element is given.
int Treasure_PanelHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) OpenTreasurePanel(event->window);
    if (event->code == UIEV_ACTIVATED && event->element) ActivatePanel(event->element->id);
    return 0;
}

int Treasure_BuryHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) OpenBury(event->window);
    if (event->code == UIEV_ACTIVATED && event->element) ActivateBury(event);
    return 0;
}

int Treasure_DigHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) Dig(event->window);
    if (event->code == UIEV_ACTIVATED && event->element && event->element->id == TD_CLOSE)
        Ui_CloseWindow(event->window);
    return 0;
}

int Treasure_SellMapsHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) OpenSell(event->window);
    if (event->code == UIEV_ACTIVATED && event->element) ActivateSell(event);
    return 0;
}
