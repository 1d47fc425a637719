#pragma once
// The town scene's state and the land battle's state block. The block is saved whole: one field
// per member, the bytes nobody reads yet carried as they stand (object words as the save wrote
// them).
#include <array>
#include <cstddef>
#include <cstdint>

#include "runtime/object_ref.h"

// The world point at the ground map's top-left corner.
struct SceneOrigin {
    int32_t x = 0;
    int32_t y = 0;
};

struct TownSceneState {
    uint8_t alarmRaised = 0;  // an alarm post saw the landing party: for the rest of the scene
    int16_t bellDelay = 0;    // marker rounds until the church bell may ring again, 0..50
    uint8_t savedByte = 0;    // kept only by the save
    // Ships have fired into the town or a pirate has attacked there: the market stalls fall silent
    // and the mortars wake. Each layout read clears it (not saved).
    uint8_t bombarded = 0;
    // The scene's building losses have reached the town's stocks (once per loaded scene; not saved).
    bool lossesApplied = false;
};
extern TownSceneState gTownScene;
// The town the scene reads and writes (its damage file, losses and flag pole); the campaign's own
// place stays gCurrentTown.
// -1 while no town's scene is loaded, else 0..79.
extern int32_t gLoadedTown;
extern SceneOrigin gSceneOrigin;
constexpr int16_t kBellDelayMax = 50;

// The landing items, in the order of every landing array.
enum LandingItem : uint8_t {
    kLandMen,
    kLandMuskets,
    kLandGrenades,
    kLandPistols,
    kLandCannons,
    kLandPowderKegs,
    kLandOfficers,
};
constexpr size_t kLandingItemCount = 7;
constexpr size_t kLandingPlaceCount = 12;
constexpr size_t kTownKindCount = 13;    // UnitKind 0..12
constexpr size_t kLandingKindCount = 5;  // UnitKind 13..17
constexpr uint8_t kNoLandingPlace = 0xFF;
constexpr uint8_t kOfferUnanswered = 0xFF;
constexpr size_t kShipsNearCapacity = 32;

// One boat of the landing, at one of the town's landing places.
struct LandingBoatGroup {
    std::array<int16_t, kLandingItemCount> counts{};  // per landing item (cutlass men for item 0)
    std::array<uint8_t, 6> carried14{};
    int32_t x = 0;  // the landing point
    int32_t y = 0;
    int32_t z = 0;
    uint8_t shownItem = 0;  // the item its "Deploy2" row shows
    uint8_t landIt = 0;     // the landing place lies near a player ship
    int16_t men = 0;        // men aboard the boat (four per cannon)
};
static_assert(sizeof(LandingBoatGroup) == 36);

constexpr std::array<uint8_t, kLandingPlaceCount> NoLandingPlaces() {
    std::array<uint8_t, kLandingPlaceCount> places{};
    places.fill(kNoLandingPlace);
    return places;
}

struct LandUnit;

