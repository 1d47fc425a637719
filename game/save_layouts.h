#pragma once
// The saved game's record layouts, each row bound to its member, so that the one codec writes and
// reads every record of the file: the header, the object header and the types' own fields, the
// campaign record, overlays, boats, ticker messages and the quay's pool.
#include <array>
#include <cstddef>
#include <cstdint>

#include "runtime/record_layout.h"
#include "runtime/save_head.h"

extern const RecordLayout kSavedObjectHeaderLayout;  // 160 bytes of every object
// The types' own fields, from offset 160 to the type's size.
extern const RecordLayout kSavedShipTailLayout;       // to 1,552
extern const RecordLayout kSavedEffectTailLayout;     // to 300
extern const RecordLayout kSavedCarriableTailLayout;  // to 216: a mission person's carrier links
extern const RecordLayout kSavedLandUnitTailLayout;   // to 888
extern const RecordLayout kSavedBuildingTailLayout;   // to 480
extern const RecordLayout kSavedBeaconTailLayout;     // to 316
extern const RecordLayout kSavedTownPropTailLayout;   // to 164
extern const RecordLayout kSavedCannonballTailLayout;
extern const RecordLayout kSavedCampaignLayout;  // 5,252 bytes
extern const RecordLayout kSavedOverlayLayout;   // 44 bytes
extern const RecordLayout kSavedBoatLayout;      // 96 bytes
extern const RecordLayout kSavedLetterLayout;    // 12 bytes
extern const RecordLayout kSavedTreasureLayout;  // 28 bytes
// The quay's pool before its id lists: counts, men, arms, munitions, pesos, goods and boats.
constexpr uint32_t kSavedPoolHeadSize = 124;
extern const RecordLayout kSavedPoolHeadLayout;
// The land battle's state block, section 25: 1,048 bytes.
extern const RecordLayout kSavedLandBattleLayout;
// The port screen's state, section 22: 56 bytes.
extern const RecordLayout kSavedPortStateLayout;
extern const RecordLayout kSavedPrizeCourtLayout;
// The governor audience's state, section 24: 16,420 bytes.
extern const RecordLayout kSavedGovTalkLayout;

// Where the ship's words that are a count in one ship and an id in another sit in its record.
constexpr uint32_t kShipLeaderWord = 1032;
constexpr uint32_t kShipNextInFleet = 1036;
constexpr uint32_t kShipPrevInFleet = 1040;
constexpr uint32_t kShipBoatsWord = 1044;
constexpr uint32_t kShipAttackPathWord = 1052;
constexpr uint32_t kShipPopupWord = 1068;  // the open pop-up's kind, 255 none
constexpr uint32_t kShipGroupLeaderWord = 1080;
constexpr uint32_t kShipNextInGroup = 1084;
constexpr uint32_t kShipPrevInGroup = 1088;
constexpr uint32_t kShipBoatCountWord = 1096;
constexpr uint32_t kShipClassByte = 1476;
// The ships a load finds near each ship (ids, then -1) and how many.
constexpr uint32_t kShipContactsWord = 776;
constexpr uint32_t kShipContactCountByte = 1486;
// Object header words the reader checks.
constexpr uint32_t kObjNextSelected = 12;
constexpr uint32_t kObjFlags = 120;
constexpr uint32_t kObjSaveId = 144;
constexpr uint32_t kObjFirstCarried = 152;
constexpr uint32_t kObjRootFirstChild = 60 + 12;
constexpr uint32_t kObjRootChildCount = 60 + 16;
constexpr uint32_t kObjRootCurrent = 60 + 36;
constexpr uint32_t kObjAnimNumbers = 40;
constexpr uint32_t kObjAnimMultiplier = kObjAnimNumbers + 8;
constexpr uint32_t kCarriableNext = 160;
constexpr uint32_t kCarriableCarrier = 212;
// A land unit's route length (the count of its waypoint block) and current step.
constexpr uint32_t kUnitRouteStepsWord = 328;
constexpr uint32_t kUnitRouteStepWord = 330;
// Land unit words whose object must be of one type.
constexpr uint32_t kUnitTargetWord = 356;
constexpr uint32_t kUnitNearestEnemyWord = 412;  // then the nearest friend
constexpr uint32_t kUnitLeaderWord = 420;
constexpr uint32_t kUnitNextNamedWord = 564;
constexpr uint32_t kUnitNearUnitsWord = 568;      // six words
constexpr uint32_t kUnitNearBuildingsWord = 592;  // four words
constexpr uint32_t kUnitPostBeaconWord = 612;     // then the home beacon
constexpr uint32_t kUnitBuildingInWord = 720;     // then the projectile
constexpr uint32_t kUnitShipWord = 728;           // the carrier again
constexpr uint32_t kUnitCrewWord = 824;           // four words
constexpr uint32_t kUnitBuildingToEnterWord = 884;
// A town marker's links, then its back links: four words each.
constexpr uint32_t kBeaconLinksWord = 272;
// A building's counts of the arrays saved after it, the words that name other objects, and its
// collapse animation's numbers.
constexpr uint32_t kBuildingDoorCountWord = 252;
constexpr uint32_t kBuildingBlockedCountWord = 264;
constexpr uint32_t kBuildingFireCountWord = 458;  // int16, -1 when not built
constexpr uint32_t kBuildingPopupWord = 312;
constexpr uint32_t kBuildingWallNeighboursWord = 436;  // left, then right
constexpr uint32_t kBuildingCollapseAnim = 408;
constexpr size_t kBuildingPointEntrySize = 12;
// A land unit's route point after its record: x, y and height.
constexpr size_t kSavedRoutePointSize = 12;
constexpr size_t kBuildingExtraEntrySize = 16;
constexpr size_t kBuildingFireEntrySize = 32;
// The land battle block's named-person words: the landing party's newest and the list's head.
constexpr uint32_t kLandBattleLastNamedWord = 160;
constexpr uint32_t kLandBattleNamedListWord = 164;
// Its building words: the treasury and the key building of the town layout.
constexpr uint32_t kLandBattleTreasuryWord = 1036;
constexpr uint32_t kLandBattleKeyWord = 1040;
// The landing ship last found near the chest or a landing point.
constexpr uint32_t kLandBattleChestShipWord = 1020;
