/*
 * Prepares the loaded town scene for a land battle and undoes it afterwards. Land_Setup loads the
 * route network and locks the ground map, removes units standing on wall or tower ground, resets
 * the battle state, starts the fire players, and counts both sides, keeping those counts as the
 * start counts. Land_TearDown clears the fire players, then unlocks the ground map and frees the
 * route network, the reverse of that order, and clears the ready flag. Land_ResetWorldState
 * replaces the whole state block with a default one.
 */
#include "landbattle/land_setup.h"

#include "engine/core/flags.h"
#include "landbattle/land_ground.h"
#include "landbattle/land_recount.h"
#include "landbattle/scene_fire.h"
#include "landbattle/unit_move.h"
#include "landbattle/unit_tick.h"
#include "runtime/campaign.h"
#include "runtime/screen_state.h"
#include "runtime/town_scene_state.h"
#include "runtime/towns.h"
#include "ships/land_orders.h"
#include "ships/land_terms.h"

// Set to 1 only as the last step of Land_Setup, after both sides are counted.
uint8_t gSceneReady = 0;
// Land_ResetBattleState zeroes both deposit totals, so each set-up starts them from nothing.
int32_t gChestMoneyDeposited = 0;
int32_t gChestJewelsDeposited = 0;

namespace {
// Ground classes from Land_GroundClassAt on which RemoveUnitsInWalls destroys a unit.
constexpr uint8_t kWallGroundClass = 87;
constexpr uint8_t kTowerGroundClass = 133;
// Defaults that Land_ResetBattleState writes into lootDelay, unitCapacity and advisorClipDelay.
constexpr int32_t kSetUpLootDelay = 4;
constexpr int32_t kSetUpUnitCapacity = 500;
constexpr int32_t kSetUpClipDelay = 10;

// A unit placed inside a wall or a tower could never move: it is removed.
void RemoveUnitsInWalls() {
    WorldObject* object = gObjectTypes[OBJ_LAND_UNIT].first;
    while (object) {
        // The next object is read before Obj_Destroy runs on the current one, so the walk never
        // reads a destroyed object's link.
        WorldObject* next = object->nextOfType;
        if (!(object->flags & (OF_DESTROYED | OF_CARRIED))) {
            const uint8_t ground = Land_GroundClassAt(object->x, object->y);
            if (ground == kWallGroundClass || ground == kTowerGroundClass) Obj_Destroy(object);
        }
        object = next;
    }
}

// Zeroes the courage, captured and landing tallies, then runs the three recounts. The start counts
// are copied only after every recount has finished.
void CountBothSides() {
    LandBattleState& state = gLandBattle;
    state.townCourage = {};
    state.capturedCounts = {};
    state.landingLiveCounts = {};
    state.landingCourage = {};
    Land_RecountLandingParty();
    Land_RecountTownFighters();
    Land_RecountByKind();
    // These snapshots hold the numbers present at set-up, so later percentages are measured
    // against them.
    state.startCounts = state.liveCounts;
    state.landingStartCounts = state.landingLiveCounts;
}
}  // namespace

// An out-of-range gLoadedTown, such as a negative one, gives null rather than an index into
// gTowns.
TownRecord* Land_LoadedTown() {
    const int32_t town = gLoadedTown;
    return town >= 0 && town < kTownCount ? &gTowns[static_cast<size_t>(town)] : nullptr;
}

void Land_ResetBattleState() {
    LandBattleState& state = gLandBattle;
    state.carried0 = {};
    state.reembark = 0;
    state.namedPersons = state.lastNamedPerson = nullptr;
    state.namedPersonCount = 0;
    state.townSurrendered = 0;
    state.carried181 = 0;
    state.townLossPercent = 0;
    state.carried184 = {};
    state.offerDue = 0;
    state.carried187 = {};
    state.offerAnswer = kOfferUnanswered;
    state.carried191 = 0;
    state.partyLossPercent = 0;
    state.carried194 = {};
    state.townMorale = 0;
    state.carried198 = {};
    state.frozen = 0;
    state.chestShip = {};
    state.standingAtSetup = gCampaign.standing;
    state.carried830 = {};
    state.moneyTaken = state.jewelsTaken = 0;
    state.carriedMoney = state.carriedJewels = 0;
    state.evaluateNow = 0;
    state.lootDelay = kSetUpLootDelay;
    state.unitCapacity = kSetUpUnitCapacity;
    state.advisorClipDelay = kSetUpClipDelay;
    Flags_Clear(FLAG_FOLLOW_FOCUS);
    gOfferGoods.fill(kNoOfferGood);
    gTownOfferMoney = 0;
    gRansomPerCivilian = gRansomTotal = 0;
    gRansomHeads = gCapturedFighters = 0;
    gSurrenderLootMoved = 0;
    gChestMoneyDeposited = gChestJewelsDeposited = 0;
    gMenAshoreCountdown = 0;
}

// The ground map must be locked before RemoveUnitsInWalls reads ground classes. The state must be
// reset before CountBothSides fills it. The result is always 1.
int32_t Land_Setup() {
    Land_LoadRouteNetwork();
    Land_LockGroundMap();
    RemoveUnitsInWalls();
    Land_ResetBattleState();
    gLandFightActive = 0;
    gLandDeathCounts = {};
    Scene_StartFirePlayers();
    CountBothSides();
    // The count marks the men leading prisoners; the battle starts with none counted.
    gLandBattle.menWithPrisoner = gLandBattle.menWithoutPrisoner = 0;
    gSceneReady = 1;
    return 1;
}

void Land_ResetWorldState() {
    Scene_ClearFirePlayers();
    // Value-initialising drops every reference the block holds, including namedPersons and
    // chestShip.
    gLandBattle = LandBattleState{};
}

void Land_TearDown() {
    Scene_ClearFirePlayers();
    Land_UnlockGroundMap();
    Land_FreeRouteNetwork();
    gTownSurrendered = 0;
    gLandFightActive = 0;
    gSceneReady = 0;
}
