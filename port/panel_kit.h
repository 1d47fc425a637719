#pragma once
// What the recruitment and share-out panels share: the clicks, texts and the side-bar item they
// show selected.
#include <cstdint>
#include <string_view>

struct UiEvent;
struct UiWindow;

// The port's tooltip font.
constexpr int32_t kPortTooltipFont = 9;

// Writes the UTF-8 text into the window's element in the player's encoding.
void Panel_SetText(UiWindow* window, int32_t id, std::string_view utf8);
// Shows the side bar's item selected, and only it among the services.
void Panel_SelectMenuItem(int32_t item);
