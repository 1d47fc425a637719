#pragma once
// The orders and small services the sailing screen's handlers share: the player's fleet, attacking
// or meeting a ship, steering, the dial's course and heading markers, the signal and colour flags,
// the click sounds and texts of the screen's windows.
#include <cstdint>
#include <string>
#include <vector>

#include "seamap/map_panel.h"

struct ShipObject;
struct UiEvent;
struct UiWindow;
struct UiElement;

// The flagship attacks the ship: an attack order, and the ship's fleet is alarmed against the
// player. The clip is the advisor's remark when the attack came from a click on the view.
void Sail_AttackShip(ShipObject* flagship, ShipObject* ship);
// The flagship sails alongside the ship, the fleet forming up behind it.
void Sail_MeetShip(ShipObject* flagship, ShipObject* ship);
// The flagship steers to a byte heading, the fleet forming up behind it.
void Sail_SteerTo(ShipObject* flagship, uint8_t heading);

// The sailing screen's root element, or null without the window.
UiElement* Sail_ScreenElement(int32_t id);
void Sail_ShowMarker(int32_t id, bool shown);
// The heading marker's target bearing (dial entry 6).
void Sail_SetHeadingTarget(uint8_t heading);

// The flag a box shows or is about to show.
bool Sail_FlagBoxShows(int box, int32_t flag);
// The flag now raised in a box (-1 none).
int32_t Sail_FlagBoxCurrent(int box);

// Shows the player's signal: box 3 raises it, only its button stays pressed, the flagship flies it
// and element 22 names it. A null button presses none.
void Sail_ShowSignal(uint8_t signal, UiElement* pressed);
// The caption of a signal 5..11, or null.
const char* Sail_SignalCaption(uint8_t signal);

// "Audio/Effects/Click4.wav" (group 3) or "Click5.wav" (group 4) at the mouse, full volume.
void Sail_Click(const UiEvent* event, int32_t group);
constexpr int32_t kSailClick = 3;
constexpr int32_t kSailRefused = 4;

// Hides or shows an element of a window.
void Sail_ShowElement(UiWindow* window, int32_t id, bool shown);
