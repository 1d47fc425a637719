/*
 * Defines the saved port state and prize-court record, with accessors for the arms counts and the
 * rumour triple.
 */
#include "runtime/port_save_state.h"

PortState gPortState;
PrizeCourtBlock gPrizeCourt;
// This reference aliases rumourKind, so writes through either name are seen by both.
int32_t& gPortRumourSelector = gPortState.rumourKind;

// Maps kinds 0..3 to cannons, muskets, pistols and grenades in that order.
int32_t* PrizeCourt_ArmsBought(PrizeCourtBlock& record, size_t kind) {
    switch (kind) {
        case 0: return &record.cannons;
        case 1: return &record.muskets;
        case 2: return &record.pistols;
        case 3: return &record.grenades;
        default: return nullptr;
    }
}

void PrizeCourt_AddCount(int32_t& count, int32_t amount) {
    // The sum is done in unsigned arithmetic, so it wraps without signed overflow. INT32_MAX plus
    // 1 gives INT32_MIN.
    count = static_cast<int32_t>(static_cast<uint32_t>(count) + static_cast<uint32_t>(amount));
}

PortRumour Port_Rumour() { return {gPortState.rumourKind, gPortState.rumourIndexA, gPortState.rumourIndexB}; }

void Port_SetRumour(const PortRumour& rumour) {
    gPortState.rumourKind = rumour.kind;
    gPortState.rumourIndexA = rumour.indexA;
    gPortState.rumourIndexB = rumour.indexB;
}
