/*
 * Each handler here ignores its event and returns 0. Yard_HasChanges reports no changes, and the
 * repair-day and order functions do nothing.
 */
#include "portservices/shipyard.h"

int Yard_BuySellHandler(UiEvent*) { return 0; }
int Yard_RepairHandler(UiEvent*) { return 0; }
int Yard_RepairsPendingHandler(UiEvent*) { return 0; }
int Yard_ConfirmBuyHandler(UiEvent*) { return 0; }
int Yard_ConfirmSellHandler(UiEvent*) { return 0; }
int Yard_BillHandler(UiEvent*) { return 0; }
int Yard_EmptyHandler(UiEvent*) { return 0; }
bool Yard_HasChanges() { return false; }
void Yard_ShowRepairDays() {}
void Yard_ApplyRepairOrders() {}
