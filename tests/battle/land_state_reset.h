#pragma once
// What a land-battle test leaves behind in the land battle's state and the town dialogs' globals,
// put back as a program starts. Header only: the threaded tests are built alone.
#include "runtime/screen_state.h"
#include "runtime/town_scene_state.h"
#include "ships/land_orders.h"
#include "ships/land_terms.h"

inline void ResetLandBattleState() {
    gLoadedTown = -1;
    gLandBattle = LandBattleState{};
    gTownOfferMoney = gRansomTotal = gRansomPerCivilian = gMenAshoreCountdown = 0;
    gOfferGoods.fill(kNoOfferGood);
    gOfferGoodsLeft.fill(0.0f);
    gOfferGoodsTaken.fill(0.0f);
    gRansomHeads = gCapturedFighters = 0;
    gSurrenderLootMoved = 0;
    gLandFightActive = 0;
}
