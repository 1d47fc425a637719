#pragma once
// The boarding action between two lashed ships: the captain rating and boarding morale, the
// rounds of losses, the start and the end of the action, and the steps that the boarding and
// boarded modes run each battle tick. The attacker's action animation is the action's state:
// 0 idle, 7 or 8 fighting (the player's or a computer party), 6 or 1 ended.
#include <cstdint>

struct ShipObject;

constexpr int32_t kActionIdle = 0;
constexpr int32_t kActionPlayerLost = 1;
constexpr int32_t kActionPlayerWon = 6;
constexpr int32_t kActionPlayerFights = 7;
constexpr int32_t kActionComputerFights = 8;

void Ship_UpdateCaptainRating(ShipObject* ship);
void Combat_UpdateBoardingMorale(ShipObject* ship);
// The men the ship kills on its partner's side in one round.
uint32_t Combat_BoardingRound(ShipObject* ship);
void Combat_StartBoarding(ShipObject* ship);
void Combat_CallOffBoarding(ShipObject* ship);
// The attacker's and the defender's step, after keeping alongside the live partner.
void Combat_BoardingStep(ShipObject* ship);
void Combat_BoardedStep(ShipObject* ship);
