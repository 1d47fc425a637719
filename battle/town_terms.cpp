// The town's terms ("TermsGoods"): the goods the player takes from the town's offer, the hold
// gauge, and the answer.
#include <algorithm>
#include <string>

#include "battle/battle_dialogs.h"
#include "battle/battle_leave.h"
#include "battle/fleet_load.h"
#include "battle/town_dialogs.h"
#include "engine/core/text.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/draw.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_windows.h"
#include "runtime/clock.h"
#include "runtime/screen_state.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "ships/land_terms.h"
#include "ships/message_box.h"

namespace {
// Ids of the window's elements; each per-good id is its base plus the good's index 0..2, so good
// 1's slider is 3 and its take button 15, and the five per-good ranges (2..4, 5..7, 8..10, 11..13,
// 14..16) never overlap.
enum TermsElement : int32_t {
    TERMS_TEXT = 1,
    TERMS_SLIDER = 2,      // + good
    TERMS_LEFT = 5,        // + good; gives a ton back
    TERMS_TAKEN = 8,       // + good; takes a ton
    TERMS_GIVE_BACK = 11,  // + good
    TERMS_TAKE = 14,       // + good
    TERMS_ACCEPT = 18,
    TERMS_REFUSE = 19,
    TERMS_TOWN = 20,
    TERMS_SHIPS = 21,
    TERMS_GAUGE = 22,
};
constexpr uint16_t kGoodIconEntry = 19;
constexpr uint16_t kGoodIconFirstFrame = 6;
constexpr int32_t kTermsSliderRange = 32767;
// Load units per ton: fleet capacity and load are each divided by this and truncated to whole
// tons.
constexpr uint32_t kTermsLoadPerTon = 2048;
// The gauge colour is 52 plus a step of 8 × fill / capacity, capped at 6: half full gives 52 + 4 =
// 56, and a full hold gives 8, capped to 6, so 58.
constexpr uint32_t kGaugeFirstColour = 52;
constexpr int32_t kGaugeSteps = 8;
constexpr int32_t kGaugeTopStep = 6;

// Truncates toward zero, so 2.9 tons shows and counts as 2.
int32_t Whole(float tons) { return static_cast<int32_t>(tons); }

void SetNumber(UiWindow* window, int32_t id, int32_t n) { MessageBox_SetText(window, id, std::to_string(n)); }

// Looks among the slider's direct children for a horizontal thumb first, then a vertical one; null
// when it has neither.
UiElement* SliderThumb(UiElement* slider) {
    for (int32_t id : {UIID_SLIDER_HTHUMB, UIID_SLIDER_VTHUMB}) {
        if (UiElement* thumb = Ui_FindElement(slider->firstChild, slider->childCount, id, false)) return thumb;
    }
    return nullptr;
}

// Does nothing when the element is missing or is not a slider; the value is passed with the fixed
// 0..kTermsSliderRange bounds.
void SetGoodSlider(UiWindow* window, size_t good, int32_t value) {
    UiElement* slider = Ui_SliderOf(Ui_FindWindowElement(window, TERMS_SLIDER + static_cast<int32_t>(good)));
    if (slider) Ui_SetSlider(slider, gOfferGoodsStart[good] + 2, value, 0, kTermsSliderRange);
}

// The thumb wears the good's icon, frame = good id + 6; without a loaded screen bank it keeps its
// own image, but the slider is still made and set to 0.
void MakeGoodSlider(UiWindow* window, size_t good) {
    UiElement* element = Ui_FindWindowElement(window, TERMS_SLIDER + static_cast<int32_t>(good));
    if (!element || !Ui_MakeSlider(element)) return;
    UiElement* thumb = SliderThumb(element);
    const auto frame = static_cast<uint16_t>(gOfferGoods[good] + kGoodIconFirstFrame);
    if (thumb && gBattleScreenBank) Ui_SetSprite(thumb, {gBattleScreenBank, kGoodIconEntry, frame});
    SetGoodSlider(window, good, 0);
}

// Only whole tons are shown: 3.5 tons left displays as 3.
void ShowGood(UiWindow* window, size_t good) {
    const auto i = static_cast<int32_t>(good);
    SetNumber(window, TERMS_LEFT + i, Whole(gOfferGoodsLeft[good]));
    SetNumber(window, TERMS_TAKEN + i, Whole(gOfferGoodsTaken[good]));
}

// After a button the slider follows the tons left, but never back to 0.
void RefreshGood(UiWindow* window, size_t good) {
    // The slider is set to start − left, e.g. start 10 and 7 left gives 3; with nothing taken it
    // is not touched.
    ShowGood(window, good);
    const int32_t left = Whole(gOfferGoodsLeft[good]);
    if (left < gOfferGoodsStart[good]) SetGoodSlider(window, good, gOfferGoodsStart[good] - left);
}

// A fraction under a ton is neither listed in the offer text nor counted as something to offer.
bool HasWholeTonLeft(size_t good) { return gOfferGoods[good] != kNoOfferGood && gOfferGoodsLeft[good] >= 1.0f; }

std::string OfferText() {
    std::string text = Text_ToCp1252(
        "La ville propose un accord.\n\nSi vous libérez tous les prisonniers et quittez la ville immédiatement, ils "
        "vous donneront ");
    bool anyGood = false;
    for (size_t i = 0; i < kOfferGoodCount; ++i) anyGood = anyGood || HasWholeTonLeft(i);
    // The money clause ends in "et" only when at least one good line follows, so the sentence
    // reads on into the list.
    if (gTownOfferMoney > 0) text += std::to_string(gTownOfferMoney) + (anyGood ? " pesos et\n" : " pesos.\n");
    for (size_t i = 0; i < kOfferGoodCount; ++i) {
        if (!HasWholeTonLeft(i)) continue;
        const uint8_t good = gOfferGoods[i];
        // An id outside the goods table is listed with an empty name.
        const char* name = good < kGoodCount ? gGoodNames[good] : "";
        text += std::to_string(Whole(gOfferGoodsLeft[i])) + "  tonnes de " + name + "\n";
    }
    return text;
}

void OpenTerms(UiWindow* window) {
    Ui_InstallDrawFnById(window, TERMS_GAUGE, Battle_DrawHoldGauge);
    for (size_t i = 0; i < kOfferGoodCount; ++i) {
        // Snapshots each good's whole tons as its start; the sliders, SlideGood and RefreshGood
        // all measure against this, so it must be taken before any slider is made.
        gOfferGoodsStart[i] = static_cast<int16_t>(std::clamp(Whole(gOfferGoodsLeft[i]), 0, INT16_MAX));
        // A good with no whole ton gets no slider, and Slid ignores its events.
        if (gOfferGoodsStart[i] > 0) MakeGoodSlider(window, i);
        ShowGood(window, i);
    }
    MessageBox_SetText(window, TERMS_ACCEPT, "Accepter");
    MessageBox_SetText(window, TERMS_REFUSE, "Refuser");
    MessageBox_SetText(window, TERMS_TOWN, "Ville");
    MessageBox_SetText(window, TERMS_SHIPS, "Navire");
    // The text is passed through Land_SetDialogText and read back from gDialogText for the text
    // element.
    Land_SetDialogText(OfferText());
    MessageBox_SetText(window, TERMS_TEXT, gDialogText.data());
}

// The slider takes what was offered, but never past the fleet's free tons, as the take buttons; a
// thumb pulled past that goes back to the whole tons taken.
void SlideGood(UiWindow* window, size_t good, int32_t value) {
    const float start = gOfferGoodsStart[good];
    const TermsTons tons = Battle_TermsTons();
    // Room is the free tons less what the other goods take; this good's own taking is left out
    // because it is being set anew. Free 10, taken 6 with 2 of them this good's: room = 10 − 4 =
    // 6.
    const float room = std::max(tons.free - (tons.taken - gOfferGoodsTaken[good]), 0.0f);
    // Worked case: slider at 8 and start 12 gives wanted 8; room 6 cuts it to 6, so the thumb is
    // pushed back to 6 and left becomes 12 − 6 = 6.
    const float wanted = std::min(static_cast<float>(value), start);
    const float taken = std::min(wanted, room);
    gOfferGoodsTaken[good] = taken;
    gOfferGoodsLeft[good] = std::max(start - taken, 0.0f);
    if (taken < wanted) SetGoodSlider(window, good, Whole(taken));
    ShowGood(window, good);
}

void GiveBack(UiWindow* window, size_t good) {
    float& taken = gOfferGoodsTaken[good];
    // Nothing taken: the click is ignored.
    if (!(taken > 0.0f)) return;
    // Gives back a whole ton, or what is under one: 0.4 taken goes back entirely, leaving 0.
    const float tons = std::min(taken, 1.0f);
    taken -= tons;
    gOfferGoodsLeft[good] += tons;
    RefreshGood(window, good);
}

// A ton, or the fraction left under one, but never past the fleet's free tons.
void Take(UiWindow* window, size_t good) {
    float& left = gOfferGoodsLeft[good];
    const TermsTons tons = Battle_TermsTons();
    if (!(left > 0.0f) || !(tons.taken < tons.free)) return;
    // Left 0.5 with 10 free and 9.7 taken moves min(0.5, 1, 0.3) = 0.3 ton.
    const float amount = std::min({left, 1.0f, tons.free - tons.taken});
    left -= amount;
    gOfferGoodsTaken[good] += amount;
    RefreshGood(window, good);
}

void Accept(UiWindow* window) {
    // Only the first answer is recorded; a later one leaves it as it stands.
    if (gOfferAnswer == kOfferUnanswered) gOfferAnswer = 1;
    gSceneMode = 0;
    gLandFightActive = 0;
    // Loot is collected before the land battle ends and the sea map opens; the window closes last.
    Land_CollectLoot();
    Land_EndBattle(false);
    Battle_GoToSeaMap();
    Ui_CloseWindow(window);
}

// A refused offer is dropped: the battle's end pays only an offer accepted.
void Refuse(UiWindow* window) {
    if (gOfferAnswer == kOfferUnanswered) gOfferAnswer = 0;
    // The money and every taken ton are zeroed before the battle resumes and the land battle
    // unfreezes.
    gTownOfferMoney = 0;
    gOfferGoodsTaken.fill(0.0f);
    Battle_ResumeFromDialog();
    gLandBattleFrozen = 0;
    Ui_CloseWindow(window);
}

// The good (0..2) of a button's or slider's id counted from first, or -1.
int32_t GoodOf(int32_t id, int32_t first) {
    return id >= first && id < first + static_cast<int32_t>(kOfferGoodCount) ? id - first : -1;
}

bool Released(UiWindow* window, int32_t id) {
    // The "left" number field and the give-back button both give a ton back, and the "taken" field
    // and the take button both take one; the ranges don't overlap, so at most one operand of each
    // max is a good.
    const int32_t giveBack = std::max(GoodOf(id, TERMS_LEFT), GoodOf(id, TERMS_GIVE_BACK));
    const int32_t take = std::max(GoodOf(id, TERMS_TAKEN), GoodOf(id, TERMS_TAKE));
    if (giveBack >= 0) GiveBack(window, static_cast<size_t>(giveBack));
    if (take >= 0) Take(window, static_cast<size_t>(take));
    if (id == TERMS_ACCEPT) Accept(window);
    if (id == TERMS_REFUSE) Refuse(window);
    // True only for ids this window handles, so the handler reports other releases as unhandled.
    return giveBack >= 0 || take >= 0 || id == TERMS_ACCEPT || id == TERMS_REFUSE;
}

bool Slid(const UiEvent* event) {
    // Maps the activated element to its slider, then the slider's id to a good.
    UiElement* slider = event->element ? Ui_SliderOf(event->element) : nullptr;
    const int32_t good = slider ? GoodOf(slider->id, TERMS_SLIDER) : -1;
    if (good < 0 || gOfferGoodsStart[static_cast<size_t>(good)] <= 0) return false;
    SlideGood(event->window, static_cast<size_t>(good), slider->value);
    return true;
}
}  // namespace

