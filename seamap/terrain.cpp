#include "seamap/terrain.h"

// No ground is drawn yet, so there is nothing to recentre.
void Terrain_UpdateCamera(bool) {}
