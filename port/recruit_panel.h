#pragma once
// The recruitment panel of the port screen: men of three kinds move between the town's pool and
// the fleet, and the town's officer candidates are picked for hire. The world changes only when
// the panel closes: the men hired and the officers go to the quay.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "economy/recruit_pool.h"

struct UiElement;
struct UiEvent;
struct UiWindow;

// The port bank's entries: the sliders' tracks (frame = kind) and the picture shown without
// candidates.
constexpr uint16_t kRecruitSliderEntry = 91;
constexpr uint16_t kRecruitDefaultPortraitEntry = 92;

// One visit of the panel, from its opening to its closing.
struct RecruitVisit {
    std::array<uint16_t, kRecruitKinds> pool{};           // men of each kind the town still offers
    std::array<int32_t, kRecruitKinds> fleetAtOpening{};  // the fleet's and the quay's men at opening
    std::array<int32_t, kRecruitKinds> fleet{};           // the same, as changed in the panel
    std::array<int32_t, kRecruitKinds> sliderValue{};     // men hired as the slider last showed them
    std::array<UiElement*, kRecruitKinds> sliders{};
    std::array<int32_t, kRecruitKinds> sliderPositions{};
    int32_t town = 0;
    int32_t candidate = 0;
    std::vector<int32_t> hired;  // 1: the candidate of that index is hired at closing
};
extern RecruitVisit gRecruitVisit;

int Recruit_PanelHandler(UiEvent* event);
// Every number and text of the panel from the visit and the town's candidates.
void Recruit_FillPanel(UiWindow* window);
void Recruit_SetUpSliders(UiEvent* event);
void Recruit_RefreshSliders(UiEvent* event, int32_t unused);
// The port destroys its windows: the visit forgets the panel's sliders.
void Recruit_ForgetSliders();
// Takes n men of the kind (RecruitKind) off the fleet, one from each ship that has one, from the
// flagship in fleet order, round after round; stops early when a round finds none.
void Recruit_TakeMenFromFleet(int32_t n, int32_t kind);

// The men of each kind in the fleet's ships and on the quay.
std::array<int32_t, kRecruitKinds> Recruit_CountMen();
// The advisor's hint for what the fleet lacks and the town offers; null when none.
const char* Recruit_HintClip(const std::array<uint16_t, kRecruitKinds>& pool);
// The sailors offered, raised to the smallest ship's crew when no ship can sail even with the
// quay's sailors aboard.
uint16_t Recruit_LeastSailorsOffered(uint16_t sailors);
