/*
 * Builds and runs the window that offers a fight's salvage and captives. Salvage_BuildWindow
 * clamps and trims the global captive counts to the fleet's free room, writes the takings texts,
 * gives each captive kind a slider row, and pauses the battle. Salvage_HandleInput then moves the
 * sliders through their minus and plus buttons. The settling functions read the enabled sliders
 * back into a spoils pool, add infamy and share the pool over the fleet. Each row's element ids
 * are derived from its slider id, so the table of rows and the window layout must agree.
 */
#include "battle/salvage_window.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "battle/battle_dialogs.h"
#include "battle/battle_handler.h"
#include "battle/post_sea_battle.h"
#include "engine/core/flags.h"
#include "engine/core/text.h"
#include "engine/gfx/cursor_bank.h"
#include "engine/gfx/palette.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_slider.h"
#include "runtime/campaign.h"
#include "runtime/screen_fade.h"
#include "runtime/tuning.h"
#include "ships/message_box.h"
#include "ships/ship_stores.h"
#include "ships/spoils_pool.h"

namespace {
// Element ids of the title and the three takings lines, each written once by Salvage_ShowTakings.
enum SalvageElement : int32_t { SALVAGE_TITLE = 1, SALVAGE_PESOS = 2, SALVAGE_JEWELS = 3, SALVAGE_CREW = 4 };
constexpr int32_t kPointerCursor = 8;
// The flagship's signal value that PirateFlag reads as flying the pirate flag.
constexpr uint8_t kPirateFlagSignal = 5;
constexpr uint16_t kCaptiveTrackEntry = 14;
constexpr int32_t kSliderRange = 32767;
constexpr int kFadeSteps = 15;

// The three kinds of captive, each with its row of elements: label, minus, slider, plus, pressed,
// executed.
struct CaptiveRow {
    const char* label;
    uint16_t trackFrame;
    int32_t labelId;
    int32_t sliderId;
    int32_t executedId;
};
// Ids per row: minus is the slider id less one, plus is one more, and pressed is two more. For
// "Marins", slider 9 gives minus 8, plus 10, pressed 11 and executed 21.
const std::array<CaptiveRow, 3> kCaptiveRows = {{
    {"Marins", 8, 5, 9, 21},
    {"Troupes", 9, 6, 13, 22},
    {"Canonniers", 10, 7, 17, 23},
}};
// Points at the globals themselves, so clamping and trimming change the battle's captive counts in
// place.
const SalvageCounts kBattleCaptives = {&gCaptiveSailors, &gCaptiveTroops, &gCaptiveGunners};
int32_t MinusId(const CaptiveRow& row) { return row.sliderId - 1; }
int32_t PlusId(const CaptiveRow& row) { return row.sliderId + 1; }
int32_t PressedId(const CaptiveRow& row) { return row.sliderId + 2; }

void SetNumber(UiWindow* window, int32_t id, int64_t value) { Salvage_SetText(window, id, std::to_string(value)); }

// Only exactly 1.0 takes the singular. Any other value is truncated toward zero, so 2.7 gives "2
// Bijoux" and 0.5 gives "0 Bijoux".
std::string JewelText(float jewels) {
    if (jewels == 1.0f) return "1 joyau";
    return std::to_string(static_cast<int32_t>(jewels)) + " Bijoux";
}

std::string CrewText(int64_t men) {
    if (men == 0) return "Vous n'avez capturé aucun homme d'équipage.";
    return "Vous avez capturé " + std::to_string(men) +
           " hommes d'équipage. Sélectionnez les hommes que vous souhaitez racoler. Tous les autres seront exécutés.";
}

// Enabling clears EF_REMAP and disabling sets it, so an empty row is both inert and shaded. A
// missing element is skipped.
void Plain(UiElement* element, bool enabled) {
    if (!element) return;
    if (enabled) {
        Ui_EnableElement(element);
        element->flags &= ~EF_REMAP;
    } else {
        Ui_DisableElement(element);
        element->flags |= EF_REMAP;
    }
}

// The battle screen's sliders show the kind's picture on their track.
void DressBattleSlider(UiElement* slider, size_t kind) {
    if (gBattleScreenBank && slider->firstChild)
        Ui_SetSprite(slider->firstChild, {gBattleScreenBank, kCaptiveTrackEntry, kCaptiveRows[kind].trackFrame});
}

// A fresh slider, one position per man and none.
void RebuildSlider(UiElement* slider, int32_t men, size_t kind, SalvageSliderDress dress) {
    while (slider->firstChild) Ui_DestroyElement(slider->firstChild);
    Ui_MakeSlider(slider);
    dress(slider, kind);
    Ui_SetSlider(slider, men + 1, 0, 0, kSliderRange);
}

// The slider is rebuilt only when the kind has men. The pressed count starts at "0" and the
// executed count at every man, so all are executed until the player presses some. An empty kind
// has its five elements disabled and its texts blanked.
void ShowCaptiveRow(UiWindow* window, size_t kind, int32_t men, SalvageSliderDress dress) {
    const CaptiveRow& row = kCaptiveRows[kind];
    const bool any = men > 0;
    UiElement* slider = Ui_FindWindowElement(window, row.sliderId);
    if (slider && any) RebuildSlider(slider, men, kind, dress);
    for (int32_t id : {row.sliderId, MinusId(row), PlusId(row), PressedId(row), row.executedId})
        Plain(Ui_FindWindowElement(window, id), any);
    Salvage_SetText(window, row.labelId, any ? row.label : "");
    Salvage_SetText(window, PressedId(row), any ? "0" : "");
    Salvage_SetText(window, row.executedId, any ? std::to_string(men) : "");
}

// The kind whose slider or buttons bear the id; the row count when none.
size_t KindOf(int32_t id) {
    for (size_t kind = 0; kind < kCaptiveRows.size(); ++kind) {
        const CaptiveRow& row = kCaptiveRows[kind];
        if (id == row.sliderId || id == MinusId(row) || id == PlusId(row)) return kind;
    }
    return kCaptiveRows.size();
}

// A null element or an unmatched id gives false. Because KindOf also matches the slider id, that
// id is excluded, leaving only the minus and plus buttons.
bool IsStepButton(const UiElement* element) {
    const size_t kind = element ? KindOf(element->id) : kCaptiveRows.size();
    return kind < kCaptiveRows.size() && element->id != kCaptiveRows[kind].sliderId;
}

// The executed count is the rest of the kind; for example, 12 men with 5 pressed shows 7 executed.
void ShowPressed(UiWindow* window, const CaptiveRow& row, int32_t men, int32_t value) {
    SetNumber(window, PressedId(row), value);
    SetNumber(window, row.executedId, int64_t{men} - value);
}

void StepSlider(UiEvent* event, const CaptiveRow& row, int32_t men, int32_t step) {
    UiElement* slider = Ui_FindWindowElement(event->window, row.sliderId);
    if (!slider) return;
    // Keeping the upper bound at least 0 keeps std::clamp's bounds ordered if the count is
    // negative. One step past either end stays at 0 or at men.
    const int32_t value = std::clamp(slider->value + step, 0, std::max(men, 0));
    Ui_SetSlider(slider, men + 1, value, 0, kSliderRange);
    // Reads the value back from the slider after setting it, so the texts show what the slider
    // actually holds.
    ShowPressed(event->window, row, men, slider->value);
}

bool PirateFlag() {
    WorldObject* object = Camp_LiveFlagship();
    return object && object->type == OBJ_SHIP && Ship_From(object)->signal == kPirateFlagSignal;
}
}  // namespace

