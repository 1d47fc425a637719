#pragma once
// The panel's store and crew gauges (elements 90..94), drawn over their empty pictures 190..194.
#include <cstdint>

#include "engine/platform/surface.h"

struct UiElement;
struct ShipObject;

constexpr int32_t kGaugeFirst = 90;
constexpr int32_t kGaugeCrew = 94;

// The six crew counts of a ship added up: sailors, gunners, troops, officers, passengers and prisoners.
// The crew gauge and its full scale both count these.
int32_t Map_ShipCrew(const ShipObject* ship);
// The fleet's total of the gauge's store (tons) or of its crew, from the flagship's fleet ring.
double Map_GaugeAmount(int32_t id);
// The top of the filled part of a gauge whose element spans top..bottom: the stores' scales are in
// 1/2048 ton. Multiplying before dividing keeps a crew larger than the gauge's height in pixels
// from showing as nothing. False when the scale is zero or the amount nothing: no gauge.
bool Map_GaugeTop(int32_t id, double amount, const ClipRect& element, int32_t* top);
// Draw routine of the gauge elements 90..94.
void Map_DrawGauge(UiElement* element, const ClipRect* clip, const ClipRect* rect);
