/*
 * Runs the two windows that follow a sea battle. The salvage window counts, on each opening, what
 * the fleet picked up plus what the lifeboats still afloat carry, and stores the totals in the
 * shared globals. It then either builds the window or skips straight to the plunder window. Its OK
 * press moves the loot and the pressed men into a spoils pool, shares the pool out across the
 * fleet and then opens the plunder window. The plunder window lists the struck enemy ships near
 * the fleet with their summed holds and asks yes or no; with no such ship it leaves for the sea
 * map instead.
 */
#include "battle/post_sea_battle.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "battle/battle_dialogs.h"
#include "battle/battle_handler.h"
#include "battle/battle_leave.h"
#include "battle/battle_windows.h"
#include "battle/salvage_window.h"
#include "engine/core/locks.h"
#include "engine/core/saturate.h"
#include "engine/gfx/math.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "runtime/campaign.h"
#include "runtime/goods.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "ships/fleet_totals.h"
#include "ships/lifeboats.h"
#include "ships/ship_battle_modes.h"
#include "ships/ship_object.h"
#include "ships/spoils_pool.h"

// CountSalvage fills these on each opening of the salvage window, clamping its 64-bit sums to the
// 32-bit range with Sat_I32 before storing them.
int32_t gSalvagePesos = 0;
float gSalvageJewels = 0;
int32_t gCaptiveSailors = 0;
int32_t gCaptiveTroops = 0;
int32_t gCaptiveGunners = 0;
// Defined here, but the leaving salvage flow sets it and hands it on to gNextScreenInit once that
// window is done.
ScreenRoutine gPendingScreenInit = nullptr;

