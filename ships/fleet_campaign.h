#pragma once
// Hands the campaign what it reads of the player's fleet and of the quay: the fleet ring, the
// purses, the in-port flag and the counts its fame and morale are weighed from.
struct FameCounts;
struct WorldObject;

// The counts of one ship: its sailors, gunners and troops, guns, class and its officers' skills.
void Ships_FameCounts(WorldObject* ship, FameCounts* counts);
// The counts of the quay: its men, cannons and the officers waiting there.
void Ships_DockFameCounts(FameCounts* counts);
void Ships_InstallCampaignRoutines();
