#pragma once
// The element kinds the demo port layout's windows are made of: coloured items and buttons, labels,
// wrapped texts, sprite pictures and plain backdrops, in the port font.
#include <array>
#include <cstdint>
#include <cstdio>

#include "engine/ui/ui_layout.h"

namespace demo_port {
constexpr uint32_t kFont = 4u << kElementFontShift;
constexpr uint32_t kItemFlags = EF_CLICKABLE | EF_CENTRE_X | EF_CENTRE_Y | kFont;
constexpr uint32_t kButtonFlags = kItemFlags | EF_HOLD;
// Button colours: normal, pressed, selected, disabled.
constexpr std::array<uint32_t, 4> kButtonColours = {40, 64, 96, 20};
constexpr uint32_t kPanelColour = 12;

inline ElementTemplate Base(int32_t id, ClipRect rect, uint32_t flags, const char* caption = "") {
    ElementTemplate t;
    t.id = id;
    t.rect = rect;
    t.flags = flags;
    std::snprintf(t.name, sizeof t.name, "%s", caption);
    return t;
}

inline ElementTemplate Item(int32_t id, ClipRect rect, const char* caption, uint32_t flags = kItemFlags) {
    ElementTemplate t = Base(id, rect, flags, caption);
    t.kinds.fill(IMG_COLOUR);
    t.images = kButtonColours;
    return t;
}

inline ElementTemplate Button(int32_t id, ClipRect rect, const char* caption) {
    return Item(id, rect, caption, kButtonFlags);
}

inline ElementTemplate Label(int32_t id, ClipRect rect, const char* caption = "") {
    return Base(id, rect, kFont | EF_CENTRE_Y, caption);
}

inline ElementTemplate Text(int32_t id, ClipRect rect) { return Base(id, rect, kFont | EF_WRAP_TEXT); }

inline ElementTemplate Picture(int32_t id, ClipRect rect, uint16_t entry) {
    ElementTemplate t = Base(id, rect, 0);
    t.kinds.fill(IMG_SPRITE);
    t.images.fill(entry);
    return t;
}

inline ElementTemplate Backdrop(ClipRect rect, int32_t id = 0) {
    ElementTemplate t = Base(id, rect, 0);
    t.kinds.fill(IMG_COLOUR);
    t.images.fill(kPanelColour);
    return t;
}

inline ClipRect Row(int32_t left, int32_t top, int32_t right, int32_t height) {
    return {left, top, right, top + height - 1};
}
}  // namespace demo_port