void Salvage_SetText(UiWindow* window, int32_t id, const std::string& utf8) {
    MessageBox_SetText(window, id, Text_ToCp1252(utf8));
}

std::string Salvage_FormatTons(double tons) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", tons + 0.05);
    return text;
}

// Free load is the hold capacity converted by kLoadPerTon, minus the recomputed load. It counts in
// whole men, and a ship at or over capacity adds nothing. For example, 6000 free units with a man
// weight of 150 gives 40 men. The man weight is floored at 1 so the division can't be by zero.
int64_t Salvage_FleetRoom(ShipObject* flagship) {
    int64_t room = 0;
    const int32_t manWeight = std::max(gTuning.manWeight, 1);
    Salvage_ForEachFleetShip(flagship, [&room, manWeight](ShipObject* ship) {
        Ship_RecomputeLoad(ship);
        if (Ship_IsRowingBoat(ship)) return;
        const int64_t capacity = int64_t{gTuning.holdCapacity[Ship_ClassRow(ship)]} * kLoadPerTon;
        if (capacity > ship->load) room += (capacity - ship->load) / manWeight;
    });
    return room;
}

// Each pass takes one man from every kind that still holds some, until the kinds fit the room. The
// number of passes is found by halving, so that counts of billions from a hostile save take no time.
void Salvage_TrimCounts(const SalvageCounts& counts, int64_t room) {
    // Kinds at zero or below are counted as they stand, and positive ones lose one man per pass
    // down to zero. The total never rises as passes grow, so the halving search finds the fewest
    // passes that fit. The upper bound is the largest count, after which every positive kind is
    // zero.
    auto totalAfter = [&counts](int64_t passes) {
        int64_t total = 0;
        for (const int32_t* count : counts) total += *count > 0 ? std::max<int64_t>(*count - passes, 0) : *count;
        return total;
    };
    int64_t low = 0;
    int64_t high = 0;
    for (const int32_t* count : counts) high = std::max<int64_t>(high, *count);
    while (low < high) {
        const int64_t passes = low + (high - low) / 2;
        if (totalAfter(passes) <= room) {
            high = passes;
        } else {
            low = passes + 1;
        }
    }
    // For example, counts 10, 3 and 0 with room 8: two passes leave 8 + 1 = 9, which is too many,
    // while three passes leave 7 + 0 + 0. So low is 3, and the counts become 7, 0 and 0.
    for (int32_t* count : counts) {
        if (*count > 0) *count = static_cast<int32_t>(std::max<int64_t>(*count - low, 0));
    }
}

