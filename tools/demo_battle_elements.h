#pragma once
// The demo battle layout's element makers, shared by the files that lay out its windows: plain
// boxes, pictures of the battle screen's banks, the button family with its caption, and text boxes.
#include <cstdint>
#include <cstdio>

#include "engine/core/text.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_layout.h"
#include "tools/demo_battle.h"

namespace demo_battle {
constexpr uint32_t kButton = EF_CLICKABLE;
// Buttons that act when let go hold the press.
constexpr uint32_t kReleaseButton = kButton | EF_HOLD;
constexpr uint32_t kCentredText = EF_CENTRE_X | EF_CENTRE_Y;
// The events a window asks for when its handler answers the mouse entering and leaving its
// elements: tooltips, lit rows, cursors.
constexpr uint32_t kHoverEvents = UIEV_ELEMENT_ENTER | UIEV_ELEMENT_LEAVE;

inline uint32_t Image(uint16_t entry, uint16_t frame) { return entry | (static_cast<uint32_t>(frame) << 16); }

inline ElementTemplate Blank(int32_t id, ClipRect rect, uint32_t flags = 0, const char* text = "") {
    ElementTemplate t;
    t.id = id;
    t.rect = rect;
    t.flags = flags;
    std::snprintf(t.name, sizeof t.name, "%s", Text_ToCp1252(text).c_str());
    return t;
}

inline ElementTemplate Picture(int32_t id, ClipRect rect, uint16_t entry, uint16_t frame, uint32_t flags = 0,
                               const char* text = "") {
    ElementTemplate t = Blank(id, rect, flags, text);
    t.kinds.fill(IMG_SPRITE);
    t.images.fill(Image(entry, frame));
    return t;
}

// Normal, hover, pressed and disabled images: the family's normal frame but when pressed; the
// caption centred on them.
inline ElementTemplate Button(int32_t id, ClipRect rect, uint16_t frame, const char* caption = "",
                              uint32_t flags = kButton) {
    ElementTemplate t = Picture(id, rect, DEMO_BANK_BUTTONS, frame, flags | kCentredText, caption);
    t.images[2] = Image(DEMO_BANK_BUTTONS, static_cast<uint16_t>(frame + 1));
    return t;
}

// A text the screen writes, on a box of its own so that it reads over the panel's fill.
inline ElementTemplate Text(int32_t id, ClipRect rect, uint16_t frame, const char* text = "", uint32_t flags = 0) {
    return Picture(id, rect, DEMO_BANK_BUTTONS, frame, flags | EF_CENTRE_Y, text);
}

inline ClipRect Square(int32_t x, int32_t y) { return {x, y, x + 19, y + 19}; }
inline ClipRect Wide(int32_t x, int32_t y) { return {x, y, x + 93, y + 17}; }
inline ClipRect Answer(int32_t x, int32_t y) { return {x, y, x + 52, y + 17}; }
}  // namespace demo_battle
