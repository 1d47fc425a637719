#pragma once
// The player's fleet at the start of a campaign.
#include <cstdint>

struct NewGameSettings;
struct ShipObject;

constexpr int kStartOfficerCount = 3;
constexpr int32_t kHoldInPortEntry = 77;  // Order_HoldInPort in the behaviour callback table
constexpr int32_t kOrderArrivalCode = 24;

// Destroys the player's old fleet and creates the new flagship with its officers, men and stores,
// in port at the home town. Without settings the tuning block's class and home town are used.
// A class the ship creation refuses leaves no flagship. Returns true.
bool Screen_CreatePlayerFleet(const NewGameSettings* settings);

// The pieces a resumed career shares with the new game's fleet.
// Destroys the player's ships one by one.
void Player_DestroyFleet();
// Three officers drawn in turn (first name, surname, five skills, portrait), then the captain.
void Player_AddStartOfficers(ShipObject* ship);
// The ship's last town and destination become the town; it lies there in port, held by its order.
void Player_PutInPort(ShipObject* ship, uint8_t town);
