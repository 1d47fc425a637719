#pragma once
// The computer player's groups of ships within a fleet. Only leaving a group is needed so far.
struct ShipObject;

// Takes the ship out of its group ring.
void Ai_LeaveGroup(ShipObject* ship);
