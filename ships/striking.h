#pragma once
// Striking colours: a ship gives up the fight, stops, leaves its fleet and flies no flag; on the
// battle screen the post-battle window opens once no enemy is left near the player.
struct ShipObject;

void Combat_Strike(ShipObject* ship);
