#pragma once
// The mouse over the sailing screen's sea view (element 50): the cursor and tooltip of what lies
// under it, a left click that attacks, meets, sends or steers, and a right click that selects a
// fleet or the town or routes the fleet to a point.
#include <cstdint>

struct UiEvent;

// Cursor shapes of the cursor bank.
constexpr int kCursorAttack = 1;
constexpr int kCursorPlace = 5;
constexpr int kCursorSail = 6;
constexpr int kCursorNoAction = 7;
constexpr int kCursorNormal = 8;
constexpr int kCursorMeet = 13;

void Sail_ViewHover(UiEvent* event);
void Sail_ViewLeftClick(UiEvent* event);
void Sail_ViewRightPress(UiEvent* event);
