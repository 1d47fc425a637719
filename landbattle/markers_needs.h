#pragma once
// What the treasure chest needs of the mission under way, which lives above the land battle.
struct WorldObject;

// A town person led to the treasure chest joins the landing party: the mission's target goes
// aboard the flagship (Mission_OnUnitJoined on the campaign's mission).
void Land_MissionUnitJoined(WorldObject* unit);
