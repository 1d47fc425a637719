/*
 * Runs the recruitment panel of the port screen, keeping every change in gRecruitVisit until the
 * panel closes. Opening counts the fleet's and the quay's men, copies the town's offer into the
 * pool and sets up the toggle, the portrait, the texts and the sliders. Clicks move men between
 * pool and fleet, or mark officer candidates, and each handled click refills the panel's texts.
 * Closing puts the hired men on the quay, turns the marked candidates into officers and writes the
 * remaining pool back to the town. Close must run before the window is destroyed, and
 * Recruit_ForgetSliders keeps stale slider pointers out of later refreshes.
 */
#include "port/recruit_panel.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/text.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_tooltip.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "port/panel_kit.h"
#include "port/port_messages.h"
#include "port/port_screen.h"
#include "runtime/campaign.h"
#include "runtime/land_records.h"
#include "runtime/towns.h"
#include "runtime/world_object.h"
#include "ships/message_box.h"
#include "ships/spoils_pool.h"
#include "ships/unit_create.h"
#include "ships/unit_kinds.h"

RecruitVisit gRecruitVisit;

namespace {
// Ids 10, 20 and 30 each start a run with one element per kind: send back, hire and slider.
enum RecruitElement : int32_t {
    RECRUIT_SEND_BACK = 10,
    RECRUIT_HIRE = 20,
    RECRUIT_SLIDER = 30,
    RECRUIT_TOWN_NAME = 42,
    RECRUIT_CANDIDATE_NAME = 43,
    RECRUIT_PREVIOUS = 44,
    RECRUIT_NEXT = 45,
    RECRUIT_TOGGLE = 46,
    RECRUIT_TOWN_MEN = 47,
    RECRUIT_FLEET_MEN = 50,
    RECRUIT_TOWN_LABEL = 58,
    RECRUIT_FLEET_LABEL = 59,
    RECRUIT_FIRST_SKILL = 60,
    RECRUIT_POSITION = 65,
    RECRUIT_PORTRAIT = 66,
};
constexpr int32_t kRecruitItem = 11;
constexpr uint8_t kOfficerWeapon = 25;
// The skills shown by elements 60..64, as indices of the candidate's five.
constexpr std::array<size_t, kCandidateSkillCount> kShownSkills = {1, 4, 2, 0, 3};

struct RecruitTooltip {
    int32_t id;
    const char* text;
};
constexpr std::array<RecruitTooltip, 7> kRecruitTooltips = {{
    {40, "OK"},
    {41, "Annuler"},
    {53, "Canonnage"},
    {54, "Commandement"},
    {55, "Combat terrestre"},
    {56, "Qualités de marin"},
    {57, "Loyauté"},
}};

// Every function here reads and writes the one global visit.
RecruitVisit& Visit() { return gRecruitVisit; }

// Null when the visit's town index falls outside gTowns; every town lookup passes through here.
TownRecord* VisitTown() {
    const int32_t town = Visit().town;
    return town >= 0 && town < kTownCount ? &gTowns[static_cast<size_t>(town)] : nullptr;
}

std::vector<OfficerCandidate>* Candidates() {
    TownRecord* town = VisitTown();
    return town ? &town->people : nullptr;
}

size_t CandidateCount() {
    const std::vector<OfficerCandidate>* candidates = Candidates();
    return candidates ? candidates->size() : 0;
}

const OfficerCandidate* ShownCandidate() {
    // A negative candidate index counts as 0. The result is null when the town has no candidates.
    const size_t index = static_cast<size_t>(std::max(Visit().candidate, 0));
    return index < CandidateCount() ? &(*Candidates())[index] : nullptr;
}

bool ShownIsHired() {
    const auto index = static_cast<size_t>(std::max(Visit().candidate, 0));
    return index < Visit().hired.size() && Visit().hired[index] != 0;
}

UiElement* Element(UiWindow* window, int32_t id) { return window ? Ui_FindWindowElement(window, id) : nullptr; }

void ShowPortrait(UiWindow* window) {
    UiElement* portrait = Element(window, RECRUIT_PORTRAIT);
    if (!portrait) return;
    const OfficerCandidate* candidate = ShownCandidate();
    Ui_SetSprite(portrait, candidate ? SpriteRef{gOfficerPortraits, candidate->portrait, 0}
                                     : SpriteRef{gPortBank, kRecruitDefaultPortraitEntry, 0});
}

void ShowToggle(UiWindow* window) {
    UiElement* toggle = Element(window, RECRUIT_TOGGLE);
    if (!toggle) return;
    if (ShownIsHired()) {
        Ui_SetState2(toggle);
    } else {
        Ui_ClearState2(toggle);
    }
}

void SetUpToggle(UiWindow* window) {
    UiElement* toggle = Element(window, RECRUIT_TOGGLE);
    if (!toggle) return;
    // With no candidates the toggle is disabled; either way it starts unmarked on each opening.
    if (CandidateCount() == 0) {
        Ui_DisableElement(toggle);
    } else {
        Panel_SetText(window, RECRUIT_TOGGLE, "Recruter cet officier");
        Ui_EnableElement(toggle);
    }
    Ui_ClearState2(toggle);
}

void Open(UiEvent* event) {
    RecruitVisit& visit = Visit();
    visit.town = gCampaign.currentTown;
    Panel_SelectMenuItem(kRecruitItem);
    visit.candidate = 0;
    // Both counts start equal, so MoveMen can send back only men hired during this visit.
    visit.fleetAtOpening = visit.fleet = Recruit_CountMen();
    visit.pool = {};
    if (const TownRecord* town = VisitTown()) {
        for (size_t k = 0; k < kRecruitKinds; ++k) visit.pool[k] = town->menForHire[kRecruitHireWord[k]];
    }
    // The hint is chosen from the town's raw offer, before the sailor floor below raises it.
    if (const char* clip = Recruit_HintClip(visit.pool)) Advisor_RequestClip(clip, false, true, nullptr, 0);
    UiWindow* window = event->window;
    SetUpToggle(window);
    Panel_SetText(window, RECRUIT_TOWN_LABEL, "Ville");
    Panel_SetText(window, RECRUIT_FLEET_LABEL, "Flotte");
    if (VisitTown() && window)
        MessageBox_SetText(window, RECRUIT_TOWN_NAME, gTownNames[static_cast<size_t>(visit.town)]);
    ShowPortrait(window);
    // The floor is applied before the panel is filled and the sliders are built, because the
    // slider range comes from the pool.
    visit.pool[kRecruitSailors] = Recruit_LeastSailorsOffered(visit.pool[kRecruitSailors]);
    Recruit_FillPanel(window);
    Recruit_SetUpSliders(event);
    // Every candidate starts unhired, one flag per candidate.
    visit.hired.assign(CandidateCount(), 0);
}

// Moves d men of the kind from the pool to the fleet (d > 0) or back (d < 0), within what each side
// may give; anything more is refused.
bool MoveMen(size_t kind, int32_t d) {
    RecruitVisit& visit = Visit();
    // With pool 5, fleet 20 and 20 at opening, d = 3 gives fleet 23 and pool 2. A later d = -4 is
    // refused because only 3 were hired, and d = 0 is always refused.
    if (d > 0 && d <= visit.pool[kind]) {
        visit.fleet[kind] += d;
        visit.pool[kind] = static_cast<uint16_t>(visit.pool[kind] - d);
        return true;
    }
    if (d < 0 && -d <= visit.fleet[kind] - visit.fleetAtOpening[kind]) {
        visit.fleet[kind] += d;
        visit.pool[kind] = static_cast<uint16_t>(visit.pool[kind] - d);
        return true;
    }
    return false;
}

void MoveSlider(UiEvent* event, size_t kind) {
    // Moves the difference between the slider's new value and the hired count it last showed. The
    // refresh then resets the slider to the actual hired count, so a refused move snaps it back.
    MoveMen(kind, event->value - Visit().sliderValue[kind]);
    Recruit_RefreshSliders(event, 0);
    Port_Click(event, kPortClickSound);
}

void Step(UiEvent* event, size_t kind, int32_t d) {
    const bool moved = MoveMen(kind, d);
    // A refused step plays the refusal sound and leaves the sliders as they were.
    Port_Click(event, moved ? kPortClickSound : kPortRefusalSound);
    if (moved) Recruit_RefreshSliders(event, 0);
}

void Toggle(UiEvent* event) {
    UiElement* toggle = event->element;
    RecruitVisit& visit = Visit();
    const auto index = static_cast<size_t>(std::max(visit.candidate, 0));
    Port_Click(event, kPortClickSound);
    // The toggle's state flag decides the direction. A hire mark is written only for an index
    // inside the flags, and only a hire plays the advisor's acknowledgement.
    if (!(toggle->flags & EF_STATE2)) {
        Ui_SetState2(toggle);
        if (index < visit.hired.size()) {
            visit.hired[index] = 1;
            Advisor_RequestClip("gfx/ad/qm/qmack1.smk", false, true, nullptr, 0);
        }
    } else {
        Ui_ClearState2(toggle);
        if (index < visit.hired.size()) visit.hired[index] = 0;
    }
}

void Browse(UiEvent* event, int32_t step) {
    const auto count = static_cast<int32_t>(CandidateCount());
    // With zero or one candidate there is nothing to browse and no click plays.
    if (count <= 1) return;
    Port_Click(event, kPortClickSound);
    // Browsing clamps instead of wrapping, so Previous on the first candidate stays there.
    Visit().candidate = std::clamp(Visit().candidate + step, 0, count - 1);
    ShowToggle(event->window);
    ShowPortrait(event->window);
}

void Activate(UiEvent* event) {
    if (!event->element) return;
    const int32_t id = event->element->id;
    // Ids outside every handled range return here without refilling the panel.
    if (id >= RECRUIT_SLIDER && id < RECRUIT_SLIDER + static_cast<int32_t>(kRecruitKinds)) {
        MoveSlider(event, static_cast<size_t>(id - RECRUIT_SLIDER));
    } else if (id >= RECRUIT_HIRE && id < RECRUIT_HIRE + static_cast<int32_t>(kRecruitKinds)) {
        Step(event, static_cast<size_t>(id - RECRUIT_HIRE), 1);
    } else if (id >= RECRUIT_SEND_BACK && id < RECRUIT_SEND_BACK + static_cast<int32_t>(kRecruitKinds)) {
        Step(event, static_cast<size_t>(id - RECRUIT_SEND_BACK), -1);
    } else if (id == RECRUIT_TOGGLE) {
        Toggle(event);
    } else if (id == RECRUIT_NEXT || id == RECRUIT_PREVIOUS) {
        Browse(event, id == RECRUIT_NEXT ? 1 : -1);
    } else {
        return;
    }
    Recruit_FillPanel(event->window);
}

void ShowTooltip(const UiEvent* event) {
    if (!event->element) return;
    for (const RecruitTooltip& tip : kRecruitTooltips) {
        if (tip.id == event->element->id)
            Ui_SetTooltip(Text_ToCp1252(tip.text).c_str(), 0, SpriteRef{}, kPortTooltipFont);
    }
}

// The hired candidates become officers on the quay; the others stay with the town in their order.
void HireOfficers(TownRecord& town) {
    const RecruitVisit& visit = Visit();
    std::vector<OfficerCandidate> kept;
    int32_t hiredBefore = 0;
    // Unmarked candidates, and those past the end of the flags, are kept in their original order.
    for (size_t i = 0; i < town.people.size(); ++i) {
        if (i >= visit.hired.size() || !visit.hired[i]) {
            kept.push_back(town.people[i]);
            continue;
        }
        const PersonRecord person = Candidate_ToPerson(town.people[i]);
        LandUnit* unit = Unit_CreatePerson(kUnitPirateOfficer, 0, 0, kOfficerWeapon, false, kSidePlayer, &person);
        if (!unit) continue;
        Obj_MoveToCarriedList(&unit->carried.header);
        Spoils_AddPerson(gDockPool, &unit->carried.header);
        // Each call receives the number of officers placed before this one: 0, then 1, then 2.
        Camp_AdjustMorale(hiredBefore++, false);
    }
    town.people = std::move(kept);
}

void Close() {
    RecruitVisit& visit = Visit();
    std::array<uint32_t*, kRecruitKinds> quay = {&gDockPool.troops, &gDockPool.sailors, &gDockPool.gunners};
    for (size_t k = 0; k < kRecruitKinds; ++k) {
        // Men sent back below the opening count add nothing; hired men go onto the quay counters,
        // not the ships.
        const int32_t hired = visit.fleet[k] - visit.fleetAtOpening[k];
        if (hired <= 0) continue;
        *quay[k] += static_cast<uint32_t>(hired);
        Camp_AdjustMorale(hired, false);
    }
    if (TownRecord* town = VisitTown()) {
        HireOfficers(*town);
        // The town keeps the pool as the panel left it, including any raised sailor floor.
        for (size_t k = 0; k < kRecruitKinds; ++k) town->menForHire[kRecruitHireWord[k]] = visit.pool[k];
    }
    visit.hired.clear();
    // The opening counts are moved up to the current ones, so a second Close adds no men twice.
    visit.fleetAtOpening = visit.fleet;
}
}  // namespace

