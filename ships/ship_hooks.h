#pragma once
// Hands the runtime what it asks of the ships and the wind: the wind at a point, the player's
// flagship and its wind, the smoke counter, the hull outline of a ship and the member of the
// flagship's fleet nearest to a point.
void Ships_InstallRuntimeHooks();
