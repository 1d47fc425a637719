#pragma once
// The start-up screen's new-game page: captain and flagship names, the start year with its
// description and home town, the start values, and "Commencer".
#include <cstdint>

struct UiElement;
struct UiEvent;

constexpr uint16_t kFirstStartYear = 1625;
constexpr uint16_t kLastStartYear = 1700;

// The home town of a start year: la Tortue before 1660, Port Royal to 1690, then Nassau.
uint8_t Menu_HomeTownForYear(uint16_t year);
// Shows the year's description "gfx/su/%d.txt" in the element (its last byte cut for the NUL);
// a missing or empty file shows nothing.
void Menu_ShowYearText(UiElement* element, uint16_t year);

int Menu_NewGameHandler(UiEvent* event);
