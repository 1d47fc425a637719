/*
 * Builds the element lists for the battle layout's town dialogs, one function per window, each
 * returning its templates with the ids its handler looks up. Every button is made through
 * ReleaseButton, so all of them act on release; TextButton makes a pressable text whose third
 * picture is copied from its first.
 */
#include "tools/demo_battle_dialog_windows.h"

#include "tools/demo_battle_elements.h"

namespace {
using namespace demo_battle;

// The dialogs' buttons act when let go and hold the press meanwhile.
ElementTemplate ReleaseButton(int32_t id, ClipRect rect, uint16_t frame, const char* caption = "") {
    return Button(id, rect, frame, caption, kReleaseButton);
}

// A text the player may press: its box alike in every state.
ElementTemplate TextButton(int32_t id, ClipRect rect, uint16_t frame) {
    ElementTemplate t = ReleaseButton(id, rect, frame);
    t.images[2] = t.images[0];
    return t;
}
}  // namespace

std::vector<ElementTemplate> DemoBattle_EnvoyElements() {
    return {TextButton(1, {8, 22, 271, 61}, DEMO_FRAME_TEXT_WIDE)};
}

std::vector<ElementTemplate> DemoBattle_TermsGoodsElements() {
    std::vector<ElementTemplate> e = {Blank(1, {8, 22, 391, 141}, EF_WRAP_TEXT),
                                      Blank(20, {40, 146, 91, 159}, kCentredText),
                                      Blank(21, {276, 146, 327, 159}, kCentredText)};
    for (int32_t good = 0; good < 3; ++good) {
        // Rows are 26 pixels apart and 20 tall: goods 0, 1 and 2 start at y 164, 190 and 216, so
        // the last row ends at 235, above the answers at 250.
        const int32_t y = 164 + 26 * good;
        e.push_back(TextButton(5 + good, {40, y, 91, y + 19}, DEMO_FRAME_TEXT));
        e.push_back(ReleaseButton(11 + good, Square(96, y), DEMO_FRAME_SMALL, "<"));
        // The slider lies between the "<" and ">" buttons, 5 pixels below the row's top and 10
        // tall, so it sits in the row's middle.
        e.push_back(Blank(2 + good, {120, y + 5, 247, y + 14}, EF_CLICKABLE));
        e.push_back(ReleaseButton(14 + good, Square(252, y), DEMO_FRAME_SMALL, ">"));
        e.push_back(TextButton(8 + good, {276, y, 327, y + 19}, DEMO_FRAME_TEXT));
    }
    // The hold gauge is a column right of the goods, spanning the offer and all three rows.
    e.push_back(Blank(22, {404, 22, 427, 241}));
    e.push_back(ReleaseButton(18, Answer(140, 250), DEMO_FRAME_ANSWER));
    e.push_back(ReleaseButton(19, Answer(220, 250), DEMO_FRAME_ANSWER));
    return e;
}

std::vector<ElementTemplate> DemoBattle_SurrenderSummaryElements() {
    return {Blank(1, {8, 22, 391, 37}, kCentredText), Blank(100, {8, 42, 391, 207}, EF_WRAP_TEXT),
            ReleaseButton(2, Wide(8, 216), DEMO_FRAME_WIDE), ReleaseButton(3, Wide(152, 216), DEMO_FRAME_WIDE),
            ReleaseButton(4, Wide(296, 216), DEMO_FRAME_WIDE)};
}

std::vector<ElementTemplate> DemoBattle_PressMenElements() {
    return {Blank(1, {8, 22, 311, 45}, EF_WRAP_TEXT),
            TextButton(2, {8, 50, 59, 69}, DEMO_FRAME_TEXT),
            Blank(3, {66, 55, 253, 64}, EF_CLICKABLE),
            TextButton(4, {260, 50, 311, 69}, DEMO_FRAME_TEXT),
            Blank(5, {8, 76, 311, 139}, EF_WRAP_TEXT),
            ReleaseButton(6, Answer(96, 150), DEMO_FRAME_ANSWER),
            ReleaseButton(7, Answer(170, 150), DEMO_FRAME_ANSWER)};
}

std::vector<ElementTemplate> DemoBattle_OfferTermsElements() {
    return {Blank(1, {8, 22, 231, 61}, EF_WRAP_TEXT), ReleaseButton(2, Answer(94, 70), DEMO_FRAME_ANSWER, "OK")};
}
