#pragma once
// A town's new governor for the current year, named from the officer name tables.
#include <cstdint>

// Writes this year's governor of the town (0..84): a fresh name, the nation, a hostile disposition
// (-5..-9), a kind 0..4, the leader flag for a local governor only, no audience date, a term of 2
// to 8 years and no flags. Nothing for a town outside the table.
void GovTalk_NewGovernor(uint8_t town, uint8_t nation);
