#include "tools/demo_battle_landing_windows.h"

#include <cstdio>

#include "tools/demo_battle.h"

namespace {
constexpr uint32_t kCentred = EF_CENTRE_X | EF_CENTRE_Y;

uint32_t LandingImage(uint16_t entry, uint16_t frame) { return entry | (static_cast<uint32_t>(frame) << 16); }

ElementTemplate LandingBlank(int32_t id, ClipRect rect, uint32_t flags = 0) {
    ElementTemplate t;
    t.id = id;
    t.rect = rect;
    t.flags = flags;
    return t;
}

ElementTemplate LandingPicture(int32_t id, ClipRect rect, uint16_t entry, uint16_t frame, uint32_t flags = 0) {
    ElementTemplate t = LandingBlank(id, rect, flags);
    t.kinds.fill(IMG_SPRITE);
    t.images.fill(LandingImage(entry, frame));
    return t;
}

// A button acting when pressed, its caption centred; pressed it shows the family's next frame.
ElementTemplate LandingButton(int32_t id, ClipRect rect, uint16_t frame, const char* caption) {
    ElementTemplate t = LandingPicture(id, rect, DEMO_BANK_BUTTONS, frame, EF_CLICKABLE | kCentred);
    t.images[2] = LandingImage(DEMO_BANK_BUTTONS, static_cast<uint16_t>(frame + 1));
    std::snprintf(t.name, sizeof t.name, "%s", caption);
    return t;
}

// A text the handler writes, on a box of its own.
ElementTemplate LandingText(int32_t id, ClipRect rect, uint32_t flags = 0) {
    return LandingPicture(id, rect, DEMO_BANK_BUTTONS, DEMO_FRAME_TEXT, flags | EF_CENTRE_Y);
}

ClipRect Small(int32_t x, int32_t y) { return {x, y, x + 19, y + 19}; }
ClipRect Box(int32_t x, int32_t y, int32_t width) { return {x, y, x + width - 1, y + 13}; }
}  // namespace

std::vector<ElementTemplate> DemoBattle_LandDeploymentElements() { return {}; }

std::vector<ElementTemplate> DemoBattle_Deploy1Elements() {
    std::vector<ElementTemplate> e = {LandingText(100, Box(104, 4, 36)), LandingText(101, Box(368, 4, 36))};
    for (int32_t item = 0; item < 6; ++item) {
        const int32_t id = item * 6;
        const int32_t y = 24 + 28 * item;
        e.push_back(LandingText(id + 3, Box(8, y + 3, 92)));
        e.push_back(LandingText(id + 4, Box(104, y + 3, 36)));
        e.push_back(LandingButton(id + 5, Small(144, y), DEMO_FRAME_SMALL, "<"));
        // The track: the wide text box, as long as the slider.
        e.push_back(LandingPicture(41 + item, {168, y + 3, 359, y + 16}, DEMO_BANK_BUTTONS, DEMO_FRAME_TEXT_WIDE,
                                   EF_CLICKABLE));
        e.push_back(LandingButton(id + 6, Small(364, y), DEMO_FRAME_SMALL, ">"));
        e.push_back(LandingText(id + 7, Box(388, y + 3, 36)));
        e.push_back(LandingText(id + 8, Box(428, y + 3, 60)));
    }
    e.push_back(LandingBlank(50, {8, 196, 27, 295}));
    e.push_back(LandingText(2, Box(32, 196, 92)));
    e.push_back(LandingButton(51, {168, 196, 261, 213}, DEMO_FRAME_WIDE, ""));
    e.push_back(LandingText(54, Box(168, 220, 92)));
    e.push_back(LandingText(52, Box(268, 196, 36)));
    e.push_back(LandingText(53, Box(268, 220, 36)));
    e.push_back(LandingButton(39, {300, 300, 393, 317}, DEMO_FRAME_WIDE, "ANNULER"));
    e.push_back(LandingButton(40, {398, 300, 491, 317}, DEMO_FRAME_WIDE, "OK"));
    return e;
}

// Placed from the top: the window's title bar pushes its content down, so that the content's last
// rows lie below the frame.
std::vector<ElementTemplate> DemoBattle_SelectOfficerElements() {
    return {LandingBlank(3, {4, 4, 487, 362}, EF_CLICKABLE),
            LandingButton(1, {300, 368, 352, 385}, DEMO_FRAME_ANSWER, ""),
            LandingButton(2, {360, 368, 412, 385}, DEMO_FRAME_ANSWER, "")};
}

std::vector<ElementTemplate> DemoBattle_Deploy2Elements() {
    std::vector<ElementTemplate> e;
    for (int32_t row = 0; row < 12; ++row) {
        const int32_t id = 29 + 7 * row;
        const int32_t y = 4 + 24 * row;
        ElementTemplate background =
            LandingPicture(17 + row, {4, y, 303, y + 19}, DEMO_BANK_POPUPS, DEMO_POPUP_BOAT_ROW);
        background.images[1] = background.images[2] = LandingImage(DEMO_BANK_POPUPS, DEMO_POPUP_BOAT_ROW_LIT);
        e.push_back(background);
        e.push_back(LandingPicture(id, {8, y + 4, 23, y + 15}, DEMO_BANK_BOAT_ICONS, 0, EF_CLICKABLE));
        // The wide fewer and more halves of the count, beside its small buttons.
        e.push_back(LandingBlank(120 + 2 * row, {28, y, 63, y + 19}, EF_CLICKABLE));
        e.push_back(LandingBlank(121 + 2 * row, {64, y, 99, y + 19}, EF_CLICKABLE));
        e.push_back(LandingButton(id + 1, Small(104, y), DEMO_FRAME_SMALL, "-"));
        e.push_back(LandingText(id + 3, Box(128, y + 3, 36)));
        e.push_back(LandingButton(id + 2, Small(168, y), DEMO_FRAME_SMALL, "+"));
        e.push_back(LandingButton(id + 4, Small(192, y), DEMO_FRAME_SMALL, "<"));
        e.push_back(LandingText(id + 5, Box(216, y + 3, 60)));
        e.push_back(LandingButton(id + 6, Small(280, y), DEMO_FRAME_SMALL, ">"));
    }
    for (int32_t item = 0; item < 7; ++item) {
        const int32_t y = 4 + 22 * item;
        e.push_back(LandingText(2 * item + 1, Box(312, y, 92), EF_CLICKABLE));
        e.push_back(LandingText(2 * item + 2, Box(408, y, 36), EF_CLICKABLE));
    }
    e.push_back(LandingButton(15, {312, 250, 405, 267}, DEMO_FRAME_WIDE, "ANNULER"));
    e.push_back(LandingButton(16, {312, 272, 405, 289}, DEMO_FRAME_WIDE, "OK"));
    return e;
}
