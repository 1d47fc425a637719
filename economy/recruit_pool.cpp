#include "economy/recruit_pool.h"

void Recruit_FillPool(uint8_t) {}
