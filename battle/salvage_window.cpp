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
enum SalvageElement : int32_t { SALVAGE_TITLE = 1, SALVAGE_PESOS = 2, SALVAGE_JEWELS = 3, SALVAGE_CREW = 4 };
constexpr int32_t kPointerCursor = 8;
constexpr uint8_t kPirateFlagSignal = 5;
constexpr uint16_t kCaptiveTrackEntry = 14;
constexpr int32_t kSliderRange = 32767;
constexpr int kFadeSteps = 15;

// The three kinds of captive, each with its row of elements: label, minus, slider, plus, pressed,
// executed.
struct CaptiveRow {
    int32_t* count;
    const char* label;
    uint16_t trackFrame;
    int32_t labelId;
    int32_t sliderId;
    int32_t executedId;
};
const std::array<CaptiveRow, 3> kCaptiveRows = {{
    {&gCaptiveSailors, "Marins", 8, 5, 9, 21},
    {&gCaptiveTroops, "Troupes", 9, 6, 13, 22},
    {&gCaptiveGunners, "Canonniers", 10, 7, 17, 23},
}};
int32_t MinusId(const CaptiveRow& row) { return row.sliderId - 1; }
int32_t PlusId(const CaptiveRow& row) { return row.sliderId + 1; }
int32_t PressedId(const CaptiveRow& row) { return row.sliderId + 2; }

void SetNumber(UiWindow* window, int32_t id, int64_t value) { Salvage_SetText(window, id, std::to_string(value)); }

std::string JewelText(float jewels) {
    if (jewels == 1.0f) return "1 joyau";
    return std::to_string(static_cast<int32_t>(jewels)) + " Bijoux";
}

std::string CrewText(int64_t men) {
    if (men == 0) return "Vous n'avez capturé aucun homme d'équipage.";
    return "Vous avez capturé " + std::to_string(men) +
           " hommes d'équipage. Sélectionnez les hommes que vous souhaitez racoler. Tous les autres seront exécutés.";
}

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

// A fresh slider whose track shows the kind's picture, one position per man and none.
void RebuildSlider(UiElement* slider, const CaptiveRow& row) {
    while (slider->firstChild) Ui_DestroyElement(slider->firstChild);
    Ui_MakeSlider(slider);
    if (gBattleScreenBank && slider->firstChild)
        Ui_SetSprite(slider->firstChild, {gBattleScreenBank, kCaptiveTrackEntry, row.trackFrame});
    Ui_SetSlider(slider, *row.count + 1, 0, 0, kSliderRange);
}

void ShowCaptiveRow(UiWindow* window, const CaptiveRow& row) {
    const bool men = *row.count > 0;
    UiElement* slider = Ui_FindWindowElement(window, row.sliderId);
    if (slider && men) RebuildSlider(slider, row);
    for (int32_t id : {row.sliderId, MinusId(row), PlusId(row), PressedId(row), row.executedId})
        Plain(Ui_FindWindowElement(window, id), men);
    Salvage_SetText(window, row.labelId, men ? row.label : "");
    Salvage_SetText(window, PressedId(row), men ? "0" : "");
    Salvage_SetText(window, row.executedId, men ? std::to_string(*row.count) : "");
}

const CaptiveRow* RowOf(int32_t id) {
    for (const CaptiveRow& row : kCaptiveRows) {
        if (id == row.sliderId || id == MinusId(row) || id == PlusId(row)) return &row;
    }
    return nullptr;
}

void ShowPressed(UiWindow* window, const CaptiveRow& row, int32_t value) {
    SetNumber(window, PressedId(row), value);
    SetNumber(window, row.executedId, int64_t{*row.count} - value);
}

