#pragma once
// How a computer fleet regards the player: whether it recognises him, its attitude (0 hostile ..
// 5 friendly), the attitude frozen when the player meets it, the enemy fleet it picks among its
// contacts, and the ships of a fleet able to fight.
#include <cstdint>

struct ShipObject;

bool Ai_IsRecognised(ShipObject* leader);
// The percent chance of recognising the player at the nation report (5..95; 0 without a captain).
int32_t Ai_RecognitionChance(ShipObject* leader);
void Ai_UpdateAttitude(ShipObject* leader);
// Freezes the recognition and the attitude when the player meets the fleet; true when the fleet
// then treats the player as hostile. Once frozen, false and nothing changes.
bool Ai_DecideAttitude(ShipObject* ship);
// The nearest fleet leader among the leader's contacts that the fleet would fight, or null.
ShipObject* Ai_ChooseEnemyFleet(ShipObject* leader);
bool Ai_CanFight(const ShipObject* ship);
// The fleet's ships, rowing boats aside, that can fight.
int32_t Ai_CountFighters(ShipObject* ship);
