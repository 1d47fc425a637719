#pragma once
// The demo port layout's element makers, shared by the files that lay out its windows: plain
// elements, coloured items and buttons with their captions, labels, wrapped texts, pictures of the
// port bank and panel backdrops, in the port font.
#include <array>
#include <cstdint>
#include <cstdio>

#include "engine/ui/ui_element.h"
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

inline ElementTemplate Coloured(int32_t id, ClipRect rect, uint32_t flags, const std::array<uint32_t, 4>& colours,
                                const char* caption = "") {
    ElementTemplate t = Base(id, rect, flags, caption);
    t.kinds.fill(IMG_COLOUR);
    t.images = colours;
    return t;
}

inline ElementTemplate Item(int32_t id, ClipRect rect, const char* caption, uint32_t flags = kItemFlags) {
    return Coloured(id, rect, flags, kButtonColours, caption);
}

inline ElementTemplate Button(int32_t id, ClipRect rect, const char* caption, uint32_t flags = kButtonFlags) {
    return Item(id, rect, caption, flags);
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

// A panel's fill under every other element.
inline ElementTemplate Backdrop(ClipRect rect, int32_t id = 0) {
    return Coloured(id, rect, 0, {kPanelColour, kPanelColour, kPanelColour, kPanelColour});
}

inline ClipRect At(int32_t left, int32_t top, int32_t width, int32_t height) {
    return {left, top, left + width - 1, top + height - 1};
}

inline ClipRect Row(int32_t left, int32_t top, int32_t right, int32_t height) {
    return {left, top, right, top + height - 1};
}
}  // namespace demo_port
