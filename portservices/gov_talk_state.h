#pragma once
// The governor audience's state block, saved raw, until the audience is built.
#include <array>
#include <cstddef>
#include <cstdint>

constexpr size_t kGovTalkStateSize = 16420;
extern std::array<uint8_t, kGovTalkStateSize> gGovTalkState;
