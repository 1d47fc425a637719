#pragma once
// The prize court: a player holding a letter of marque of the town's nation gives a fifth of the
// loot taken since the letter (or the last settlement) to the court, may buy some of it back, and
// keeps the rest on the quay. The ledger lives in memory while the court sits.
#include <array>
#include <cstdint>
#include <vector>

#include "runtime/campaign_screen.h"
#include "runtime/goods.h"
#include "runtime/port_save_state.h"

struct UiEvent;
struct UiWindow;

// Items of the court: the goods, then cannons, muskets, pistols, grenades, munitions (tons) and
// pesos.
enum PrizeItem : int32_t {
    PRIZE_CANNONS = kGoodCount,
    PRIZE_MUSKETS,
    PRIZE_PISTOLS,
    PRIZE_GRENADES,
    PRIZE_MUNITIONS,
    PRIZE_PESOS,
    PRIZE_ITEM_COUNT,
};
constexpr int32_t kPrizeArmsKinds = PRIZE_ITEM_COUNT - PRIZE_CANNONS;
// Nations whose baseline the campaign keeps: 0 English .. 4 Danish.
constexpr int32_t kPrizeNations = 5;

struct PrizeCourtLedger {
    std::array<float, PRIZE_ITEM_COUNT> held{};    // what the player keeps after the comparison
    std::array<float, PRIZE_ITEM_COUNT> seized{};  // what the court takes
    std::array<int32_t, kPrizeArmsKinds> armsPrice{};
    float payment = 0;
    int32_t goodsSeized = 0;
    int32_t shipsSeized = 0;
    std::array<int32_t, PRIZE_PESOS> goodsMarks{};
    // The ships list by fleet position, kept from its opening to its confirmation.
    std::vector<int32_t> shipMarks;
    std::vector<int32_t> shipPrices;
};
extern PrizeCourtLedger gPrizeLedger;

// The port bank's entry of the lists' "Acheter" buttons (the next frame when hot).
constexpr uint16_t kPrizeButtonEntry = 102;

int Prize_FrontHandler(UiEvent* event);
int Prize_GoodsHandler(UiEvent* event);
int Prize_ShipsHandler(UiEvent* event);
// Empties the fleet's goods, arms, munitions and pesos into the ledger's held amounts, less the
// purchase record; the new prizes' men and persons go to the quay.
void Prize_ComputeNewLoot();
// A row of the goods list: name, quantity, unit price, their product and an "Acheter" button of
// the id; the texts carry the rows' shared id.
void Prize_AddGoodsRow(UiWindow* window, int32_t y, const char* name, float quantity, float unitPrice, int32_t id);
// A row of the ships list: name, price and an "Acheter" button of the id.
void Prize_AddShipRow(UiWindow* window, int32_t y, const char* name, float price, int32_t id);
// The baseline of an item for a nation 0..4; the campaign keeps it as a float per item and nation.
float& Prize_Baseline(int32_t item, int32_t nation);
