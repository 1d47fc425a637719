#pragma once
// Parleys on the sailing screen: the enter, update and exit routines of the two parley states of
// a computer fleet, what the three parley windows share (their text, the food offered, the escort
// price and destination), and the fleet-wide moves of rations and pesos a deal makes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/object_ref.h"
#include "ships/ai_codes.h"

struct ShipObject;
struct UiWindow;

// Within this distance of the player the parley window opens.
constexpr int32_t kParleyReach = 45'000;
constexpr size_t kParleyTextSize = 8'096;

struct ParleyState {
    std::array<char, kParleyTextSize> text;  // Windows-1252, zero-terminated
    size_t length;
    float foodTons;        // 0, 1 or 3
    int32_t escortPrice;   // pesos, -1 when there is no deal
    int32_t voyageEscort;  // d when the player escorts to town d, -1 - d when he is escorted
    ObjRef partner;        // the fleet leader the open window talks to
};
extern ParleyState gParley;

int32_t Ai_EnterParley(ShipObject* leader);
void Ai_UpdateParley(ShipObject* leader);
void Ai_ExitParley(ShipObject* leader);

// The window of a parley signal (food, news, escort); null for another signal or while the
// sailing screen has not made it.
UiWindow* Parley_WindowFor(uint8_t signal);

// A new text: the buffer filled with bytes of value 1, then empty.
void Parley_BeginText();
// Appends UTF-8 text (converted) or Windows-1252 bytes; what does not fit is cut off.
void Parley_Append(std::string_view utf8);
void Parley_AppendBytes(std::string_view cp1252);
void Parley_AppendNumber(int64_t value);

// The rations of the ship's fleet in whole tons, truncated after each ship.
int32_t Parley_FleetRations(ShipObject* ship);
// Takes the tons from the ship's fleet, each ship from the leader on giving up to what it holds.
void Parley_TakeRations(ShipObject* ship, float tons);
int64_t Parley_FleetPesos(ShipObject* ship);
// Pays the amount from the ship's fleet, each ship from this one on giving up to what it holds.
void Parley_PayPesos(ShipObject* ship, int64_t amount);
// Adds pesos to one ship's purse, held within its 32 bits.
void Parley_AddPesos(ShipObject* ship, int64_t amount);
// Trims the flagship's orders to its base and stops it where it is.
void Parley_StopFlagship(ShipObject* flagship);
