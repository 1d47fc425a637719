#pragma once
// The market panel ("Trade") and its bill.
#include <cstdint>

struct UiEvent;

int Market_TradeHandler(UiEvent* event);
int Market_BillHandler(UiEvent* event);
// Whether the trade changed anything that awaits the bill.
bool Market_HasChanges();
// The current town's buying and selling price of a good.
void Market_ComputePrice(int32_t good);
