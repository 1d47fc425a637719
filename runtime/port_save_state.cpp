#include "runtime/port_save_state.h"

PortState gPortState;
PrizeCourtBlock gPrizeCourt;
int32_t& gPortRumourSelector = gPortState.rumourKind;

PortRumour Port_Rumour() { return {gPortState.rumourKind, gPortState.rumourIndexA, gPortState.rumourIndexB}; }

void Port_SetRumour(const PortRumour& rumour) {
    gPortState.rumourKind = rumour.kind;
    gPortState.rumourIndexA = rumour.indexA;
    gPortState.rumourIndexB = rumour.indexB;
}
