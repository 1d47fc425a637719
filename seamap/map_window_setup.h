#pragma once
// The sea map's windows made from its layout, each with its handler.
#include <cstdint>
#include <span>

struct SpriteBank;
struct UiWindow;

// Creates the layout's windows (closed) with their handlers; the panel, "MainBackDrop", becomes
// gPanelWindow and the screen's root window. A layout without a window leaves that window out.
void Map_CreateWindows(std::span<const uint8_t> layout, SpriteBank* bank);
