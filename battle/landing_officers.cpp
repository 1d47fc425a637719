// "SelectOfficer": the officers aboard the landing ships, one row each with portrait, name and
// skills; the rows picked go ashore with the landing party.
#include <array>
#include <cstdio>
#include <utility>
#include <vector>

#include "battle/battle_windows.h"
#include "battle/landing_deploy.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/mouse_state.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_lists.h"
#include "engine/ui/ui_windows.h"
#include "runtime/land_records.h"
#include "runtime/startup_tables.h"
#include "runtime/town_scene_state.h"
#include "ships/people_aboard.h"
#include "ships/ship_object.h"

// Filled only by KeepChosen, which empties it and then stores up to kMaxLandingOfficers officer
// refs in list order, with count holding how many were stored.
LandingOfficers gLandingOfficers;

namespace {
// Layout ids of the window's own elements, looked up through Ui_FindLayoutElement.
enum SelectOfficerElement : int32_t { SO_OK = 1, SO_CANCEL = 2, SO_LIST = 3 };
// The rows and their parts take ids of their own, clear of the window's.
constexpr int32_t kOfficerRowId = 1000;
// Each row is 94 pixels tall; the portrait's rect (left, top, right, bottom) of 3 to 90 fits
// inside it with room for the one-pixel selection frame.
constexpr int32_t kLandingOfficerRowHeight = 94;
constexpr ClipRect kPortraitRect{3, 3, 90, 90};
constexpr ClipRect kNameRect{113, 30, -1, 50};
// Font index packed into a skill element's flags at kElementFontShift, after its EF_FONT bits are
// cleared.
constexpr uint32_t kSkillFont = 2;
constexpr int32_t kSkillTop = 3;
constexpr int32_t kSkillBottom = 27;
// The skills shown, left to right, and their columns.
constexpr std::array<size_t, 5> kShownSkills{3, 0, 1, 2, 4};
// Left and right x of each skill column: each is 24 pixels wide with a 4 or 5 pixel gap, paired by
// position with kShownSkills, so officer skill 3 goes in 105..129.
constexpr std::array<std::pair<int32_t, int32_t>, 5> kSkillColumns{
    {{105, 129}, {133, 157}, {162, 186}, {191, 215}, {220, 244}}};
constexpr uint32_t kRowFrameColour = 255;

// Loaded on first use by Battle_OfficerPortraits and released by Battle_FreeOfficerPortraits.
SpriteBank* sOfficerPortraits = nullptr;
// The list's rows and the officer each stands for, in list order.
std::vector<std::pair<UiElement*, ObjRef>> sLandingOfficerRows;

// Frames only rows whose EF_STATE2 bit ToggleRowUnderMouse has set, one pixel inside the row's
// rect, so unselected rows draw no frame.
void DrawOfficerRow(UiElement* row, const ClipRect* clip, const ClipRect* rect) {
    if (!(row->flags & EF_STATE2)) return;
    const int32_t left = rect->left + 1;
    const int32_t top = rect->top + 1;
    const int32_t right = rect->right - 1;
    const int32_t bottom = rect->bottom - 1;
    Gfx_DrawRectEdges(gBackBuffer, clip, left, top, right, bottom, kRowFrameColour);
}

// Each child's id is kOfficerRowId plus the row's child count as read just after Ui_NewChild; a
// failed child returns null and the caller skips that part of the row.
UiElement* OfficerRowChild(UiElement* row, ClipRect rect) {
    UiElement* child = Ui_NewChild(row);
    if (!child) return nullptr;
    child->id = kOfficerRowId + row->childCount;
    child->rect = rect;
    child->flags |= EF_HIT_PARENT;
    return child;
}

// Builds one list row for an officer (portrait, name, five skill numbers) and records it with a
// reference to the officer's carried object; if the row itself cannot be made, the officer is
// neither shown nor recorded.
void AddLandingOfficerRow(UiWindow* window, LandUnit* officer) {
    UiElement* row = Ui_AddListRowById(window, SO_LIST, nullptr, kLandingOfficerRowHeight, 0);
    if (!row) return;
    row->id = kOfficerRowId;
    Ui_InstallDrawFn(row, DrawOfficerRow);
    if (UiElement* portrait = OfficerRowChild(row, kPortraitRect)) {
        Ui_SetImageKinds(portrait, IMG_SPRITE);
        Ui_SetSprite(portrait, {Battle_OfficerPortraits(), officer->portrait, 0});
    }
    if (UiElement* name = OfficerRowChild(row, kNameRect)) Ui_SetElementText(name, officer->name, false);
    for (size_t i = 0; i < kShownSkills.size(); ++i) {
        UiElement* skill =
            OfficerRowChild(row, {kSkillColumns[i].first, kSkillTop, kSkillColumns[i].second, kSkillBottom});
        if (!skill) continue;
        // Replaces only the font field of the flags, leaving the element's other bits as they
        // were.
        skill->flags = (skill->flags & ~EF_FONT) | (kSkillFont << kElementFontShift);
        char text[8];
        // The buffer holds seven digits and the terminator; snprintf cuts a longer value short.
        std::snprintf(text, sizeof text, "%d", officer->skills[kShownSkills[i]]);
        Ui_SetElementText(skill, text, false);
    }
    // Appended after the row is built, so record order matches the list's row order.
    sLandingOfficerRows.emplace_back(row, Obj_MakeRef(&officer->carried.header));
}

// Records go first, so no pointer to a destroyed row survives even when the list element is
// missing; then every row under the list's first child is destroyed and the list is rebuilt.
void EmptyOfficerList(UiWindow* window) {
    sLandingOfficerRows.clear();
    UiElement* list = Ui_FindWindowElement(window, SO_LIST);
    if (!list) return;
    if (UiElement* container = list->firstChild) {
        while (container->firstChild) Ui_DestroyElement(container->firstChild);
        Ui_RelayoutList(container);
    }
    Ui_MakeList(list);
}

void FillLandingOfficerList(UiWindow* window) {
    EmptyOfficerList(window);
    for (const ShipObject* ship : Land_LandingShips()) {
        int32_t guard = 0;
        // The guard caps the walk at carriedCount + 1 objects, e.g. 4 for a count of 3, so a chain
        // longer than its count still ends.
        for (WorldObject* p = ship->header.firstCarried; p && guard <= ship->header.carriedCount; ++guard) {
            const bool officer = p->type == OBJ_LAND_UNIT && Land_AsUnit(p)->kind == kUnitPirateOfficer;
            // Only pirate officer land units are listed, and the captain is left out.
            if (officer && !(p->flags & PF_CAPTAIN)) AddLandingOfficerRow(window, Land_AsUnit(p));
            CarriableObject* links = Obj_CarriableLinks(p);
            // An object without carriable links ends this ship's chain.
            p = links ? links->nextInCarrier : nullptr;
        }
    }
}

void ToggleRowUnderMouse(UiWindow* window) {
    // The hit element may be a row's portrait, name or skill, so the loop climbs its parents until
    // one is a recorded row.
    UiElement* hit =
        Ui_HitTestElements(window->firstElement->prev, window->elementCount, &window->rect, gMouseX, gMouseY, true);
    for (UiElement* e = hit; e; e = e->parent) {
        for (const auto& [row, officer] : sLandingOfficerRows) {
            if (row != e) continue;
            if (row->flags & EF_STATE2)
                Ui_ClearState2(row);
            else
                Ui_SetState2(row);
            // Only the nearest recorded row flips; a click outside every row changes nothing.
            return;
        }
    }
}

// Rebuilds the chosen set from scratch: selected rows are taken in list order, and those beyond
// kMaxLandingOfficers are dropped.
void KeepChosen(UiWindow* window) {
    gLandingOfficers = {};
    for (const auto& [row, officer] : sLandingOfficerRows) {
        if (!(row->flags & EF_STATE2)) continue;
        if (gLandingOfficers.count >= static_cast<int32_t>(kMaxLandingOfficers)) break;
        gLandingOfficers.refs[static_cast<size_t>(gLandingOfficers.count++)] = officer;
    }
    // The shore count is the number actually kept, after the cap.
    gLandBattle.shoreCounts[kLandOfficers] = static_cast<int16_t>(gLandingOfficers.count);
    Ui_CloseWindow(window);
    // The first deploy window, if it exists, gets the new count after the picker has closed.
    if (gBattleWindows[BW_DEPLOY_1]) Battle_WriteLandingOfficerCounts(gBattleWindows[BW_DEPLOY_1]);
}

// The list's scroll bar numbers its parts from 0 too: only the window's own buttons act.
void OfficerListActivated(UiEvent* event) {
    UiWindow* window = event->window;
    if (event->element == Ui_FindLayoutElement(window, SO_OK)) return KeepChosen(window);
    if (event->element == Ui_FindLayoutElement(window, SO_CANCEL)) return Ui_CloseWindow(window);
    // A click anywhere on the list toggles whichever row lies under the mouse.
    if (event->element == Ui_FindLayoutElement(window, SO_LIST)) ToggleRowUnderMouse(window);
}
}  // namespace

SpriteBank* Battle_OfficerPortraits() {
    // The bank loads once and later calls return it; if loading yields null, the next call tries
    // again.
    if (!sOfficerPortraits) sOfficerPortraits = Sprite_LoadBank(kOfficerPortraitsPath, false);
    return sOfficerPortraits;
}

void Battle_FreeOfficerPortraits() { Sprite_FreeBankRef(&sOfficerPortraits); }

// Returns 1 for the events it handles and 0 for the rest; opening labels the buttons, loads the
// portraits before the rows need them, and fills the list.
int Battle_SelectOfficerHandler(UiEvent* event) {
    switch (event->code) {
        case UIEV_OPENED:
            Ui_SetElementText(Ui_FindLayoutElement(event->window, SO_OK), "OK", false);
            Ui_SetElementText(Ui_FindLayoutElement(event->window, SO_CANCEL), "Annuler", false);
            Battle_OfficerPortraits();
            FillLandingOfficerList(event->window);
            return 1;
        case UIEV_ACTIVATED:
            if (event->element) OfficerListActivated(event);
            return 1;
        case UIEV_CLOSE_REQUEST: Ui_CloseWindow(event->window); return 1;
        default: return 0;
    }
}
