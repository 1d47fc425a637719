#pragma once
// The world's extent in world units: every position on the sea map lies within it.
#include <cstdint>

constexpr int32_t kWorldWidth = 245'760'000;
constexpr int32_t kWorldHeight = 163'840'000;
