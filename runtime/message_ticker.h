#pragma once
// The message ticker's entries in arrival order, as a saved game keeps them; drawing them comes
// with the loading screen and ticker.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/object_ref.h"

constexpr size_t kTickerEntrySize = 280;
constexpr size_t kTickerTextSize = 256;

struct MessageTickerEntry {
    std::array<char, kTickerTextSize> text{};  // NUL-terminated
    int32_t width = 0;
    int32_t reserved0 = 0;
    int32_t x = 0;
    int32_t reserved1 = 0;
    ObjRef object;
};
extern std::vector<MessageTickerEntry> gMessageTicker;
