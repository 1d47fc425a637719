#pragma once
// Waiting in port: the time-skip window, the daily port tax, the random arrest, and the treasure
// that others dig up while the player is away.
struct UiEvent;

int Port_TimeSkipHandler(UiEvent* event);
void Port_PayDailyTax();
void Port_CheckArrest();
// Each unpromised treasure of the campaign is lost to others with chance (20 - rating) in n.
void Treasure_LoseToOthers(int n);
// The once-per-stay arrest mark goes with the stay.
void Port_ClearArrestMark();