int Recruit_PanelHandler(UiEvent* event) {
    switch (event->code) {
        case UIEV_OPENED: Open(event); break;
        case UIEV_ACTIVATED: Activate(event); break;
        case UIEV_ELEMENT_ENTER: ShowTooltip(event); break;
        // Close runs before the window is destroyed, so the visit's changes are applied while its
        // state is intact.
        case UIEV_CLOSE_REQUEST:
            Close();
            Ui_CloseWindow(event->window);
            break;
        default: break;
    }
    return 0;
}

void Recruit_FillPanel(UiWindow* window) {
    if (!window) return;
    const RecruitVisit& visit = Visit();
    for (size_t k = 0; k < kRecruitKinds; ++k) {
        const auto row = static_cast<int32_t>(k);
        Panel_SetText(window, RECRUIT_TOWN_MEN + row, std::to_string(visit.pool[k]));
        Panel_SetText(window, RECRUIT_FLEET_MEN + row, std::to_string(visit.fleet[k]));
    }
    const OfficerCandidate* candidate = ShownCandidate();
    // The name is cut at kPersonNameBytes because it may not end in a terminator. A single space
    // blanks the field when there is no candidate.
    const std::string name = candidate ? std::string(candidate->name, strnlen(candidate->name, kPersonNameBytes)) : " ";
    MessageBox_SetText(window, RECRUIT_CANDIDATE_NAME, name);
    for (size_t i = 0; i < kShownSkills.size(); ++i) {
        const auto id = RECRUIT_FIRST_SKILL + static_cast<int32_t>(i);
        Panel_SetText(window, id, candidate ? std::to_string(candidate->skills[kShownSkills[i]]) : " ");
    }
    const std::string position =
        candidate ? std::to_string(visit.candidate + 1) + "-" + std::to_string(CandidateCount()) : " ";
    Panel_SetText(window, RECRUIT_POSITION, position);
}