namespace {
// Element ids of the plunder window. Only the releases of PLUNDER_YES and PLUNDER_NO are acted on;
// every other id only takes text.
enum PlunderElement : int32_t {
    PLUNDER_TITLE = 1,
    PLUNDER_CARGO_LABEL = 2,
    PLUNDER_CARGO = 3,
    PLUNDER_MUNITIONS_LABEL = 4,
    PLUNDER_MUNITIONS = 5,
    PLUNDER_ARMS_LABEL = 6,
    PLUNDER_ARMS = 7,
    PLUNDER_CREW_LABEL = 8,
    PLUNDER_CREW = 9,
    PLUNDER_QUESTION = 10,
    PLUNDER_YES = 11,
    PLUNDER_NO = 12,
};

// The live flagship as a ship, or null when there is none or the live object is some other type.
ShipObject* Flagship() {
    WorldObject* object = Camp_LiveFlagship();
    return object && object->type == OBJ_SHIP ? Ship_From(object) : nullptr;
}

// A contact counts when it exists, is neither destroyed nor already in its sinking update, is on
// another side, carries OF_STRUCK, and lies within kSalvageReach by the approximate distance.
bool StruckEnemyNear(const ShipObject* ship, const ShipObject* other) {
    if (!other || (other->header.flags & OF_DESTROYED) || other->header.update == Combat_SinkingMode) return false;
    if (other->header.side == ship->header.side || !(other->header.flags & OF_STRUCK)) return false;
    return Math_ApproxDistance(ship->header.x, ship->header.y, other->header.x, other->header.y) < kSalvageReach;
}

// Each beaten ship near any ship of the fleet, once; the list stops growing at its bound.
std::vector<ShipObject*> CollectStruck(ShipObject* flagship) {
    // The find keeps a ship seen by two fleet ships from being added twice. Contacts are read up
    // to contactCount but never past the vector's size. Once the bound is reached, the early
    // return ends the current ship's scan, and each later ship's lambda returns on its first
    // contact.
    std::vector<ShipObject*> struck;
    Salvage_ForEachFleetShip(flagship, [&struck](ShipObject* ship) {
        for (size_t i = 0; i < ship->contactCount && i < ship->contacts.size(); ++i) {
            ShipObject* other = ship->contacts[i];
            if (struck.size() >= kStruckListMax) return;
            if (!StruckEnemyNear(ship, other) || std::ranges::find(struck, other) != struck.end()) continue;
            struck.push_back(other);
        }
    });
    return struck;
}

// Cargo, munitions and arms are in tons, held as doubles; crew is a head count held in 64 bits.
struct StruckTotals {
    double cargo = 0;
    double munitions = 0;
    double arms = 0;
    int64_t crew = 0;
};

// Munitions and arms are held as load units and divided by kLoadPerTon. The arms weight is each
// weapon count times its tuned weight, summed in 64 bits before the division.
StruckTotals SumStruck(const std::vector<ShipObject*>& struck) {
    StruckTotals totals;
    for (const ShipObject* ship : struck) {
        for (float tons : ship->cargo) totals.cargo += tons;
        totals.munitions += static_cast<double>(ship->munitions) / kLoadPerTon;
        const int64_t weight = int64_t{ship->guns} * gTuning.gunWeight + int64_t{ship->muskets} * gTuning.musketWeight +
                               int64_t{ship->pistols} * gTuning.pistolWeight +
                               int64_t{ship->grenades} * gTuning.grenadeWeight;
        totals.arms += static_cast<double>(weight) / kLoadPerTon;
        totals.crew += int64_t{ship->sailors} + ship->troops + ship->gunners;
    }
    return totals;
}

void SetTons(UiWindow* window, int32_t id, double tons) { Salvage_SetText(window, id, Salvage_FormatTons(tons)); }

// With no struck ship left, the question is skipped: the window closes and the battle leaves for
// the sea map. One ship gets the singular title and more get the formatted count. The totals come
// from the same list, so ships past kStruckListMax are missing from both the title and the sums.
void OpenPlunderQuestion(UiWindow* window) {
    const std::vector<ShipObject*> struck = CollectStruck(Flagship());
    if (struck.empty()) {
        Ui_CloseWindow(window);
        Battle_LeaveToMap(SCREEN_SEA_MAP);
        return;
    }
    char title[64];
    std::snprintf(title, sizeof title, "%d navires se sont rendus.", static_cast<int32_t>(struck.size()));
    Salvage_SetText(window, PLUNDER_TITLE, struck.size() == 1 ? "1 navire s'est rendu." : title);
    const StruckTotals totals = SumStruck(struck);
    Salvage_SetText(window, PLUNDER_CARGO_LABEL, "Cargaison");
    SetTons(window, PLUNDER_CARGO, totals.cargo);
    Salvage_SetText(window, PLUNDER_MUNITIONS_LABEL, "Munitions");
    SetTons(window, PLUNDER_MUNITIONS, totals.munitions);
    Salvage_SetText(window, PLUNDER_ARMS_LABEL, "Armes");
    SetTons(window, PLUNDER_ARMS, totals.arms);
    Salvage_SetText(window, PLUNDER_CREW_LABEL, "Equipage");
    Salvage_SetText(window, PLUNDER_CREW, std::to_string(totals.crew));
    Salvage_SetText(window, PLUNDER_QUESTION, "Tous les vaisseaux sont neutralisés. Souhaitez-vous les piller?");
    Salvage_SetText(window, PLUNDER_YES, "Oui");
    Salvage_SetText(window, PLUNDER_NO, "Non");
    Battle_PauseForDialog();
}

// Does nothing when the screen has no window in that slot.
void OpenPlunderWindow() {
    if (UiWindow* window = gBattleWindows[BW_POST_SEA_BATTLE_2]) Ui_OpenWindow(window, PLACE_SCREEN_CENTRE);
}

void LeaveWindow(UiWindow* window) {
    Ui_CloseWindow(window);
    Battle_ResumeFromDialog();
}

// The fleet's pick-ups, plus what the lifeboats still afloat carry; the player's own men in the
// boats are no captives.
void CountSalvage(ShipObject* flagship) {
    // The lifeboat totals include the player's own men afloat, so these are subtracted to leave
    // only enemy captives. For example, 3 captive sailors aboard plus 12 in the boats, 5 of them
    // the player's, gives 10.
    const LifeboatCrew own = Ship_SumPlayerLifeboatCrew();
    gSalvagePesos = Sat_I32(int64_t{Fleet_SumLootPesos(flagship)} + Ship_SumLifeboatPesos());
    gSalvageJewels = Fleet_SumLootJewels(flagship) + Ship_SumLifeboatJewels();
    gCaptiveSailors = Sat_I32(int64_t{Fleet_SumCaptiveSailors(flagship)} + Ship_SumLifeboatSailors() - own.sailors);
    gCaptiveTroops = Sat_I32(int64_t{Fleet_SumCaptiveTroops(flagship)} + Ship_SumLifeboatTroops() - own.troops);
    gCaptiveGunners = Sat_I32(int64_t{Fleet_SumCaptiveGunners(flagship)} + Ship_SumLifeboatGunners() - own.gunners);
}

bool NoCaptives() { return gCaptiveSailors == 0 && gCaptiveTroops == 0 && gCaptiveGunners == 0; }

// Struck enemies still near the flagship skip the salvage step: the window closes and the plunder
// question opens. Otherwise the salvage is counted. Jewels are truncated for the emptiness test,
// so 0.6 of a jewel counts as nothing, and an empty salvage also goes straight to the plunder
// question.
void OpenSalvage(UiWindow* window) {
    ShipObject* flagship = Flagship();
    if (Fleet_CountStruckEnemiesNear(flagship, kSalvageReach) > 0) {
        Ui_CloseWindow(window);
        OpenPlunderWindow();
        return;
    }
    CountSalvage(flagship);
    if (gSalvagePesos == 0 && static_cast<int32_t>(gSalvageJewels) == 0 && NoCaptives()) {
        Ui_CloseWindow(window);
        OpenPlunderWindow();
        return;
    }
    Salvage_BuildWindow(window, flagship, Ship_SumPlayerLifeboatMen());
}

// Every lifeboat's money goes into the pool and the boat is gone.
void EmptyLifeboats(SpoilsPool& pool) {
    // Every live boat is gathered before any is destroyed, so Obj_Destroy never runs while the
    // nextOfType chain is being walked. Negative pesos add nothing.
    std::vector<WorldObject*> boats;
    for (WorldObject* o = gObjectTypes[OBJ_LIFEBOAT].first; o; o = o->nextOfType) {
        if (!(o->flags & OF_DESTROYED)) boats.push_back(o);
    }
    for (WorldObject* o : boats) {
        pool.pesos += static_cast<uint32_t>(std::max(Lifeboat_From(o)->pesos, 0));
        pool.goods[kGoodJewels] += Lifeboat_From(o)->jewels;
        Obj_Destroy(o);
    }
}

// Enemy men are counted from the lifeboats and the fleet's captives before the boats are emptied
// and the captive counts zeroed; that order keeps the capture infamy right. The player's own men
// in the boats go back into the pool as crew. Pressing adds its infamy and morale only when
// someone was pressed. Last, the pool is shared out, the window closes, the battle resumes and the
// plunder question follows.
void SettleSalvage(const UiEvent* event) {
    Battle_Click(event);
    ShipObject* flagship = Flagship();
    SpoilsPool pool;
    Spoils_Reset(pool, 0);
    const int32_t playerMenAfloat = Ship_SumPlayerLifeboatMen();
    const int32_t enemyMen = Ship_SumLifeboatMen() - playerMenAfloat + Fleet_SumCaptives(flagship);
    Salvage_AddInfamy(Salvage_CaptureRate(), enemyMen);
    const int32_t pressed = Salvage_AddPressed(event->window, pool);
    const LifeboatCrew own = Ship_SumPlayerLifeboatCrew();
    pool.sailors += static_cast<uint32_t>(std::max(own.sailors, 0));
    pool.troops += static_cast<uint32_t>(std::max(own.troops, 0));
    pool.gunners += static_cast<uint32_t>(std::max(own.gunners, 0));
    Salvage_ForEachFleetShip(flagship, [&pool](ShipObject* ship) {
        ship->captiveSailors = ship->captiveTroops = ship->captiveGunners = 0;
        pool.pesos += static_cast<uint32_t>(std::max(ship->lootPesos, 0));
        pool.goods[kGoodJewels] += ship->lootJewels;
        ship->lootPesos = 0;
        ship->lootJewels = 0;
    });
    EmptyLifeboats(pool);
    if (pressed > 0) {
        Salvage_AddInfamy(Salvage_PressingRate(), pressed);
        Camp_AdjustMorale(pressed, true);
    }
    Salvage_ShareOut(pool, flagship);
    LeaveWindow(event->window);
    OpenPlunderWindow();
}

// A yes starts the victory screen before the click plays and the window closes. Either answer
// closes the window and resumes the battle.
void AnswerPlunder(const UiEvent* event, bool plunder) {
    if (plunder) Battle_GoToVictoryScreen();
    Battle_Click(event);
    LeaveWindow(event->window);
}

// The released element's id, or 0 for any other event; 0 matches no PLUNDER id.
int32_t ReleasedId(const UiEvent* event) {
    return event->code == UIEV_RELEASED && event->element ? event->element->id : 0;
}
}  // namespace

void Battle_OpenPostSeaBattle() {
    LockGuard ui(gUiLock);
    if (UiWindow* window = gBattleWindows[BW_POST_SEA_BATTLE]) Ui_OpenWindow(window, PLACE_SCREEN_CENTRE);
}

// Anything other than the opening or the OK release goes to the shared salvage input handling, and
// its result is returned.
int Battle_PostSeaBattleHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        OpenSalvage(event->window);
        return 1;
    }
    if (ReleasedId(event) == kSalvageOk) {
        SettleSalvage(event);
        return 1;
    }
    return Salvage_HandleInput(event);
}

// Returns 0 for the events it does not use.
int Battle_PostSeaBattle2Handler(UiEvent* event) {
    switch (event->code) {
        case UIEV_OPENED: OpenPlunderQuestion(event->window); return 1;
        case UIEV_ELEMENT_ENTER: Salvage_PointerCursor(); return 1;
        default: break;
    }
    const int32_t id = ReleasedId(event);
    if (id != PLUNDER_YES && id != PLUNDER_NO) return 0;
    AnswerPlunder(event, id == PLUNDER_YES);
    return 1;
}
