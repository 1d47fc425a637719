// The bribe window: gold from the captain's fortune and treasure maps offered to the judge.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/text.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_lists.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_windows.h"
#include "frontend/menu_common.h"
#include "frontend/trial_screen.h"
#include "frontend/trial_texts.h"
#include "runtime/campaign.h"
#include "runtime/towns.h"
#include "runtime/treasure_list.h"

namespace {
// Element ids of the bribe window's layout. ActivateBribe dispatches on them, and any id at or
// above kMapButtonBase belongs to a map button instead.
enum : int32_t {
    kPesoBack = 2,
    kFortuneText = 3,
    kPesoIn = 4,
    kOfferedText = 5,
    kSlider = 6,
    kConfirm = 7,
    kMapsValueText = 8,
    kOfferedCopy = 9,
    kTotalText = 10,
    kMapList = 11,
    kMapsLabel = 12,
    kFortuneLabel = 13,
    kMessage = 20,
    kMapArea = 21,
};
// A map button's id is this base plus the map's index in gBribeOffer.maps, so the third map's
// button is 10002; ActivateBribe subtracts the base to get the index back.
constexpr int32_t kMapButtonBase = 10000;
constexpr int32_t kMapRowHeight = 166;
constexpr int32_t kMapTextFont = 1;
constexpr int32_t kSliderTop = 32767;
// The bribe entry of the trial bank: the map row, the slider's thumb, the map button selected and
// plain.
constexpr uint16_t kBribeEntry = 1;
constexpr uint16_t kRowFrame = 1;
constexpr uint16_t kThumbFrame = 3;
constexpr uint16_t kButtonOnFrame = 4;
constexpr uint16_t kButtonOffFrame = 5;

// The offer being built while the window is open. Gold only moves between fortune and offered, so
// their sum stays at what it was on opening. selected runs parallel to maps, with one flag per
// map.
struct BribeOffer {
    int32_t fortune = 0;
    int32_t offered = 0;
    uint32_t mapsValue = 0;
    // Records of the campaign's treasure list, taken when the window opens and unlinked only on
    // confirmation.
    std::vector<TreasureRecord*> maps;
    std::vector<int8_t> selected;
};
BribeOffer gBribeOffer;

// Takes an int64 so the total of offered gold and map values fits; 24 characters hold any such
// number with its sign.
void SetBribeNumber(UiWindow* window, int32_t id, int64_t number) {
    char text[24];
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(number));
    Ui_SetElementTextById(window, id, text, false);
}

void ShowGold(UiWindow* window) {
    SetBribeNumber(window, kFortuneText, gBribeOffer.fortune);
    SetBribeNumber(window, kOfferedText, gBribeOffer.offered);
    SetBribeNumber(window, kOfferedCopy, gBribeOffer.offered);
    // Widened before the addition, since offered plus mapsValue can exceed the int32 range.
    SetBribeNumber(window, kTotalText, int64_t{gBribeOffer.offered} + gBribeOffer.mapsValue);
}

void ShowMapsValue(UiWindow* window) {
    SetBribeNumber(window, kMapsValueText, gBribeOffer.mapsValue);
    SetBribeNumber(window, kTotalText, int64_t{gBribeOffer.offered} + gBribeOffer.mapsValue);
}

// The fortune and the offer together, which the slider spans.
int32_t GoldInHand() { return gBribeOffer.fortune + gBribeOffer.offered; }

void PlaceSlider(UiWindow* window) {
    if (UiElement* slider = Ui_FindWindowElement(window, kSlider))
        Ui_SetSlider(slider, GoldInHand() + 1, gBribeOffer.offered, 0, kSliderTop);
}

void MakeSlider(UiWindow* window) {
    UiElement* element = Ui_FindWindowElement(window, kSlider);
    if (!element) return;
    // The thumb sprite is set only when the slider comes out with exactly two children; the second
    // child takes the thumb frame.
    if (Ui_MakeSlider(element) && element->childCount == 2) {
        Ui_SetSprite(element->firstChild->next, {gTrialBank, kBribeEntry, kThumbFrame});
        Ui_SetImageKinds(element->firstChild->next, IMG_SPRITE);
    }
    PlaceSlider(window);
}

