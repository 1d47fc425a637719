#include "landbattle/land_setup.h"

#include "engine/core/flags.h"
#include "landbattle/land_ground.h"
#include "landbattle/land_recount.h"
#include "landbattle/scene_fire.h"
#include "landbattle/unit_move.h"
#include "runtime/campaign.h"
#include "runtime/town_scene_state.h"
#include "ships/land_orders.h"
#include "ships/land_terms.h"

uint8_t gSceneReady = 0;
int32_t gChestMoneyDeposited = 0;
int32_t gChestJewelsDeposited = 0;

namespace {
constexpr uint8_t kWallGroundClass = 87;
constexpr uint8_t kTowerGroundClass = 133;
constexpr int32_t kSetUpLootDelay = 4;
constexpr int32_t kSetUpUnitCapacity = 500;
constexpr int32_t kSetUpClipDelay = 10;

// A unit placed inside a wall or a tower could never move: it is removed.
void RemoveUnitsInWalls() {
    WorldObject* object = gObjectTypes[OBJ_LAND_UNIT].first;
    while (object) {
        WorldObject* next = object->nextOfType;
        if (!(object->flags & (OF_DESTROYED | OF_CARRIED))) {
            const uint8_t ground = Land_GroundClassAt(object->x, object->y);
            if (ground == kWallGroundClass || ground == kTowerGroundClass) Obj_Destroy(object);
        }
        object = next;
    }
}

// The surrender, the offer and its answer, the morale's terms and the money taken start afresh.
void ResetBattleState() {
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
    state.carried844 = {};
    state.moneyCarried = state.jewelsCarried = 0;
    Flags_Clear(FLAG_FOLLOW_FOCUS);
}

void CountBothSides() {
    LandBattleState& state = gLandBattle;
    state.townCourage = {};
    state.capturedCounts = {};
    state.landingLiveCounts = {};
    state.landingCourage = {};
    Land_RecountLandingParty();
    Land_RecountTownFighters();
    Land_RecountByKind();
    state.startCounts = state.liveCounts;
    state.landingStartCounts = state.landingLiveCounts;
}

void ClearTermsAndDefaults() {
    LandBattleState& state = gLandBattle;
    gOfferGoods.fill(kNoOfferGood);
    state.evaluateNow = 0;
    state.menWithPrisoner = state.menWithoutPrisoner = 0;
    gRansomPerCivilian = gRansomTotal = 0;
    gRansomHeads = gCapturedFighters = 0;
    gChestMoneyDeposited = gChestJewelsDeposited = gLandMoneyTaken = 0;
    gMenAshoreCountdown = 0;
    state.lootDelay = kSetUpLootDelay;
    state.unitCapacity = kSetUpUnitCapacity;
    state.advisorClipDelay = kSetUpClipDelay;
    gTownOfferMoney = 0;
}
}  // namespace

int32_t Land_Setup() {
    Land_LoadRouteNetwork();
    Land_LockGroundMap();
    RemoveUnitsInWalls();
    ResetBattleState();
    Scene_StartFirePlayers();
    CountBothSides();
    ClearTermsAndDefaults();
    gSceneReady = 1;
    return 1;
}

void Land_TearDown() {
    Scene_ClearFirePlayers();
    Land_UnlockGroundMap();
    Land_FreeRouteNetwork();
    gTownSurrendered = 0;
    gSceneReady = 0;
}
