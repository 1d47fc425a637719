#include "tools/demo_battle_dialog_windows.h"

#include <cstdio>

#include "engine/core/text.h"
#include "engine/ui/ui_element.h"
#include "tools/demo_battle.h"

namespace {
// Buttons act when let go and hold the press meanwhile.
constexpr uint32_t kButton = EF_CLICKABLE | EF_HOLD;
constexpr uint32_t kCentredText = EF_CENTRE_X | EF_CENTRE_Y;

ElementTemplate Blank(int32_t id, ClipRect rect, uint32_t flags = 0) {
    ElementTemplate t;
    t.id = id;
    t.rect = rect;
    t.flags = flags;
    return t;
}

// The demo's button family: its normal frame, the next one when pressed, the caption centred.
ElementTemplate Button(int32_t id, ClipRect rect, uint16_t frame, const char* caption = "") {
    ElementTemplate t = Blank(id, rect, kButton | kCentredText);
    std::snprintf(t.name, sizeof t.name, "%s", Text_ToCp1252(caption).c_str());
    t.kinds.fill(IMG_SPRITE);
    t.images.fill(DEMO_BANK_BUTTONS | (static_cast<uint32_t>(frame) << 16));
    t.images[2] = DEMO_BANK_BUTTONS | (static_cast<uint32_t>(frame + 1) << 16);
    return t;
}

// A text the player may press: its box alike in every state.
ElementTemplate TextButton(int32_t id, ClipRect rect, uint16_t frame) {
    ElementTemplate t = Button(id, rect, frame);
    t.images[2] = t.images[0];
    return t;
}

ClipRect Square(int32_t x, int32_t y) { return {x, y, x + 19, y + 19}; }
ClipRect Answer(int32_t x, int32_t y) { return {x, y, x + 52, y + 17}; }
ClipRect Wide(int32_t x, int32_t y) { return {x, y, x + 93, y + 17}; }
}  // namespace

std::vector<ElementTemplate> DemoBattle_EnvoyElements() {
    return {TextButton(1, {8, 22, 271, 61}, DEMO_FRAME_TEXT_WIDE)};
}

std::vector<ElementTemplate> DemoBattle_TermsGoodsElements() {
    std::vector<ElementTemplate> e = {Blank(1, {8, 22, 391, 141}, EF_WRAP_TEXT),
                                      Blank(20, {40, 146, 91, 159}, kCentredText),
                                      Blank(21, {276, 146, 327, 159}, kCentredText)};
    for (int32_t good = 0; good < 3; ++good) {
        const int32_t y = 164 + 26 * good;
        e.push_back(TextButton(5 + good, {40, y, 91, y + 19}, DEMO_FRAME_TEXT));
        e.push_back(Button(11 + good, Square(96, y), DEMO_FRAME_SMALL, "<"));
        e.push_back(Blank(2 + good, {120, y + 5, 247, y + 14}, EF_CLICKABLE));
        e.push_back(Button(14 + good, Square(252, y), DEMO_FRAME_SMALL, ">"));
        e.push_back(TextButton(8 + good, {276, y, 327, y + 19}, DEMO_FRAME_TEXT));
    }
    e.push_back(Blank(22, {404, 22, 427, 241}));
    e.push_back(Button(18, Answer(140, 250), DEMO_FRAME_ANSWER));
    e.push_back(Button(19, Answer(220, 250), DEMO_FRAME_ANSWER));
    return e;
}

std::vector<ElementTemplate> DemoBattle_SurrenderSummaryElements() {
    return {Blank(1, {8, 22, 391, 37}, kCentredText), Blank(100, {8, 42, 391, 207}, EF_WRAP_TEXT),
            Button(2, Wide(8, 216), DEMO_FRAME_WIDE), Button(3, Wide(152, 216), DEMO_FRAME_WIDE),
            Button(4, Wide(296, 216), DEMO_FRAME_WIDE)};
}

std::vector<ElementTemplate> DemoBattle_PressMenElements() {
    return {Blank(1, {8, 22, 311, 45}, EF_WRAP_TEXT),      TextButton(2, {8, 50, 59, 69}, DEMO_FRAME_TEXT),
            Blank(3, {66, 55, 253, 64}, EF_CLICKABLE),     TextButton(4, {260, 50, 311, 69}, DEMO_FRAME_TEXT),
            Blank(5, {8, 76, 311, 139}, EF_WRAP_TEXT),     Button(6, Answer(96, 150), DEMO_FRAME_ANSWER),
            Button(7, Answer(170, 150), DEMO_FRAME_ANSWER)};
}

std::vector<ElementTemplate> DemoBattle_OfferTermsElements() {
    return {Blank(1, {8, 22, 231, 61}, EF_WRAP_TEXT), Button(2, Answer(94, 70), DEMO_FRAME_ANSWER, "OK")};
}