UiElement* MapRowChild(UiElement* row, ClipRect rect) {
    UiElement* child = Ui_NewChild(row);
    if (!child) return nullptr;
    child->rect = rect;
    // Each text passes clicks on to its row, is centred both ways in its rect, and gets font 1
    // through the flags' font field.
    child->flags |= EF_HIT_PARENT | EF_CENTRE_X | EF_CENTRE_Y | (kMapTextFont << kElementFontShift);
    return child;
}

void MapRowText(UiElement* row, ClipRect rect, const std::string& text) {
    if (UiElement* child = MapRowChild(row, rect)) Ui_SetElementText(child, text.c_str(), false);
}

std::string MapPlaceName(int32_t place) {
    // Places past the town table are shown as the secret beach. Only that text goes through
    // Text_ToCp1252; town names are used as stored.
    if (place >= 0 && place < kPlaceCount) return gTownNames[static_cast<size_t>(place)];
    return Text_ToCp1252(kSecretBeachText);
}

void AddMapRow(UiWindow* window, size_t index) {
    UiElement* row = Ui_AddListRowById(window, kMapList, nullptr, kMapRowHeight, 0);
    if (!row) return;
    Ui_SetSprite(row, {gTrialBank, kBribeEntry, kRowFrame});
    Ui_SetImageKinds(row, IMG_SPRITE);
    const TrialMap map = Trial_ReadMap(*gBribeOffer.maps[index]);
    MapRowText(row, {5, 6, -6, 21}, MapPlaceName(map.place));
    MapRowText(row, {50, 35, -25, 50}, std::to_string(map.pesos));
    MapRowText(row, {50, 71, -25, 85}, std::to_string(map.jewels));
    MapRowText(row, {55, 103, -25, 123}, std::to_string(map.value));
    MapRowText(row, {30, 134, 100, 154}, "Vendre");
    UiElement* button = Ui_NewChild(row);
    if (!button) return;
    // The id encodes the map's index, which ToggleMap uses to find the flag in
    // gBribeOffer.selected.
    button->id = kMapButtonBase + static_cast<int32_t>(index);
    button->rect = {-58, 134, -17, 164};
    button->flags |= EF_CLICKABLE | EF_HOVER_HIGHLIGHT;
    Ui_SetImageKinds(button, IMG_SPRITE);
    // Image slot 0 takes the plain frame and slots 1 and 2 take the selected frame; ToggleMap
    // flips EF_STATE2 on this button.
    button->images[0].sprite = {gTrialBank, kBribeEntry, kButtonOffFrame};
    for (size_t slot = 1; slot < 3; ++slot) button->images[slot].sprite = {gTrialBank, kBribeEntry, kButtonOnFrame};
}

void FillMapList(UiWindow* window) {
    UiElement* list = Ui_FindWindowElement(window, kMapList);
    if (!list) return;
    Ui_MakeList(list);
    // Rows are added in the order of maps, so row positions and button ids line up with
    // gBribeOffer.maps and selected.
    for (size_t i = 0; i < gBribeOffer.maps.size(); ++i) AddMapRow(window, i);
}

void OpenBribe(UiWindow* window) {
    // Reset first, so no gold, map or selection carries over from an earlier opening.
    gBribeOffer = BribeOffer{};
    gBribeOffer.maps = Trial_CampaignMaps();
    gBribeOffer.selected.assign(gBribeOffer.maps.size(), 0);
    // A fortune beyond what the offer can hold (or below nothing) is read as the nearest it can.
    gBribeOffer.fortune = static_cast<int32_t>(std::clamp(gCampaign.fameBase, 0.0f, 2147483520.0f));
    Ui_SetElementTextById(window, kMapsLabel, Text_ToCp1252("Cartes de trésors").c_str(), false);
    Ui_SetElementTextById(window, kFortuneLabel, "Fortune personnelle", false);
    if (UiElement* area = Ui_FindWindowElement(window, kMapArea)) {
        if (gBribeOffer.maps.empty())
            Ui_HideElement(area);
        else
            Ui_ShowElement(area);
    }
    // The message is set only when there is neither gold nor a map; otherwise the element keeps
    // its layout text.
    if (gBribeOffer.fortune == 0 && gBribeOffer.maps.empty())
        Ui_SetElementTextById(window, kMessage, Text_ToCp1252(kNothingToOfferText).c_str(), false);
    MakeSlider(window);
    ShowGold(window);
    ShowMapsValue(window);
    FillMapList(window);
}