// The saved block is 1,048 bytes; in memory its object words are pointers.
constexpr size_t kLandBattleSize = 1048;
struct LandBattleState {
    std::array<uint8_t, 16> carried0{};
    std::array<int16_t, kLandingItemCount> landingTotals{};  // what may go ashore
    std::array<uint8_t, 4> carried30{};
    std::array<int16_t, kLandingItemCount> fleetCounts{};  // what stays aboard
    int32_t landingMunitions = 0;                          // 1/2048 ton: the kegs' budget
    std::array<int16_t, kLandingItemCount> shoreCounts{};  // what goes ashore; after the split, the pool
    std::array<uint8_t, 4> carried66{};
    std::array<int16_t, kLandingItemCount> landingGroupCounts{};  // live landing men per weapon group
    std::array<uint8_t, 4> carried84{};
    std::array<int16_t, kLandingItemCount> townFighterCounts{};  // live town fighters per weapon group
    std::array<uint8_t, 22> carried102{};
    std::array<int16_t, 2> menLeft{};  // the landing split's men not yet dealt
    std::array<uint8_t, 2> carried128{};
    std::array<uint8_t, kLandingPlaceCount> usablePlaces = NoLandingPlaces();  // place numbers, or none
    std::array<uint8_t, 2> carried142{};
    std::array<int32_t, 3> chestPosition{};  // the treasure chest's x, y and height
    uint8_t hasChest = 0;
    uint8_t landingAshore = 0;  // landing men are ashore while ships are near
    uint8_t reembark = 0;       // pirates reaching the treasure chest go aboard
    uint8_t carried159 = 0;
    LandUnit* lastNamedPerson = nullptr;  // the landing party's newest named person
    LandUnit* namedPersons = nullptr;     // the named-person list, newest first
    int16_t namedPersonCount = 0;
    uint8_t evaluateNow = 0;  // a land unit has died: the morale is evaluated every frame
    uint8_t carried171 = 0;
    int16_t menWithLoot = 0;
    int16_t menWithoutLoot = 0;
    int16_t menWithPrisoner = 0;
    int16_t menWithoutPrisoner = 0;
    uint8_t townSurrendered = 0;
    uint8_t carried181 = 0;
    int16_t townLossPercent = 0;  // the morale's term B
    std::array<uint8_t, 2> carried184{};
    uint8_t offerDue = 0;  // the town sends an envoy at the next evaluation it may
    std::array<uint8_t, 3> carried187{};
    uint8_t offerAnswer = kOfferUnanswered;  // 1 accepted, 0 refused
    uint8_t carried191 = 0;
    int16_t partyLossPercent = 0;  // the morale's term C
    std::array<uint8_t, 2> carried194{};
    int16_t townMorale = 0;  // the score, -100..100
    std::array<uint8_t, 2> carried198{};
    std::array<LandingBoatGroup, kLandingPlaceCount> boats{};
    std::array<uint8_t, 38> carried632{};
    std::array<int16_t, kTownKindCount> liveCounts{};             // live town people per kind
    std::array<int16_t, kTownKindCount> startCounts{};            // the same when the scene was set up
    std::array<int16_t, kTownKindCount> percentRemaining{};       // per town kind, computed on request
    std::array<int16_t, kTownKindCount> townCourage{};            // courage totals per town kind
    std::array<int16_t, kTownKindCount> capturedCounts{};         // town people brought to the chest
    std::array<int16_t, kLandingKindCount> landingStartCounts{};  // landing men per kind 13..17 at set-up
    std::array<int16_t, kLandingKindCount> landingLiveCounts{};
    std::array<int16_t, kLandingKindCount> landingCourage{};  // courage totals per landing kind
    std::array<uint8_t, 6> carried830{};
    int32_t lootDelay = 0;     // ticks between two takes of a looter; the set-up gives 4
    int32_t unitCapacity = 0;  // what every land unit made can carry; the battle's set-up gives 500
    int32_t moneyTaken = 0;    // pesos taken by the landing party, shared out at the battle's end
    int32_t jewelsTaken = 0;   // the jewels taken, in pesos
    int32_t carriedMoney = 0;  // what the landing men carry now, in pesos
    int32_t carriedJewels = 0;
    int32_t advisorClipDelay = 0;           // the morale's delay before its next advisor clip
    uint8_t lowestPlace = kNoLandingPlace;  // the smallest landing place near a player ship
    std::array<uint8_t, 3> carried865{};
    uint8_t blinkDelay = 0;
    uint8_t blinkPhase = 0;  // the land units' marks blink while it is set
    std::array<uint8_t, 4> carried870{};
    uint8_t frozen = 0;  // a town dialog is open: the land units stand still
    uint8_t carried875 = 0;
    int32_t standingAtSetup = 0;   // the campaign's standing when the scene was set up
    int32_t liveTownPeople = 0;    // kinds below 13
    int32_t liveLandingParty = 0;  // kinds 13..18
    // The player's ships near the town as the morale last found them; one sunk since resolves to none.
    uint8_t shipsNearCount = 0;
    std::array<uint8_t, 3> carried889{};
    std::array<ObjRef, kShipsNearCapacity> shipsNear{};
    ObjRef chestShip;  // the landing ship last found near the chest or a landing point
    // The town layout's totals: its wealth when read, the money placed in buildings, the rest
    // kept in the treasury, the treasury and key buildings, and its destructible buildings.
    int32_t wealthAtLoad = 0;
    int32_t moneyPlaced = 0;
    int32_t treasuryRest = 0;
    ObjRef treasury;
    ObjRef keyBuilding;
    int16_t destructibleCount = 0;
};

extern LandBattleState gLandBattle;
// The block's fields under the names the land battle's dialogs use.
inline auto& gLandingGroupCounts = gLandBattle.landingGroupCounts;
inline auto& gTownSurrendered = gLandBattle.townSurrendered;
inline auto& gOfferAnswer = gLandBattle.offerAnswer;
inline auto& gLandBattleFrozen = gLandBattle.frozen;
