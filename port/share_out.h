#pragma once
// The share-out of plunder at the end of a voyage: the value of what the fleet and the quay hold,
// the shares it is divided into, and the three windows that end the voyage.
#include <cstdint>

#include "runtime/plunder_share.h"

struct UiEvent;
struct UiWindow;

// The plunder icons of the port bank: frame min(share / 250, 5).
constexpr uint16_t kPlunderIconEntry = 93;
// The least share that may end a voyage.
constexpr uint32_t kPlunderLeastShare = 500;
// The captain's part of the plunder in shares.
constexpr uint32_t kPlunderCaptainShares = 5;

// Goods, arms and pesos of the fleet and the quay at the current town's prices.
uint32_t Plunder_CargoValue();
// What the shipyard would pay for the fleet's ships.
uint32_t Plunder_ShipsValue();
// Six, the extra shares promised, and one a man and two an officer of the fleet and the quay;
// never below 1, whatever extra shares a saved game holds.
uint32_t Plunder_CountShares();
// The end-of-voyage story for the career screens: 9 below the least share, 14..104 in steps of
// five by the hundreds, 108 from 2,400 up.
uint8_t Plunder_EndReason(uint32_t share);
// Ends the voyage on the share: the captain's five shares to his fortune, the gold held becomes one
// share, and the end-of-career screen comes next.
void Plunder_EndVoyage(uint32_t share);

int Plunder_PanelHandler(UiEvent* event);
// The panel's figures, which count the fleet's gold, made again after a day in port took some.
void Plunder_GoldTaken(UiWindow* panel, uint32_t taken);
int Plunder_ConfirmHandler(UiEvent* event);
int Plunder_RefuseHandler(UiEvent* event);
int Plunder_MessageBoxHandler(UiEvent* event);
