#pragma once
// Days passing in port: the time-skip window, the daily port tax and the random arrest.
#include <cstdint>

struct GovernorYearRecord;
struct UiEvent;

// Port tax a ship class pays a week (classes 0..5); a rowing boat pays the sloop's.
constexpr int32_t kPortTaxDays = 7;

// This year's governor of a place 0..84.
const GovernorYearRecord& Port_Governor(int32_t place);
// Whether the player holds a letter of marque of the nation of the place's governor this year
// (no place beyond the home countries has one).
bool Port_TaxExempt(int32_t place);
// The row of the arrest table: infamy / 5,000, at most 5; a negative infamy is level 0.
int32_t Port_InfamyLevel();
// The fleet's daily port tax: the sum of its ships' class taxes divided by 7.
int32_t Port_DailyTaxAmount();

// "TimeSkip": a choice of 1, 4 or 7 days sets the wait and lets time run; a close request ends
// the wait and gives the side bar and the panel shown their handlers back.
int Port_TimeSkipHandler(UiEvent* event);
// Once a day while time runs in port: the tax, from the quay's pesos first, then the ships'.
void Port_PayDailyTax();
// Once a day after the tax: a chance, by infamy and the town's attitude, that the player is
// arrested and tried; at most once a stay.
void Port_CheckArrest();
// The stay is over: a new one may end in an arrest again.
void Port_ClearArrestMark();
// The port destroys its windows: the time skip forgets the panel and the handlers it took.
void Port_ForgetTimeSkipBlock();
// Each treasure of the campaign that no governor's promise guards (a beach's never is) is dug up
// by others with chance (20 - the flagship captain's rating) in n: its buried amounts become lost.
// One draw per unguarded treasure; none without a flagship.
void Treasure_LoseToOthers(int n);
