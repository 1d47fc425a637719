#pragma once
// The installer's two push buttons, drawn into its 8-bit window picture: the raised and pressed
// looks of a system push button and a small built-in typeface for the labels.
#include <cstdint>
#include <string_view>

#include "engine/platform/surface.h"

struct UpdButtonRect {
    int32_t left;
    int32_t top;
    int32_t width;
    int32_t height;
};

enum class UpdButton { None, Install, Exit };

constexpr UpdButtonRect kUpdInstallButtonRect{22, 195, 84, 24};
constexpr UpdButtonRect kUpdExitButtonRect{214, 195, 84, 24};

// The button under a point of the client area.
UpdButton Upd_ButtonAt(int32_t x, int32_t y);

// The palette entries that stand for the system's button colours.
struct UpdButtonColours {
    uint8_t face;
    uint8_t highlight;
    uint8_t shadow;
    uint8_t darkShadow;
    uint8_t text;
};
UpdButtonColours Upd_ButtonColours(const Palette& palette);

// True when the typeface has every character of the label.
bool Upd_CanDrawLabel(std::string_view label);
// Draws the button with its label centred; a pressed button is sunken and its label moves one
// pixel right and down. Everything is clipped to the surface (an 8-bit one).
void Upd_DrawButton(Surface& surface, const UpdButtonRect& rect, std::string_view label, bool pressed,
                    const UpdButtonColours& colours);