void Salvage_TrimCaptives(int64_t room) { Salvage_TrimCounts(kBattleCaptives, room); }

void Salvage_ShowTakings(UiWindow* window, int64_t pesos, float jewels, int64_t men) {
    Salvage_SetText(window, SALVAGE_TITLE, "Vous récupérez ce qui suit de\nl'épave :");
    Salvage_SetText(window, SALVAGE_PESOS, std::to_string(pesos) + " pesos");
    Salvage_SetText(window, SALVAGE_JEWELS, JewelText(jewels));
    Salvage_SetText(window, SALVAGE_CREW, CrewText(men));
}

void Salvage_ShowCaptiveRows(UiWindow* window, const SalvageCounts& counts, SalvageSliderDress dress) {
    for (size_t kind = 0; kind < kCaptiveRows.size(); ++kind) ShowCaptiveRow(window, kind, *counts[kind], dress);
}

void Salvage_BuildWindow(UiWindow* window, ShipObject* flagship, int64_t ownMenReturning) {
    // Negative counts are raised to zero first, so the trim and the totals below never add a
    // negative kind.
    for (int32_t* count : kBattleCaptives) *count = std::max(*count, 0);
    if (int64_t{gCaptiveSailors} + gCaptiveTroops + gCaptiveGunners > 0)
        Salvage_TrimCaptives(std::max<int64_t>(Salvage_FleetRoom(flagship) - std::max<int64_t>(ownMenReturning, 0), 0));
    // The men offered are totalled after the trim, so the text matches the sliders built next.
    Salvage_ShowTakings(window, gSalvagePesos, gSalvageJewels,
                        int64_t{gCaptiveSailors} + gCaptiveTroops + gCaptiveGunners);
    Salvage_ShowCaptiveRows(window, kBattleCaptives, DressBattleSlider);
    Salvage_SetText(window, kSalvageOk, "OK");
    Battle_PauseForDialog();
}

