// "Torture": the governor is pressed at one of five levels to tell where the town's treasure lies.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "battle/salvage_window.h"
#include "battle/victory_state.h"
#include "battle/victory_town.h"
#include "economy/year_records.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "runtime/campaign.h"
#include "runtime/hundredth.h"
#include "runtime/towns.h"
#include "ships/message_box.h"
#include "ships/ship_object.h"
#include "ships/ship_stores.h"

namespace {
// Level buttons 101..105 stand for levels 1..5, and each level's label and answer sit in the
// matching slot of their own id range.
enum TortureElement : int32_t {
    TORTURE_FIRST_LEVEL = 101,
    TORTURE_LAST_LEVEL = 105,
    TORTURE_QUESTION = 106,
    TORTURE_FIRST_LABEL = 108,
    TORTURE_ANSWER_BEFORE_FIRST = 112,  // the answer at level L shows in 112 + L
    TORTURE_TREASURE = 118,
};
// For kind 7 the answer is the level itself (1..5), so it never reaches kAnswerDies: levels 1 and
// 2 give a speaking answer, and 3 to 5 a refusal.
constexpr uint8_t kKindNeverDies = 7;
constexpr int32_t kTreasureSpread = 666;
constexpr uint8_t kAnswerRefuses = 3;
constexpr uint8_t kAnswerDies = 6;
constexpr int8_t kLowestDisposition = -10;
constexpr char kNoGovernorName[] = "No name";

// Indices 0..2 speak, 3..5 refuse and 6..8 die; an answer is a temper's firstAnswer plus 3 times
// the outcome.
constexpr std::array<const char*, 9> kAnswers = {
    "Le gouverneur parle immédiatement.",
    "Le gouverneur résiste un moment puis parle.",
    "Le gouverneur résiste courageusement, puis finit par parler.",
    "Le gouverneur refuse de parler.",
    "Le gouverneur refuse toujours de parler.",
    "Malgré votre vile cruauté, le gouverneur refuse toujours de parler.",
    "Le gouverneur tombe mort de peur.",
    "Le gouverneur meurt pendant l'interrogatoire.",
    "Le gouverneur ne peut supporter votre cruauté et succombe.",
};
constexpr std::array<const char*, kTortureLevels> kLevelLabels = {"Miséricordieux", "Sévère", "Cruel", "Barbare",
                                                                  "Abominable"};
// Both tables are indexed by level minus one and apply on every press, whatever the governor
// answers.
constexpr std::array<int8_t, kTortureLevels> kDispositionLoss = {1, 5, 6, 7, 10};
constexpr std::array<uint32_t, kTortureLevels> kInfamyGain = {3, 8, 15, 25, 40};

// By governor kind 0..8: the first answer of his temper (speaks; +3 refuses, +6 dies), the
// multiple of the level in the first draw's divisor, and his resistance t = base - step x level.
struct Temper {
    uint8_t firstAnswer;
    int32_t drawLevels;
    int32_t resistBase;
    int32_t resistStep;
};
constexpr std::array<Temper, 9> kTempers = {{
    {0, 1, 4, 1},
    {0, 1, 5, 1},
    {2, 1, 6, 1},
    {1, 2, 6, 1},
    {1, 2, 12, 2},
    {0, 2, 12, 2},
    {2, 3, 12, 2},
    {0, 0, 0, -1},  // never drawn first; t = level
    {2, 3, 12, 2},
}};

enum class Outcome : uint8_t { Speaks, Refuses, Dies };

// For example, kind 4 at level 3 speaks at once with chance 1/(2×3+1) = 1/7; otherwise resistance
// is 12−2×3 = 6 and he dies with chance 1/7. Kind 0 at level 4 has resistance 0, so the modulo by
// 1 always yields death. Level 5 is caught before resistance could go negative.
Outcome DrawOutcome(const Temper& temper, uint8_t kind, int32_t level) {
    if (kind != kKindNeverDies && Rand_Next() % (temper.drawLevels * level + 1) == 0) return Outcome::Speaks;
    if (level == kTortureLevels) return Rand_Next() % 2 == 0 ? Outcome::Speaks : Outcome::Dies;
    const int32_t resistance = temper.resistBase - temper.resistStep * level;
    return Rand_Next() % (resistance + 1) == 0 ? Outcome::Dies : Outcome::Refuses;
}

void SetAnswer(UiWindow* panel, int32_t level, uint8_t answer) {
    Salvage_SetText(panel, TORTURE_ANSWER_BEFORE_FIRST + level, kAnswers[answer]);
}

// The share m (percent) of a store, truncated, never below 0: m x amount x 0.01 in single precision.
int32_t TreasureShare(int32_t percent, float amount) {
    // The `!(share > 0.0)` test also turns negatives and NaN into 0. The cap at half of INT32_MAX
    // leaves room for the random spread added later. For example, 50 percent of 1000 gives 500.
    const double share = percent * static_cast<double>(amount) * kHundredth;
    if (!(share > 0.0)) return 0;
    return static_cast<int32_t>(std::min(share, static_cast<double>(std::numeric_limits<int32_t>::max() / 2)));
}

// A town at alert level 0, or above 2, yields no share, so its pesos come from the random spread
// alone.
int32_t AlertShare(uint8_t alertLevel) {
    switch (alertLevel) {
        case 0: return 0;
        case 1: return 50;
        case 2: return 75;
        default: return 0;
    }
}

ShipObject* Flagship() {
    WorldObject* object = Camp_LiveFlagship();
    return object && object->type == OBJ_SHIP ? Ship_From(object) : nullptr;
}

// He spoke: the town's treasure by its alert level, pesos to the player and jewels to the flagship.
void PayTreasure(UiWindow* panel, int32_t level, uint8_t answer) {
    const TownRecord& town = gTowns[static_cast<size_t>(Pillage_TownIndex())];
    const int32_t percent = AlertShare(town.alertLevel);
    int32_t pesos = TreasureShare(percent, town.wealth);
    const int32_t jewels = TreasureShare(percent, town.stock[LOOT_JEWELS]);
    pesos += Rand_Next() % kTreasureSpread;
    // Interrogation has already set treasureFound. Clearing it here, with a refusal shown, lets
    // the governor be pressed again when the town yielded nothing.
    if (pesos == 0 && jewels == 0) {
        gVictory.treasureFound = 0;
        SetAnswer(panel, level, kAnswerRefuses);
        return;
    }
    SetAnswer(panel, level, answer);
    Salvage_SetText(panel, TORTURE_TREASURE,
                    "Trésor détroussé, " + std::to_string(jewels) + " Bijoux et " + std::to_string(pesos) + " Pesos");
    if (pesos > 0) Camp_AddGold(static_cast<float>(pesos));
    // Jewels go only to a live flagship; without one they are not added anywhere.
    if (jewels >= 1) {
        if (ShipObject* flagship = Flagship()) Ship_AddCargo(flagship, LOOT_JEWELS, static_cast<float>(jewels));
    }
}

void PressGovernor(UiWindow* panel, int32_t level) {
    GovernorYearRecord* governor = Pillage_TownGovernor();
    // No press is taken once the treasure is found or the governor is gone.
    if (!governor || gVictory.governorGone || gVictory.treasureFound) return;
    const uint8_t answer = Pillage_InterrogateGovernor(level);
    const auto at = static_cast<size_t>(level - 1);
    // Disposition drops by the level's loss but never below −10.
    governor->disposition =
        static_cast<int8_t>(std::max<int32_t>(governor->disposition - kDispositionLoss[at], kLowestDisposition));
    gCampaign.infamy += kInfamyGain[at];
    if (answer >= kAnswerRefuses) {
        const std::string text = Text_ToCp1252(kAnswers[answer]);
        // The answer is converted to CP1252 and copied into the record's buffer for this level;
        // snprintf truncates it to the buffer's 200 bytes.
        std::snprintf(gVictory.reactions[at], sizeof gVictory.reactions[at], "%s", text.c_str());
        MessageBox_SetText(panel, TORTURE_ANSWER_BEFORE_FIRST + level, gVictory.reactions[at]);
        return;
    }
    PayTreasure(panel, level, answer);
}

void OpenTorture(UiWindow* panel) {
    const GovernorYearRecord* governor = Pillage_TownGovernor();
    // The comparison is bounded by the name field's size. A governor whose name is "No name"
    // counts as no governor.
    if (governor && std::strncmp(governor->name, kNoGovernorName, sizeof governor->name) != 0) {
        if (UiElement* question = Ui_FindWindowElement(panel, TORTURE_QUESTION)) question->flags |= EF_WRAP_TEXT;
        Salvage_SetText(panel, TORTURE_QUESTION,
                        "Vous demandez au gouverneur où le trésor de la ville est caché. Sur quel 'ton' souhaitez-vous "
                        "mener votre interrogatoire ?");
        for (size_t i = 0; i < kLevelLabels.size(); ++i)
            Salvage_SetText(panel, TORTURE_FIRST_LABEL + static_cast<int32_t>(i), kLevelLabels[i]);
    } else {
        Salvage_SetText(panel, TORTURE_QUESTION, "Il n'y a pas de gouverneur dans cette ville.");
        // Setting both flags makes every later press return at once.
        gVictory.treasureFound = 1;
        gVictory.governorGone = 1;
    }
    // Reactions are cleared on each opening, so earlier answers are not shown again.
    for (char* reaction : gVictory.reactions) reaction[0] = '\0';
}
}  // namespace

