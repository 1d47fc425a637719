#pragma once
// The men and officers a town offers for hire. The recruitment has not landed: the yearly update
// and the world set-up call this, and it leaves the pool as it is.
#include <cstdint>

void Recruit_FillPool(uint8_t town);