void StepSlider(UiEvent* event, const CaptiveRow& row, int32_t step) {
    Battle_Click(event);
    UiElement* slider = Ui_FindWindowElement(event->window, row.sliderId);
    if (!slider) return;
    const int32_t value = std::clamp(slider->value + step, 0, std::max(*row.count, 0));
    Ui_SetSlider(slider, *row.count + 1, value, 0, kSliderRange);
    ShowPressed(event->window, row, slider->value);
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

// Each pass takes one man from every row that still holds some, until the rows fit the room. The
// number of passes is found by halving, so that rows of billions from a hostile save take no time.
void Salvage_TrimCaptives(int64_t room) {
    auto totalAfter = [](int64_t passes) {
        int64_t total = 0;
        for (const CaptiveRow& row : kCaptiveRows)
            total += *row.count > 0 ? std::max<int64_t>(*row.count - passes, 0) : *row.count;
        return total;
    };
    int64_t low = 0;
    int64_t high = 0;
    for (const CaptiveRow& row : kCaptiveRows) high = std::max<int64_t>(high, *row.count);
    while (low < high) {
        const int64_t passes = low + (high - low) / 2;
        if (totalAfter(passes) <= room) {
            high = passes;
        } else {
            low = passes + 1;
        }
    }
    for (const CaptiveRow& row : kCaptiveRows) {
        if (*row.count > 0) *row.count = static_cast<int32_t>(std::max<int64_t>(*row.count - low, 0));
    }
}

void Salvage_BuildWindow(UiWindow* window, ShipObject* flagship) {
    for (const CaptiveRow& row : kCaptiveRows) *row.count = std::max(*row.count, 0);
    if (int64_t{gCaptiveSailors} + gCaptiveTroops + gCaptiveGunners > 0)
        Salvage_TrimCaptives(Salvage_FleetRoom(flagship));
    Salvage_SetText(window, SALVAGE_TITLE, "Vous récupérez ce qui suit de\nl'épave :");
    Salvage_SetText(window, SALVAGE_PESOS, std::to_string(gSalvagePesos) + " pesos");
    Salvage_SetText(window, SALVAGE_JEWELS, JewelText(gSalvageJewels));
    Salvage_SetText(window, SALVAGE_CREW, CrewText(int64_t{gCaptiveSailors} + gCaptiveTroops + gCaptiveGunners));
    for (const CaptiveRow& row : kCaptiveRows) ShowCaptiveRow(window, row);
    Salvage_SetText(window, kSalvageOk, "OK");
    Battle_PauseForDialog();
}

int Salvage_HandleInput(UiEvent* event) {
    if (event->code == UIEV_ELEMENT_ENTER) {
        Salvage_PointerCursor();
        return 1;
    }
    if (event->code != UIEV_RELEASED && event->code != UIEV_ACTIVATED) return 0;
    UiElement* slider = event->element ? Ui_SliderOf(event->element) : nullptr;
    const CaptiveRow* row = RowOf(slider ? slider->id : (event->element ? event->element->id : 0));
    if (!row) return 0;
    if (event->code == UIEV_RELEASED && event->element->id == MinusId(*row)) StepSlider(event, *row, -1);
    if (event->code == UIEV_RELEASED && event->element->id == PlusId(*row)) StepSlider(event, *row, 1);
    if (event->code == UIEV_ACTIVATED && slider) ShowPressed(event->window, *row, slider->value);
    return 1;
}

int32_t Salvage_AddPressed(UiWindow* window, SpoilsPool& pool) {
    std::array<int32_t, 3> pressed{};
    for (size_t i = 0; i < kCaptiveRows.size(); ++i) {
        UiElement* slider = Ui_FindWindowElement(window, kCaptiveRows[i].sliderId);
        if (slider && !(slider->flags & EF_DISABLED)) pressed[i] = std::clamp(slider->value, 0, *kCaptiveRows[i].count);
    }
    pool.sailors += static_cast<uint32_t>(pressed[0]);
    pool.troops += static_cast<uint32_t>(pressed[1]);
    pool.gunners += static_cast<uint32_t>(pressed[2]);
    return pressed[0] + pressed[1] + pressed[2];
}

uint8_t Salvage_CaptureRate() { return gTuning.infamyByKind[PirateFlag() ? 2 : 3]; }
uint8_t Salvage_PressingRate() { return gTuning.infamyByKind[PirateFlag() ? 0 : 1]; }

void Salvage_AddInfamy(uint8_t rate, int32_t men) {
    if (men <= 0) return;
    gCampaign.infamy += static_cast<uint32_t>(int64_t{rate} * men / 4);
}

void Salvage_ShareOut(SpoilsPool& pool, ShipObject* flagship) {
    if (flagship) Spoils_Distribute(pool, flagship, kSpoilsAllKinds);
    Camp_CacheTotalGold();
}

void Salvage_PointerCursor() { Input_SetCursor(kPointerCursor); }