uint8_t Pillage_InterrogateGovernor(int32_t level) {
    const GovernorYearRecord* governor = Pillage_TownGovernor();
    // With no governor or a level outside 1..5, nothing is drawn and the refusal answer is
    // returned.
    if (!governor || level < 1 || level > kTortureLevels) return kAnswerRefuses;
    // The kind is clamped before it indexes kTempers.
    const uint8_t kind = std::min<uint8_t>(governor->kind, kGovernorKindMax);
    const Temper& temper = kTempers[kind];
    const Outcome outcome = DrawOutcome(temper, kind, level);
    // For example, kind 2 (firstAnswer 2) gives answer 2 when he speaks, 5 when he refuses and 8
    // when he dies.
    const auto answer =
        static_cast<uint8_t>(kind == kKindNeverDies ? level : temper.firstAnswer + 3 * static_cast<int>(outcome));
    if (answer < kAnswerRefuses) gVictory.treasureFound = 1;
    if (answer >= kAnswerDies) gVictory.governorGone = 1;
    return answer;
}

// The handler returns 1 for events it handled: the opening, which fills the panel, and a press on
// a level button, which becomes level id − 100.
int Pillage_TortureHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        OpenTorture(event->window);
        return 1;
    }
    if (event->code != UIEV_ACTIVATED || !event->element) return 0;
    const int32_t id = event->element->id;
    if (id < TORTURE_FIRST_LEVEL || id > TORTURE_LAST_LEVEL) return 0;
    PressGovernor(event->window, id - TORTURE_FIRST_LEVEL + 1);
    return 1;
}
