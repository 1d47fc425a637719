#pragma once
// Buried treasure: its panel and its bury, dig and map-selling windows, and the governor's map.
#include <cstdint>

struct UiEvent;

int Treasure_PanelHandler(UiEvent* event);
int Treasure_BuryHandler(UiEvent* event);
int Treasure_DigHandler(UiEvent* event);
int Treasure_SellMapsHandler(UiEvent* event);

// Adds the treasure map a governor hands over to the campaign's treasure records: a town with
// people or a beach other than 95, 106 and 107, holding pesos and jewels by the captain's fame.
// Without any such place there is no map.
void Treasure_AddGovernorMap();
// A governor's map's pesos for the fame and a draw of 0..999 before the poorest maps are raised
// to 372..627: half the ceiling left by d = min(fame, 20,000) x draw / 100 times 1 - cos(d x 1.8
// degrees), rising to 99,999 at d = 100,000 and falling back to nothing.
uint32_t Treasure_MapPesosCurve(uint32_t fame, int32_t draw);

// The treasure entry of the port bank: the map row (3), the selected map (4), the tracks of the
// pesos (8) and jewels (9) sliders.
constexpr uint16_t kTreasureEntry = 110;
constexpr uint16_t kTreasureMapRowFrame = 3;
constexpr uint16_t kTreasureMapSelectedFrame = 4;
constexpr uint16_t kTreasurePesosTrackFrame = 8;
constexpr uint16_t kTreasureJewelsTrackFrame = 9;

// The windows' element ids.
enum TreasureElementId : int32_t {
    TR_BURY = 1,
    TR_DIG = 2,
    TR_SELL = 3,
    TR_BURY_LABEL = 4,
    TR_DIG_LABEL = 5,
    TR_SELL_LABEL = 6,
    TR_TITLE = 7,
    TR_SHOWN = 10,

    TB_JEWEL_BACK = 1,
    TB_JEWEL_SLIDER = 2,
    TB_JEWEL_MORE = 3,
    TB_PESO_BACK = 4,
    TB_PESO_SLIDER = 5,
    TB_PESO_MORE = 6,
    TB_BURY = 7,
    TB_JEWELS_HELD = 8,
    TB_JEWELS_TO_BURY = 9,
    TB_PESOS_HELD = 11,
    TB_PESOS_TO_BURY = 12,
    TB_CLOSE = 20,

    TD_MESSAGE = 1,
    TD_FOUND_FIRST = 2,
    TD_FOUND_SECOND = 3,
    TD_CLOSE = 4,
    TD_JEWELS = 5,
    TD_PESOS = 6,

    TS_INSTRUCTION = 2,
    TS_LIST = 3,
    TS_SELL = 13,
    TS_TOGGLE_BASE = 1000,
};