TermsTons Battle_TermsTons() {
    TermsTons tons;
    // Sums the three goods' taken tons.
    tons.taken = gOfferGoodsTaken[0] + gOfferGoodsTaken[1] + gOfferGoodsTaken[2];
    const uint32_t load = Battle_ComputeFleetLoad();
    // Capacity and load are truncated to whole tons separately before subtracting: capacity 10,240
    // and load 3,000 give 5 − 1 = 4 free. Free ignores the terms' tons and goes below zero when
    // the load is over capacity, so callers weigh taken against it.
    tons.free = static_cast<float>(static_cast<int64_t>(gFleetCapacity / kTermsLoadPerTon) -
                                   static_cast<int64_t>(load / kTermsLoadPerTon));
    return tons;
}

void Battle_DrawHoldGauge(UiElement*, const ClipRect* clip, const ClipRect* rect) {
    const TermsTons tons = Battle_TermsTons();
    const int64_t capacity = gFleetCapacity / kTermsLoadPerTon;
    const auto loaded = static_cast<float>(capacity) - tons.free;
    // Fill = tons loaded + tons taken, clamped to 0..capacity.
    const int64_t fill = std::clamp<int64_t>(static_cast<int64_t>(loaded + tons.taken), 0, capacity);
    const int64_t rows = rect->bottom - rect->top;
    // Rows filled are in proportion to fill. Capacity 100, 40 loaded and 10 taken over 40 rows
    // gives fill 50, 20 rows and step 4, colour 56; a capacity of 0 fills nothing.
    const int64_t filled = capacity > 0 ? fill * rows / capacity : 0;
    const int64_t step = capacity > 0 ? std::min<int64_t>(kGaugeTopStep, kGaugeSteps * fill / capacity) : 0;
    const auto colour = static_cast<uint32_t>(kGaugeFirstColour + step);
    // Row 0 is the rect's bottom edge, so the gauge fills upward and the rows left empty are drawn
    // in colour 0.
    for (int64_t row = 0; row < rows; ++row) {
        const auto y = static_cast<int32_t>(rect->bottom - row);
        Gfx_DrawLine(gBackBuffer, clip, rect->left, y, rect->right, y, row < filled ? colour : 0);
    }
}

int Battle_TermsGoodsHandler(UiEvent* event) {
    switch (event->code) {
        // Each case returns 1 when the event was handled. The close box goes through Refuse, so
        // closing the window drops the offer.
        case UIEV_OPENED: OpenTerms(event->window); return 1;
        case UIEV_RELEASED: return event->element && Released(event->window, event->element->id) ? 1 : 0;
        case UIEV_ACTIVATED: return Slid(event) ? 1 : 0;
        case UIEV_CLOSE_REQUEST: Refuse(event->window); return 1;
        default: return 0;
    }
}
