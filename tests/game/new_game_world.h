#pragma once
// What the new-game tests set and read of the economy's tables, apart from the ship headers
// (the two subsystems name their goods constants alike).
#include <cstdint>

#include "runtime/clock.h"

// The towns, their yearly records and governors empty, as in a fresh program: a program run earlier
// over the demo folder leaves them loaded, and a new world would draw ships for its towns.
void TestWorld_Clear();
void TestWorld_SetDockNode(uint8_t town, int32_t node);
// Whether every town's governor of the year receives the player from the date.
bool TestWorld_GovernorsReceiveFrom(int year, const CampaignDate& date);
// Whether no governor of the year has a receiving date.
bool TestWorld_NoGovernorReceives(int year);
