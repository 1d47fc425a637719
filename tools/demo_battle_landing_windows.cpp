/*
 * Builds the element lists of the landing dialogs from the shared box, button and picture makers,
 * at fixed places inside each window and with the ids the header lists. Deploy1 repeats one row
 * per item, and Deploy2 one row per landing place beside a column of item counts. SelectOfficer is
 * one list with two answer buttons, and Land_Deployment has no elements.
 */
#include "tools/demo_battle_landing_windows.h"

#include "tools/demo_battle_elements.h"

namespace {
using namespace demo_battle;

// A one-line text box, 14 px tall, of the given width.
ClipRect Box(int32_t x, int32_t y, int32_t width) { return {x, y, x + width - 1, y + 13}; }
}  // namespace

std::vector<ElementTemplate> DemoBattle_LandDeploymentElements() { return {}; }

std::vector<ElementTemplate> DemoBattle_Deploy1Elements() {
    std::vector<ElementTemplate> e = {Text(100, Box(104, 4, 36), DEMO_FRAME_TEXT),
                                      Text(101, Box(368, 4, 36), DEMO_FRAME_TEXT)};
    for (int32_t item = 0; item < 6; ++item) {
        // Item i takes ids 6i + 3 to 6i + 8, each row 28 px below the last. Item 5 owns ids 33..38
        // at y 164, so the rows stay clear of the column labels 100 and 101 and of the gauge that
        // starts at y 196.
        const int32_t id = item * 6;
        const int32_t y = 24 + 28 * item;
        e.push_back(Text(id + 3, Box(8, y + 3, 92), DEMO_FRAME_TEXT));
        e.push_back(Text(id + 4, Box(104, y + 3, 36), DEMO_FRAME_TEXT));
        e.push_back(Button(id + 5, Square(144, y), DEMO_FRAME_SMALL, "<"));
        // The track: the wide text box, as long as the slider.
        e.push_back(
            Picture(41 + item, {168, y + 3, 339, y + 16}, DEMO_BANK_BUTTONS, DEMO_FRAME_TEXT_WIDE, EF_CLICKABLE));
        e.push_back(Button(id + 6, Square(344, y), DEMO_FRAME_SMALL, ">"));
        e.push_back(Text(id + 7, Box(368, y + 3, 36), DEMO_FRAME_TEXT));
        // The name again, as wide as the first, so that "Poudre noire" fits.
        e.push_back(Text(id + 8, Box(408, y + 3, 88), DEMO_FRAME_TEXT));
    }
    // The munitions gauge: a plain 20 by 100 box with no flags, under the last item row.
    e.push_back(Blank(50, {8, 196, 27, 295}));
    e.push_back(Text(2, Box(32, 196, 92), DEMO_FRAME_TEXT));
    e.push_back(Button(51, {168, 196, 261, 213}, DEMO_FRAME_WIDE, ""));
    e.push_back(Text(54, Box(168, 220, 92), DEMO_FRAME_TEXT));
    e.push_back(Text(52, Box(268, 196, 36), DEMO_FRAME_TEXT));
    e.push_back(Text(53, Box(268, 220, 36), DEMO_FRAME_TEXT));
    e.push_back(Button(39, {300, 300, 393, 317}, DEMO_FRAME_WIDE, "ANNULER"));
    e.push_back(Button(40, {398, 300, 491, 317}, DEMO_FRAME_WIDE, "OK"));
    return e;
}

// Placed from the top: the window's title bar pushes its content down, so that the content's last
// rows lie below the frame.
std::vector<ElementTemplate> DemoBattle_SelectOfficerElements() {
    return {Blank(3, {4, 4, 487, 362}, EF_CLICKABLE), Button(1, {300, 368, 352, 385}, DEMO_FRAME_ANSWER, ""),
            Button(2, {360, 368, 412, 385}, DEMO_FRAME_ANSWER, "")};
}

std::vector<ElementTemplate> DemoBattle_Deploy2Elements() {
    std::vector<ElementTemplate> e;
    for (int32_t row = 0; row < 12; ++row) {
        // Row r gets ids from 29 + 7r and sits at y 4 + 24r. The last row, 11, uses ids 106..112
        // and ends at y 287, which keeps its ids under the halves' 120..143.
        const int32_t id = 29 + 7 * row;
        const int32_t y = 4 + 24 * row;
        ElementTemplate background = Picture(17 + row, {4, y, 303, y + 19}, DEMO_BANK_POPUPS, DEMO_POPUP_BOAT_ROW);
        // Hover and pressed both show the lit frame, so the row lights while the mouse is over it
        // or pressing it.
        background.images[1] = background.images[2] = Image(DEMO_BANK_POPUPS, DEMO_POPUP_BOAT_ROW_LIT);
        e.push_back(background);
        e.push_back(Picture(id, {8, y + 4, 23, y + 15}, DEMO_BANK_BOAT_ICONS, 0, EF_CLICKABLE));
        // The wide fewer and more halves of the count, beside its small buttons.
        e.push_back(Blank(120 + 2 * row, {28, y, 63, y + 19}, EF_CLICKABLE));
        e.push_back(Blank(121 + 2 * row, {64, y, 99, y + 19}, EF_CLICKABLE));
        e.push_back(Button(id + 1, Square(104, y), DEMO_FRAME_SMALL, "-"));
        e.push_back(Text(id + 3, Box(128, y + 3, 36), DEMO_FRAME_TEXT));
        e.push_back(Button(id + 2, Square(168, y), DEMO_FRAME_SMALL, "+"));
        e.push_back(Button(id + 4, Square(192, y), DEMO_FRAME_SMALL, "<"));
        e.push_back(Text(id + 5, Box(216, y + 3, 60), DEMO_FRAME_TEXT));
        e.push_back(Button(id + 6, Square(280, y), DEMO_FRAME_SMALL, ">"));
    }
    for (int32_t item = 0; item < 7; ++item) {
        // The pool column on the right: item k's name is 2k + 1 and its count 2k + 2, both
        // clickable and 22 px apart. The last pair sits at y 136, above cancel and OK.
        const int32_t y = 4 + 22 * item;
        e.push_back(Text(2 * item + 1, Box(312, y, 92), DEMO_FRAME_TEXT, "", EF_CLICKABLE));
        e.push_back(Text(2 * item + 2, Box(408, y, 36), DEMO_FRAME_TEXT, "", EF_CLICKABLE));
    }
    e.push_back(Button(15, {312, 250, 405, 267}, DEMO_FRAME_WIDE, "ANNULER"));
    e.push_back(Button(16, {312, 272, 405, 289}, DEMO_FRAME_WIDE, "OK"));
    return e;
}
