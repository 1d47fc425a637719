#pragma once
// A small demo world written with the economy's own writers: five inhabited places with a
// century of yearly and governor records, and every economy text table and generation table.
// Tests, benchmarks and the demo-data tool build their world from it.
#include <array>
#include <cstdint>

// Curacao, Havana, Martinique, Port Royal and Tortuga.
extern const std::array<uint8_t, 5> kDemoPlaces;
// The governor of Havana in every year, for tests that depose him.
extern const char* const kDemoDeposableGovernor;

// Writes the demo world's files into the game folder; false when one cannot be written.
bool Econ_WriteDemoWorld();
