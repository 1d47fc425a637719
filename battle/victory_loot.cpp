#include "battle/victory_loot.h"

void Pillage_ComputeCapacity() {}
float Pillage_UnitWeight(const LootRow&) { return 0; }
void Pillage_RefreshLootRows() {}
void Pillage_ShowRowAmounts(UiElement*) {}
void Pillage_CountShownRows() {}
uint32_t Pillage_CountRowsBeside(bool) { return 0; }
void Pillage_UpdateLoadGauge() {}
bool Pillage_LootTableEvent(UiEvent*) { return false; }
