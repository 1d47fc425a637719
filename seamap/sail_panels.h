#pragma once
// The sailing screen's panels: the dial of nearby towns and fleets, the nearby-fleet list and the
// information, wind and position panels.
#include <cstdint>

#include "seamap/sail_dial.h"
#include "seamap/sail_nearby.h"

// Redraws the wind panel from the fleet's wind (also after a game loaded on the sailing screen).
void Sail_UpdateWindPanel();
void Sail_UpdateNearbyTowns();
void Sail_BuildTownList();
void Sail_TurnDialNeedles();
// The step's panel work: the nearby list with Tab selection, the information panel, the position
// marker and the fame, infamy and gold texts.
void Sail_UpdatePanels();

// Element 81 on the Caribbean map (element 80) where the camera looks.
void Sail_PlacePositionMarker();
