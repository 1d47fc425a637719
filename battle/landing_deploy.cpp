/*
 * Runs the "Deploy1" dialog, which splits each landing item between fleet and shore in gLandBattle
 * (fleetCounts, shoreCounts, landingTotals), with the powder kegs bounded by the munitions left
 * after the arms. Opening prepares the landing, pauses the battle, installs the gauge's draw
 * routine and builds the sliders. The arrows move one unit at a time, a slider sets the shore
 * count directly, and changing muskets through cannons recomputes the keg limit. OK with anything
 * ashore splits the party and opens "Deploy2"; otherwise, and on cancel, the battle resumes and
 * the chosen officers reset.
 */
#include "battle/landing_deploy.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "battle/battle_dialogs.h"
#include "battle/battle_windows.h"
#include "engine/core/flags.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/draw.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_windows.h"
#include "runtime/town_scene_state.h"

namespace {
enum Deploy1Element : int32_t {
    D1_MUNITIONS_LEFT = 2,
    D1_CANCEL = 39,
    D1_OK = 40,
    D1_FIRST_SLIDER = 41,
    D1_GAUGE = 50,
    D1_OFFICERS_BUTTON = 51,
    D1_OFFICERS_AVAILABLE = 52,
    D1_OFFICERS_CHOSEN = 53,
    D1_OFFICERS_LABEL = 54,
    D1_FLEET_LABEL = 100,
    D1_SHORE_LABEL = 101,
};
// Item i's elements are i x 6 + 3 .. i x 6 + 8.
enum Deploy1ItemPart : int32_t {
    PART_NAME = 3,
    PART_FLEET = 4,
    PART_TO_FLEET = 5,
    PART_ASHORE = 6,
    PART_SHORE = 7,
    PART_NAME_AGAIN = 8,
};
// The items run up to the powder kegs, so officers get no row or slider here.
constexpr size_t kDeploy1Items = kLandPowderKegs + 1;
constexpr uint16_t kThumbEntry = 19;
constexpr uint8_t kGaugeEmpty = 0;
// The fill colour runs from this index up to kGaugeFirstColour + kGaugeLastStep.
constexpr uint8_t kGaugeFirstColour = 52;
constexpr int64_t kGaugeSteps = 8;
constexpr int64_t kGaugeLastStep = 6;
constexpr std::array<const char*, kDeploy1Items> kDeploy1Labels{"Troupes",   "Mousquets", "Grenades",
                                                                "Pistolets", "Canons",    "Poudre noire"};

int32_t Deploy1Element(size_t item, int32_t part) { return static_cast<int32_t>(item) * 6 + part; }

int16_t& Fleet(size_t item) { return gLandBattle.fleetCounts[item]; }
int16_t& Shore(size_t item) { return gLandBattle.shoreCounts[item]; }
int16_t Total(size_t item) { return gLandBattle.landingTotals[item]; }

void SetDeploy1Number(UiWindow* window, int32_t id, int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    Ui_SetElementTextById(window, id, text, false);
}

UiElement* SliderOf(UiWindow* window, size_t item) {
    UiElement* slider = Ui_FindWindowElement(window, D1_FIRST_SLIDER + static_cast<int32_t>(item));
    // A slider counts only once it has its two children; otherwise null is returned and SetSlider
    // does nothing.
    return slider && slider->childCount == 2 ? slider : nullptr;
}

void SetSlider(UiWindow* window, size_t item, int32_t positions, int32_t value) {
    // Positions run from 0 to positions - 1.
    if (UiElement* slider = SliderOf(window, item)) Ui_SetSlider(slider, positions, value, 0, positions - 1);
}

void WriteCounts(UiWindow* window, size_t item) {
    SetDeploy1Number(window, Deploy1Element(item, PART_FLEET), Fleet(item));
    SetDeploy1Number(window, Deploy1Element(item, PART_SHORE), Shore(item));
}

void RefreshItem(UiWindow* window, size_t item) {
    WriteCounts(window, item);
    // Total + 2 positions allow values up to Total + 1, one past the total, which Slide clamps
    // back.
    SetSlider(window, item, Total(item) + 2, Shore(item));
}

void MakeSliders(UiWindow* window) {
    for (size_t item = 0; item < kDeploy1Items; ++item) {
        // Items with no total get no slider.
        if (Total(item) <= 0) continue;
        UiElement* slider = Ui_FindWindowElement(window, D1_FIRST_SLIDER + static_cast<int32_t>(item));
        if (!slider || !Ui_MakeSlider(slider)) continue;
        // The thumb is the second child, and its sprite frame is the item's index.
        UiElement* thumb = slider->firstChild->next;
        Ui_SetImageKinds(thumb, IMG_SPRITE);
        Ui_SetSprite(thumb, {gBattleScreenBank, kThumbEntry, static_cast<uint16_t>(item)});
        Ui_SetSlider(slider, Total(item) + 2, 0, 0, Total(item) + 1);
    }
}

void WriteTexts(UiWindow* window) {
    for (size_t item = 0; item < kDeploy1Items; ++item) {
        for (int32_t part : {PART_NAME, PART_NAME_AGAIN})
            Ui_SetElementTextById(window, Deploy1Element(item, part), kDeploy1Labels[item], false);
        WriteCounts(window, item);
    }
    Ui_SetElementTextById(window, D1_FLEET_LABEL, "Flotte", false);
    Ui_SetElementTextById(window, D1_SHORE_LABEL, "Terre", false);
    for (int32_t id : {D1_OFFICERS_LABEL, D1_OFFICERS_BUTTON}) Ui_SetElementTextById(window, id, "Officiers", false);
    Battle_WriteLandingOfficerCounts(window);
}

void OpenDeploy1(UiWindow* window) {
    // The landing is prepared before anything is written, and the officers chosen earlier are
    // dropped.
    Land_PrepareLanding();
    Flags_Set(FLAG_REBUILD_BATTLE_PANEL);
    gLandingOfficers.count = 0;
    Battle_PauseForDialog();
    Ui_InstallDrawFnById(window, D1_GAUGE, Battle_DrawMunitionsGauge);
    MakeSliders(window);
    // This runs after MakeSliders, so the keg slider is reset to the limit's kegs + 1 positions.
    Battle_ApplyPowderLimit(window);
    WriteTexts(window);
}

void CancelDeploy1(UiWindow* window) {
    Battle_ResumeFromDialog();
    Ui_CloseWindow(window);
    gLandingOfficers.count = 0;
}

void AcceptDeploy1(UiWindow* window) {
    const bool any =
        std::any_of(gLandBattle.shoreCounts.begin(), gLandBattle.shoreCounts.end(), [](int16_t n) { return n > 0; });
    // OK with nothing ashore acts as cancel.
    if (!any) return CancelDeploy1(window);
    Ui_CloseWindow(window);
    // The chosen officers are kept for "Deploy2"; that window opens only when it exists.
    Land_SplitLandingParty(gLandingOfficers.count);
    if (gBattleWindows[BW_DEPLOY_2]) Ui_OpenWindow(gBattleWindows[BW_DEPLOY_2], PLACE_LAYOUT);
}

void ItemChanged(UiWindow* window, size_t item) {
    RefreshItem(window, item);
    // Only muskets through cannons count in Battle_LandingArmsWeight, so troops leave the keg
    // limit alone.
    if (item >= kLandMuskets && item <= kLandCannons) Battle_ApplyPowderLimit(window);
}

void MoveOne(UiWindow* window, size_t item, bool ashore) {
    int16_t& from = ashore ? Fleet(item) : Shore(item);
    int16_t& to = ashore ? Shore(item) : Fleet(item);
    // With none left on the source side, nothing moves; fleet plus shore always keeps its sum.
    if (from < 1) return;
    --from;
    ++to;
    ItemChanged(window, item);
}

void SlideKegs(UiWindow* window, UiElement* slider, int32_t value) {
    const int16_t total = Total(kLandPowderKegs);
    if (value > total) {
        // A value past the total is refused: the slider steps back one from its current value and
        // the counts stay untouched.
        Ui_SetSlider(slider, slider->control[2], slider->value - 1, 0, slider->control[2] - 1);
        return;
    }
    Shore(kLandPowderKegs) = static_cast<int16_t>(value);
    Fleet(kLandPowderKegs) = static_cast<int16_t>(total - value);
    WriteCounts(window, kLandPowderKegs);
}

void Slide(UiWindow* window, size_t item, UiElement* slider, int32_t value) {
    if (item == kLandPowderKegs) return SlideKegs(window, slider, value);
    const int16_t total = Total(item);
    // Worked example: with a total of 5 and the extra position 6, shore becomes 5 and fleet max(5
    // - 6, 0) = 0.
    Shore(item) = static_cast<int16_t>(std::clamp<int32_t>(value, 0, total));
    Fleet(item) = static_cast<int16_t>(std::max(total - value, 0));
    ItemChanged(window, item);
}

void Deploy1Activated(UiEvent* event) {
    UiWindow* window = event->window;
    const int32_t id = event->element->id;
    if (id >= Deploy1Element(0, PART_TO_FLEET) && id <= Deploy1Element(kDeploy1Items - 1, PART_ASHORE)) {
        // Worked example: id 17 gives part (17 - 3) % 6 + 3 = 5, PART_TO_FLEET, and item 14 / 6 =
        // 2. Name and count ids inside this range do nothing.
        const int32_t part = (id - PART_NAME) % 6 + PART_NAME;
        const size_t item = static_cast<size_t>((id - PART_NAME) / 6);
        if (part == PART_TO_FLEET || part == PART_ASHORE) MoveOne(window, item, part == PART_ASHORE);
        return;
    }
    if (id >= D1_FIRST_SLIDER && id < D1_FIRST_SLIDER + static_cast<int32_t>(kDeploy1Items)) {
        const size_t item = static_cast<size_t>(id - D1_FIRST_SLIDER);
        return Slide(window, item, event->element, event->value);
    }
    switch (id) {
        case D1_OFFICERS_BUTTON:
            if (gBattleWindows[BW_SELECT_OFFICER]) Ui_OpenWindow(gBattleWindows[BW_SELECT_OFFICER], PLACE_LAYOUT);
            return;
        case D1_OK: return AcceptDeploy1(window);
        case D1_CANCEL: return CancelDeploy1(window);
        default: return;
    }
}
}  // namespace

