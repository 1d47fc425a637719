#include "battle/victory_loot.h"

int Pillage_CashPopupHandler(UiEvent*) { return 0; }