int Salvage_HandleCaptiveRows(UiEvent* event, const SalvageCounts& counts, int32_t buttonCode) {
    // Only the caller's button code and slider activation are considered. Any other code falls
    // through as not handled.
    if (event->code != buttonCode && event->code != UIEV_ACTIVATED) return 0;
    UiElement* slider = event->element ? Ui_SliderOf(event->element) : nullptr;
    // The kind comes from the slider Ui_SliderOf gives for the element. An element with no slider
    // uses id 0, which matches no row.
    const size_t kind = KindOf(slider ? slider->id : 0);
    if (kind >= kCaptiveRows.size()) return 0;
    const CaptiveRow& row = kCaptiveRows[kind];
    const int32_t men = *counts[kind];
    const int32_t id = event->element->id;
    if (event->code == buttonCode && id == MinusId(row)) StepSlider(event, row, men, -1);
    if (event->code == buttonCode && id == PlusId(row)) StepSlider(event, row, men, 1);
    if (event->code == UIEV_ACTIVATED && id == row.sliderId) ShowPressed(event->window, row, men, slider->value);
    // Any event that resolves to a row counts as handled, even when neither button nor slider
    // matched.
    return 1;
}

int Salvage_HandleInput(UiEvent* event) {
    if (event->code == UIEV_ELEMENT_ENTER) {
        Salvage_PointerCursor();
        return 1;
    }
    // Only a release on a minus or plus button gets Battle_Click, before the row handling runs.
    if (event->code == UIEV_RELEASED && IsStepButton(event->element)) Battle_Click(event);
    return Salvage_HandleCaptiveRows(event, kBattleCaptives, UIEV_RELEASED);
}

int32_t Salvage_AddPressedOf(UiWindow* window, const SalvageCounts& counts, SpoilsPool& pool) {
    std::array<int32_t, 3> pressed{};
    for (size_t i = 0; i < kCaptiveRows.size(); ++i) {
        UiElement* slider = Ui_FindWindowElement(window, kCaptiveRows[i].sliderId);
        // Disabled or missing sliders give 0. Each kind is clamped to 0..count, so the unsigned
        // casts below never see a negative.
        if (slider && !(slider->flags & EF_DISABLED)) pressed[i] = std::clamp(slider->value, 0, *counts[i]);
    }
    pool.sailors += static_cast<uint32_t>(pressed[0]);
    pool.troops += static_cast<uint32_t>(pressed[1]);
    pool.gunners += static_cast<uint32_t>(pressed[2]);
    return pressed[0] + pressed[1] + pressed[2];
}

int32_t Salvage_AddPressed(UiWindow* window, SpoilsPool& pool) {
    return Salvage_AddPressedOf(window, kBattleCaptives, pool);
}

// Index into infamyByKind: capture uses 2 with the pirate flag and 3 without, and pressing uses 0
// with it and 1 without.
uint8_t Salvage_CaptureRate() { return gTuning.infamyByKind[PirateFlag() ? 2 : 3]; }
uint8_t Salvage_PressingRate() { return gTuning.infamyByKind[PirateFlag() ? 0 : 1]; }

void Salvage_AddInfamy(uint8_t rate, int32_t men) {
    if (men <= 0) return;
    // Computed in 64 bits and truncated: rate 6 with 5 men adds 30 / 4 = 7. Zero or fewer men add
    // nothing.
    gCampaign.infamy += static_cast<uint32_t>(int64_t{rate} * men / 4);
}

void Salvage_ShareOut(SpoilsPool& pool, ShipObject* flagship) {
    // Without a flagship the pool is not distributed, but the gold cache is refreshed either way.
    if (flagship) Spoils_Distribute(pool, flagship, kSpoilsAllKinds);
    Camp_CacheTotalGold();
}

void Salvage_PointerCursor() { Input_SetCursor(kPointerCursor); }