void Battle_WriteLandingOfficerCounts(UiWindow* window) {
    // Officers still free are those the landing ships spare, less those already chosen.
    SetDeploy1Number(window, D1_OFFICERS_AVAILABLE, Land_AvailableOfficers() - gLandingOfficers.count);
    SetDeploy1Number(window, D1_OFFICERS_CHOSEN, gLandingOfficers.count);
}

int32_t Battle_LandingArmsWeight() {
    // Kegs are left out; the gauge adds them separately.
    return kLandMusketWeight * Shore(kLandMuskets) + kLandGrenadeWeight * Shore(kLandGrenades) +
           kLandPistolWeight * Shore(kLandPistols) + kLandCannonWeight * Shore(kLandCannons);
}

// A jump of the sliders can leave more kegs ashore than the munitions allow: they drop to it.
void Battle_ApplyPowderLimit(UiWindow* window) {
    // Worked example with a keg weight of 1000: munitions 10000 and arms 6000 allow 4 kegs, so 6
    // shore kegs drop to 4 and the fleet gets 0.
    const int64_t left = int64_t{gLandBattle.landingMunitions} - Battle_LandingArmsWeight();
    const int16_t kegs = static_cast<int16_t>(std::clamp<int64_t>(left / kLandKegWeight, 0, INT16_MAX));
    if (Shore(kLandPowderKegs) > kegs) Shore(kLandPowderKegs) = kegs;
    // A negative shore count is treated as 0.
    Fleet(kLandPowderKegs) = static_cast<int16_t>(kegs - std::max<int16_t>(Shore(kLandPowderKegs), 0));
    gLandBattle.landingTotals[kLandPowderKegs] = kegs;
    // With no window, only the counts in gLandBattle change.
    if (!window) return;
    SetSlider(window, kLandPowderKegs, kegs + 1, Shore(kLandPowderKegs));
    WriteCounts(window, kLandPowderKegs);
}

