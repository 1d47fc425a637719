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

// The rumour the town information quotes: its table (-1 none, 0..3) and two indices into it,
// the words at 44, 48 and 52 of gPortState.
struct PortRumour {
    int32_t kind;
    int32_t indexA;
    int32_t indexB;
};
PortRumour Port_Rumour();
void Port_SetRumour(const PortRumour& rumour);
