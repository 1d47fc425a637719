#include "seamap/sea_screen_state.h"

#include <cstring>

std::array<uint8_t, kSailFlagBoxSize * kSailFlagBoxCount> gSailFlagBoxes{};

namespace {
constexpr size_t kPendingOffset = 40;

uint8_t* PendingWord(int box) {
    return gSailFlagBoxes.data() + static_cast<size_t>(box) * kSailFlagBoxSize + kPendingOffset;
}
}  // namespace

int32_t Sail_FlagBoxPending(int box) {
    int32_t value = 0;
    std::memcpy(&value, PendingWord(box), sizeof value);
    return value;
}

void Sail_SetFlagBoxPending(int box, int32_t value) { std::memcpy(PendingWord(box), &value, sizeof value); }