void Battle_DrawMunitionsGauge(UiElement* element, const ClipRect* clip, const ClipRect* rect) {
    const int64_t budget = gLandBattle.landingMunitions;
    const int64_t used = int64_t{Battle_LandingArmsWeight()} + int64_t{kLandKegWeight} * Shore(kLandPowderKegs);
    const int32_t height = rect->bottom - rect->top + 1;
    int64_t empty = 0;
    uint8_t fill = kGaugeFirstColour;
    if (budget > 0) {
        // The empty band is drawn from the top. Worked example: height 100, used 1500 and budget
        // 2000 leave the top 75 rows empty, with fill 52 + min(8 x 1500 / 2000, 6) = 58. A budget
        // of 0 or less draws no empty rows and uses the first colour.
        empty = height * used / budget;
        fill = static_cast<uint8_t>(kGaugeFirstColour +
                                    std::clamp<int64_t>(kGaugeSteps * used / budget, 0, kGaugeLastStep));
    }
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t colour = y < empty ? kGaugeEmpty : fill;
        Gfx_DrawLine(gBackBuffer, clip, rect->left, rect->top + y, rect->right, rect->top + y, colour);
    }
    // When nothing is left, element 2 keeps whatever text it had.
    if (budget <= 0 || budget - used <= 0) return;
    char text[32];
    // Scaled by 0.001 and shown with two decimals, so 500 left shows "0.50".
    std::snprintf(text, sizeof text, "%3.2f", static_cast<double>(budget - used) * 0.001);
    Ui_SetElementTextById(Ui_OwnerWindow(element), D1_MUNITIONS_LEFT, text, false);
}

int Battle_Deploy1Handler(UiEvent* event) {
    switch (event->code) {
        case UIEV_OPENED: OpenDeploy1(event->window); return 1;
        case UIEV_ACTIVATED:
            if (event->element) Deploy1Activated(event);
            return 1;
        case UIEV_CLOSE_REQUEST: CancelDeploy1(event->window); return 1;
        // Any other event code rewrites the officer counts, so they follow the choices made in
        // "SelectOfficer".
        default: Battle_WriteLandingOfficerCounts(event->window); return 0;
    }
}

int Battle_LandDeploymentHandler(UiEvent* event) {
    if (event->code == UIEV_CLOSE_REQUEST) Ui_CloseWindow(event->window);
    // Returns 1 only for a close request.
    return event->code == UIEV_CLOSE_REQUEST;
}
