#include "seamap/sail_panels.h"

// The panels are not drawn yet.
void Sail_UpdateWindPanel() {}
void Sail_UpdateNearbyTowns() {}
void Sail_BuildTownList() {}
void Sail_TurnDialNeedles() {}
void Sail_UpdatePanels() {}
