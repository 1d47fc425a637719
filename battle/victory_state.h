#pragma once
// The victory screen's state: the struck ships it lists, the loot table built from them, the
// wreck tallies, the town panels' choices and the screen's windows. It lives only while the
// screen runs (a saved game never holds it).
#include <array>
#include <cstdint>

#include "runtime/object_ref.h"

struct ShipObject;
struct SpriteBank;
struct UiWindow;
struct WorldObject;

constexpr int32_t kCaptureMax = 64;
constexpr int32_t kLootRowMax = 21;
constexpr int32_t kCandidateMax = 60;
constexpr int32_t kTortureLevels = 5;
constexpr uint16_t kNoCandidate = 0xFFFF;

// What a loot row holds: the 14 goods by index, then the kinds below. It also picks the unit
// weight and the transfer at exit.
enum LootKind : int32_t {
    LOOT_JEWELS = 12,
    LOOT_LAST_GOOD = 13,
    LOOT_PESOS = 14,
    LOOT_SAILORS = 15,
    LOOT_TROOPS = 16,
    LOOT_GUNNERS = 17,
    LOOT_CANNONS = 18,
    LOOT_MUSKETS = 19,
    LOOT_PISTOLS = 20,
    LOOT_GRENADES = 21,
    LOOT_MUNITIONS = 22,
};

// One row of the transfer table, a column per listed ship (the CaptureList index). For every
// listed ship amount + taken is what it carried when the row was built.
struct LootRow {
    char name[64];
    std::array<float, kCaptureMax> amount;
    std::array<float, kCaptureMax> taken;
    float total;
    float totalTaken;
    float inFleet;
    uint16_t iconFrame;  // frame of the screen bank's loot icon entry
    int32_t kind;        // LootKind
};

enum DestroyAction : int32_t { DESTROY_BUILDINGS, DESTROY_SOLDIERS, DESTROY_MILITIA, DESTROY_CIVILIANS };

struct VictoryState {
    std::array<ObjRef, kCaptureMax> captured;  // the CaptureList, in collection order
    int32_t captureCount;
    int8_t selected;      // -1 none
    uint32_t singleShip;  // bit 0: actions and table work on the selected ship only
    int32_t daysToPass;
    int32_t sunkCount;
    uint32_t wreckPesos;
    float wreckJewels;
    uint32_t wreckSailors;
    uint32_t wreckTroops;
    uint32_t wreckGunners;
    std::array<LootRow, kLootRowMax> rows;
    int32_t rowCount;
    int32_t firstShownRow;
    int32_t shownRowCount;
    float capacity;  // tons
    float used;
    float freeTons;  // never below 0
    int32_t offeredSailors;
    int32_t offeredTroops;
    int32_t offeredGunners;
    uint8_t tortureAvailable;
    uint8_t destroyAvailable;
    uint8_t treasureFound;
    uint8_t governorGone;
    int32_t governorAppointed;
    uint16_t chosenCandidate;  // kNoCandidate none
    uint8_t candidatePicked;
    std::array<ObjRef, kCandidateMax> candidates;  // LandUnit persons
    uint16_t candidateCount;
    uint16_t candidateScroll;
    std::array<uint8_t, 4> destroyDone;  // by DestroyAction
    uint8_t townRazed;
    std::array<uint16_t, 4> destroyCounts;  // by DestroyAction
    char reactions[kTortureLevels][200];
};
extern VictoryState gVictory;

// The screen's windows, made from its layout in this order, each kept in its own slot (several
// share the layout window "StdMessage").
enum VictoryWindow : uint8_t {
    VW_RIGHT_SIDE,
    VW_SEA_PILLAGE,
    VW_BACKDROP,
    VW_MESSAGE_WINDOW,
    VW_DESTROY,
    VW_OCCUPY,
    VW_TORTURE,
    VW_NO_SAILORS_MESSAGE,
    VW_NO_OFFICER_MESSAGE,
    VW_SUNK_SHIPS_MESSAGE,
    VW_CASH_POPUP,
    VW_BOOTY,
    VW_LEAVING_CONFIRM,
    VW_NO_MORE_SHIPS_MESSAGE,
    VW_FLEET_FULL_MESSAGE,
    VW_COUNT
};
// The toolkit clears a slot when its window is destroyed.
extern std::array<UiWindow*, VW_COUNT> gVictoryWindows;

// The screen's sprite bank "gfx/vs/vs.spb" while the screen runs, else null.
extern SpriteBank* gVictoryBank;
// Bank entries of the screen's sprite bank.
constexpr uint16_t kVictoryThumbEntry = 12;     // the salvage sliders' thumbs, frames 27..29
constexpr uint16_t kVictoryLootIconEntry = 13;  // a loot row's icon, by its kind
constexpr uint16_t kVictoryMessageIconEntry = 14;
constexpr int32_t kVictoryReach = 81920;  // world units

// Empties the whole record (the set-up then fills it).
void Pillage_ResetState();
// The listed ship at the index; null past the count or once it was destroyed.
ShipObject* Pillage_CapturedShip(int32_t index);
// The selected listed ship; null when none is selected.
ShipObject* Pillage_SelectedShip();
// Actions and the table work on the selection: single-ship mode, or a list of exactly one.
bool Pillage_ActsOnSelection();
// Takes the ship at the index off the list (later ships move up) and its column out of every loot
// row (later columns move down, the last becomes 0); the count falls by one. The rows' totals are
// the caller's to settle first.
void Pillage_RemoveCaptured(int32_t index);
// Opens the window of the slot, centred on the screen (nothing when the layout had none).
void Pillage_OpenCentred(VictoryWindow window);
