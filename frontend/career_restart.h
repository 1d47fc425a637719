#pragma once
// A resumed career: the old fleet is replaced by one ship chosen by fame, with part of the old
// crews kept, three new officers and fresh stores, in port.
#include <array>
#include <cstdint>

struct CareerRestartRow {
    uint8_t shipClass;
    int32_t guns;
    int32_t munitions;  // 1/2048 ton, doubled when loaded
    int32_t rations;    // tons
};
constexpr int kCareerRestartRows = 25;
extern const std::array<CareerRestartRow, kCareerRestartRows> kCareerRestartTable;

// The row for a fame: one per thousand, the last from 24,000 on.
const CareerRestartRow& Career_RestartRow(uint32_t fame);

struct KeptCrew {
    int32_t sailors = 0;
    int32_t gunners = 0;
    int32_t troops = 0;
};
// The men kept of the totals: share / divisor of each (rounded down); sailors at least the
// class's minimum crew, gunners and troops at least one when asked.
KeptCrew Career_KeptCrew(const KeptCrew& totals, uint32_t share, uint32_t divisor, int32_t minimumSailors,
                         bool atLeastOne);
// The share in percent kept after a voyage: 5 x (plunder share / 100 + 5), at most 100.
uint32_t Career_VoyageSharePercent(uint32_t plunderShare);

// After a career's end: the share is the campaign's standing (at most 20, of 20) and the gold is
// cleared. After a voyage: the share is Career_VoyageSharePercent and the gold is kept. False,
// with the old fleet gone, when no ship could be created.
bool Career_RestartCareer();
bool Career_RestartAfterVoyage();

// The port of a resumed career: the current place when it is a town with a size, else a town
// with a size drawn at random (a bounded number of draws, then the first one), else the home town.
uint8_t Career_RestartTown();
