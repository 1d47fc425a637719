#pragma once
// The start-up screen's load page: the seven save slots, one to choose, and "Charger".
#include <cstdint>

struct UiEvent;

int Menu_LoadGameHandler(UiEvent* event);
// Loads the slot on the main thread once the fade to black has ended; a refused file fades the
// menu back in with the normal pointer and the refusal click.
void Menu_LoadSlot(int slot, int32_t mouseX, int32_t mouseY);
