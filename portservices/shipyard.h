#pragma once
// The shipyard: its trading and repair panels, their questions, its bill and the ships it offers.
#include <cstdint>

struct UiEvent;
struct UiWindow;

int Yard_BuySellHandler(UiEvent* event);
int Yard_RepairHandler(UiEvent* event);
int Yard_RepairsPendingHandler(UiEvent* event);
int Yard_ConfirmBuyHandler(UiEvent* event);
int Yard_ConfirmSellHandler(UiEvent* event);
int Yard_BillHandler(UiEvent* event);
int Yard_EmptyHandler(UiEvent* event);
// Whether the arms trade changed anything that awaits the bill.
bool Yard_HasChanges();
// Shows the repair days of the selected ship on the repair panel.
void Yard_ShowRepairDays();
// Carries out the repair orders once the repair days have run out.
void Yard_ApplyRepairOrders();
// The trade panel's gold, which counts the deals not yet billed, and the repair panel's show what
// is left after a day in port took `taken` pesos.
void Yard_TradeGoldTaken(UiWindow* panel, uint32_t taken);
void Yard_RepairGoldTaken(UiWindow* panel, uint32_t taken);