void MoveGold(UiWindow* window, int32_t offered) {
    // The sum fortune + offered stays fixed: with 100 in hand, an offer of 30 leaves a fortune of
    // 70.
    gBribeOffer.fortune = GoldInHand() - offered;
    gBribeOffer.offered = offered;
    PlaceSlider(window);
    ShowGold(window);
}

void ToggleMap(UiWindow* window, UiElement* button, size_t index) {
    if (index >= gBribeOffer.selected.size()) return;
    // The button's look and the selected flag flip together. The maps' value is then summed afresh
    // over every selected map, not adjusted by one.
    button->flags ^= EF_STATE2;
    gBribeOffer.selected[index] = gBribeOffer.selected[index] > 0 ? 0 : 1;
    gBribeOffer.mapsValue = 0;
    for (size_t i = 0; i < gBribeOffer.maps.size(); ++i)
        if (gBribeOffer.selected[i] > 0) gBribeOffer.mapsValue += Trial_ReadMap(*gBribeOffer.maps[i]).value;
    ShowMapsValue(window);
}

void ConfirmBribe(UiWindow* window) {
    gTrialBribe = gBribeOffer.offered;
    for (size_t i = 0; i < gBribeOffer.maps.size(); ++i) {
        // Only selected maps count. Each one's value is read before Treasure_Unlink removes it
        // from the campaign.
        if (gBribeOffer.selected[i] <= 0) continue;
        gTrialBribe += Trial_ReadMap(*gBribeOffer.maps[i]).value;
        Treasure_Unlink(gBribeOffer.maps[i]);
    }
    // The fortune left after the offer is written back, so the gold offered is gone whatever the
    // verdict.
    gCampaign.fameBase = static_cast<float>(gBribeOffer.fortune);
    Ui_CloseWindow(window);
    Trial_OpenWindow(TRIAL_VERDICT);
}

void ActivateBribe(UiEvent* event) {
    UiWindow* window = event->window;
    const int32_t id = event->element->id;
    // Each click moves one peso, and only when the side it is taken from holds at least one.
    if (id == kPesoIn && gBribeOffer.fortune >= 1) {
        MoveGold(window, gBribeOffer.offered + 1);
    } else if (id == kPesoBack && gBribeOffer.offered >= 1) {
        MoveGold(window, gBribeOffer.offered - 1);
    } else if (id == kSlider && event->value >= 0 && event->value <= GoldInHand()) {
        MoveGold(window, event->value);
    } else if (id >= kMapButtonBase) {
        // Any id at or above the base is treated as a map button; ToggleMap drops indexes past the
        // list.
        ToggleMap(window, event->element, static_cast<size_t>(id - kMapButtonBase));
    } else if (id == kConfirm) {
        // Menu_Click runs before ConfirmBribe closes the window and opens the verdict.
        Menu_Click(event);
        ConfirmBribe(window);
    }
}
}  // namespace

int Trial_BribeHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        OpenBribe(event->window);
    } else if (event->code == UIEV_ACTIVATED && event->element) {
        ActivateBribe(event);
    } else if (event->code == UIEV_CLOSE_REQUEST) {
        Ui_CloseWindow(event->window);
    }
    return 0;
}

// Buried and lost amounts are added together. The value is a tenth of pesos plus 100 per jewel,
// rounded down: 500 pesos and 3 jewels give (500 + 300) / 10 = 80.
TrialMap Trial_ReadMap(const TreasureRecord& record) {
    TrialMap map;
    map.place = record.place;
    map.pesos = record.pesosBuried + record.pesosLost;
    map.jewels = record.jewelsBuried + record.jewelsLost;
    map.value = (map.pesos + 100 * map.jewels) / 10;
    return map;
}

std::vector<TreasureRecord*> Trial_CampaignMaps() {
    std::vector<TreasureRecord*> maps;
    TreasureRecord* record = gCampaign.treasureHead;
    // Walks the circular list from its head, taking at most treasureCount records and stopping on
    // a return to the head, so a ring shorter than the count is not visited twice.
    for (uint32_t i = 0; record && i < gCampaign.treasureCount; ++i) {
        maps.push_back(record);
        record = record->next;
        if (record == gCampaign.treasureHead) break;
    }
    return maps;
}