void Recruit_SetUpSliders(UiEvent* event) {
    RecruitVisit& visit = Visit();
    for (size_t k = 0; k < kRecruitKinds; ++k) {
        UiElement* slider = Element(event->window, RECRUIT_SLIDER + static_cast<int32_t>(k));
        visit.sliders[k] = slider;
        visit.sliderValue[k] = 0;
        // The slider range is the pool plus one, which gives one position for each count from 0 up
        // to the pool.
        visit.sliderPositions[k] = visit.pool[k] + 1;
        if (!slider) continue;
        while (slider->firstChild) Ui_DestroyElement(slider->firstChild);
        Ui_MakeSlider(slider);
        if (slider->firstChild)
            Ui_SetSprite(slider->firstChild, {gPortBank, kRecruitSliderEntry, static_cast<uint16_t>(k)});
        if (visit.pool[k] != 0) {
            Ui_SetSlider(slider, visit.sliderPositions[k], 0, 0, visit.sliderPositions[k]);
        } else {
            Ui_SetSlider(slider, 0, 0, 0, 0);
        }
    }
}

void Recruit_ForgetSliders() { gRecruitVisit.sliders.fill(nullptr); }

// Ranges stay as set when the panel opened; only the shown value follows the hired count.
void Recruit_RefreshSliders(UiEvent*, int32_t) {
    RecruitVisit& visit = Visit();
    for (size_t k = 0; k < kRecruitKinds; ++k) {
        UiElement* slider = visit.sliders[k];
        const int32_t hired = visit.fleet[k] - visit.fleetAtOpening[k];
        // A kind with no one hired and nothing left to offer gets an empty slider.
        if (hired == 0 && visit.pool[k] == 0) {
            if (slider) Ui_SetSlider(slider, 0, 0, 0, 0);
            continue;
        }
        visit.sliderValue[k] = hired;
        if (slider) Ui_SetSlider(slider, visit.sliderPositions[k], hired, 0, visit.sliderPositions[k]);
    }
}
