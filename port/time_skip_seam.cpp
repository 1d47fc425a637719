/*
 * Each time-skip entry point has an empty body; the handler returns 0.
 */
#include "port/time_skip.h"

int Port_TimeSkipHandler(UiEvent*) { return 0; }
void Port_PayDailyTax() {}
void Port_CheckArrest() {}
void Treasure_LoseToOthers(int) {}
void Port_ClearArrestMark() {}
