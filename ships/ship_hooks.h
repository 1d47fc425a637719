#pragma once
// Hands the runtime what it asks of the ships and the wind: the wind at a point, the player's
// flagship and its wind, the smoke counter and the hull outline of a ship.
void Ships_InstallRuntimeHooks();
