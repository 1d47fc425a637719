#pragma once
// The hover box over an enemy ship the fleet's captains can judge ("ShipInfo").
struct UiEvent;

// On opening, fits the box to the picked ship's name, sets it above or below the mouse inside the
// screen and shows the ship's crew, guns and cargo gauges.
int Battle_ShipInfoHandler(UiEvent* event);
