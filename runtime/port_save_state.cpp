#include "runtime/port_save_state.h"

#include "engine/core/wire.h"

std::array<uint8_t, kPortStateSize> gPortState{};
std::array<uint8_t, kPrizeCourtSize> gPrizeCourt{};

namespace {
constexpr size_t kRumourKindAt = 44;
constexpr size_t kRumourIndexAAt = 48;
constexpr size_t kRumourIndexBAt = 52;

int32_t Word(size_t offset) { return static_cast<int32_t>(Wire_LoadU32(gPortState.data() + offset)); }
void SetWord(size_t offset, int32_t value) { Wire_StoreU32(gPortState.data() + offset, static_cast<uint32_t>(value)); }
}  // namespace

PortRumour Port_Rumour() { return {Word(kRumourKindAt), Word(kRumourIndexAAt), Word(kRumourIndexBAt)}; }

void Port_SetRumour(const PortRumour& rumour) {
    SetWord(kRumourKindAt, rumour.kind);
    SetWord(kRumourIndexAAt, rumour.indexA);
    SetWord(kRumourIndexBAt, rumour.indexB);
}
