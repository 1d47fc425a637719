/*
 * The two blocks start zero-filled and are shared through the header.
 */
#include "port/port_save_state.h"

std::array<uint8_t, kPortStateSize> gPortState{};
std::array<uint8_t, kPrizeCourtSize> gPrizeCourt{};
