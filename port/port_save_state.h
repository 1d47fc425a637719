#pragma once
// The port screen's state and the prize-court block, carried by a saved game as they stand until
// the port screens that use them are built.
#include <array>
#include <cstddef>
#include <cstdint>

constexpr size_t kPortStateSize = 56;
constexpr size_t kPrizeCourtSize = 108;

extern std::array<uint8_t, kPortStateSize> gPortState;
extern std::array<uint8_t, kPrizeCourtSize> gPrizeCourt;
