// The demo victory layout "gfx/vs/vs.kxt": the right-hand window, the ship and town panels left of
// it and the pop-ups, each with the element ids the screen's handlers look up.
#include <array>
#include <cstdio>
#include <string>
#include <utility>

#include "battle/victory_state.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_windows.h"
#include "tools/demo_battle.h"
#include "tools/demo_battle_elements.h"
#include "tools/demo_victory.h"

namespace {
using namespace demo_battle;

// The right-hand window takes the screen's last 200 columns; the panels fill the rest.
constexpr ClipRect kRightSideRect = {600, 0, 799, 599};
constexpr ClipRect kPanelRect = {0, 0, 599, 599};
constexpr ClipRect kMessageRect = {250, 240, 549, 359};
constexpr ClipRect kStdMessageRect = {250, 249, 549, 349};
constexpr ClipRect kCashPopupRect = {140, 192, 459, 407};
constexpr uint32_t kPopup = WF_KEEP_ON_SCREEN;

ClipRect Long(int32_t x, int32_t y) { return {x, y, x + kDemoVictoryLongButtonWidth - 1, y + 17}; }
ClipRect Line(int32_t x, int32_t y, int32_t right) { return {x, y, right, y + 13}; }

ElementTemplate LongButton(int32_t id, int32_t x, int32_t y, const char* caption, uint32_t flags) {
    return Button(id, Long(x, y), kDemoVictoryLongButton, caption, flags);
}

// The advisor (5), the fame, infamy and gold with their labels (1..3, 6..8), the town panels'
// buttons (10..15), the two modes (16, 17) and the three actions (18..20) with the line under them
// (21), the title 29, the logbook (100) and the four ways out (25..28).
std::vector<ElementTemplate> RightSideElements() {
    std::vector<ElementTemplate> e = {Blank(5, {30, 6, 169, 125}, kButton)};
    const std::array<std::pair<int32_t, const char*>, 3> labels = {{{6, "CÉLÉBRITÉ"}, {7, "INFAMIE"}, {8, "BUTIN"}}};
    for (size_t i = 0; i < labels.size(); ++i) {
        const int32_t y = 132 + 16 * static_cast<int32_t>(i);
        e.push_back(Blank(labels[i].first, Line(4, y, 97), EF_CENTRE_Y, labels[i].second));
        e.push_back(Text(static_cast<int32_t>(i) + 1, Line(102, y, 193), DEMO_FRAME_TEXT));
    }
    e.push_back(Blank(29, Line(4, 182, 195), kCentredText, "VICTOIRE"));
    const std::array<const char*, 6> panels = {"BUTIN", "OCCUPER", "TORTURER", "DETRUIRE", "NAVIRE", "VILLE"};
    for (size_t i = 0; i < panels.size(); ++i) {
        const int32_t x = 4 + 98 * static_cast<int32_t>(i % 2);
        const int32_t y = 200 + 22 * static_cast<int32_t>(i / 2);
        e.push_back(Button(10 + static_cast<int32_t>(i), Wide(x, y), DEMO_FRAME_WIDE, panels[i]));
    }
    e.push_back(Button(16, Wide(4, 272), DEMO_FRAME_WIDE, "UN SEUL"));
    e.push_back(Button(17, Wide(102, 272), DEMO_FRAME_WIDE, "TOUS"));
    e.push_back(LongButton(18, 7, 294, "DEROBER NAVIRE", kReleaseButton));
    e.push_back(LongButton(19, 7, 316, "TUER CET EQUIPAGE", kReleaseButton));
    e.push_back(LongButton(20, 7, 338, "COULER LE NAVIRE", kReleaseButton));
    e.push_back(Blank(21, Line(4, 360, 195), kCentredText));
    e.push_back(Button(100, Wide(53, 500), DEMO_FRAME_WIDE, "JOURNAL"));
    const std::array<const char*, 4> exits = {"PORT", "CARTE", "NID", "BATAILLE"};
    for (size_t i = 0; i < exits.size(); ++i) {
        const int32_t x = 4 + 98 * static_cast<int32_t>(i % 2);
        const int32_t y = 532 + 22 * static_cast<int32_t>(i / 2);
        e.push_back(Button(25 + static_cast<int32_t>(i), Wide(x, y), DEMO_FRAME_WIDE, exits[i], kReleaseButton));
    }
    return e;
}

// Row slot k of the transfer table: the name (100 + 10k), the enemy's number, give back, the
// slider, take, the fleet's number and the name again (101..106 + 10k).
void AddTableSlot(std::vector<ElementTemplate>& e, int32_t k) {
    const int32_t id = 100 + 10 * k;
    const int32_t y = 236 + 30 * k;
    e.push_back(Blank(id, {4, y, 103, y + 19}, EF_CENTRE_Y));
    e.push_back(Blank(id + 1, {106, y, 153, y + 19}, EF_RIGHT | EF_CENTRE_Y));
    e.push_back(Button(id + 2, Square(158, y), DEMO_FRAME_SMALL, "-"));
    e.push_back(Blank(id + 3, {182, y + 3, 377, y + 16}, kButton));
    e.push_back(Button(id + 4, Square(382, y), DEMO_FRAME_SMALL, "+"));
    e.push_back(Blank(id + 5, {406, y, 453, y + 19}, EF_CENTRE_Y));
    e.push_back(Blank(id + 6, {458, y, 549, y + 19}, EF_CENTRE_Y));
}

// The selected ship: its name (1) between the selector (2, 3), its picture (6) between the turn
// buttons (4, 5) and its place in the list (22); the modes (52, 53) with their labels (50, 51), the
// ship's lines 17..21, the table's title and headings (54, 160, 161), six row slots, the arrows
// (58, 59), the load gauge (99), the wreck's line (165..167) and the three actions (55..57).
std::vector<ElementTemplate> SeaPillageElements() {
    std::vector<ElementTemplate> e = {
        Button(2, Square(124, 6), DEMO_FRAME_SMALL, "<", kReleaseButton),
        Blank(1, {148, 6, 451, 25}, kCentredText),
        Button(3, Square(456, 6), DEMO_FRAME_SMALL, ">", kReleaseButton),
        Blank(22, {480, 6, 595, 25}, kCentredText),
        Button(4, Square(124, 96), DEMO_FRAME_SMALL, "<", kReleaseButton),
        Blank(6, {148, 30, 451, 189}),
        Button(5, Square(456, 96), DEMO_FRAME_SMALL, ">", kReleaseButton),
        Button(52, Square(4, 30), DEMO_FRAME_SMALL, "1"),
        Blank(50, {28, 30, 119, 49}, EF_CENTRE_Y, "UN SEUL"),
        Button(53, Square(4, 54), DEMO_FRAME_SMALL, "*"),
        Blank(51, {28, 54, 119, 73}, EF_CENTRE_Y, "TOUS"),
    };
    for (int32_t id = 17; id <= 21; ++id) e.push_back(Blank(id, Line(480, 30 + 18 * (id - 17), 595), EF_CENTRE_Y));
    e.push_back(Blank(54, Line(4, 198, 299), EF_CENTRE_Y, "PRISONNIERS ET OBJETS"));
    e.push_back(Blank(160, Line(106, 216, 153), EF_RIGHT | EF_CENTRE_Y, "ENNEMI"));
    e.push_back(Blank(161, Line(406, 216, 499), EF_CENTRE_Y, "FLOTTE"));
    for (int32_t k = 0; k < 6; ++k) AddTableSlot(e, k);
    e.push_back(Button(58, Square(560, 236), DEMO_FRAME_SMALL, "^"));
    e.push_back(Button(59, Square(560, 386), DEMO_FRAME_SMALL, "v"));
    // The gauge's top moves; its bottom stays, 87 pixels under the top of a full hold.
    ElementTemplate gauge = Blank(99, {564, 262, 575, 349});
    gauge.kinds[0] = IMG_COLOUR;
    gauge.images[0] = 68;
    e.push_back(gauge);
    e.push_back(Blank(165, {4, 424, 595, 451}, EF_WRAP_TEXT));
    e.push_back(Blank(166, Line(4, 456, 295), EF_CENTRE_Y));
    e.push_back(Blank(167, Line(300, 456, 595), EF_CENTRE_Y));
    e.push_back(LongButton(55, 4, 560, "DEROBER NAVIRE", kReleaseButton));
    e.push_back(LongButton(56, 207, 560, "TUER CET EQUIPAGE", kReleaseButton));
    e.push_back(LongButton(57, 410, 560, "COULER LE NAVIRE", kReleaseButton));
    return e;
}

// The icon (1), the text (2), a second button the screen hides (3) and OK (4). The box is as high
// as the screen fits it for a short text, so its buttons lie inside it whatever the text.
std::vector<ElementTemplate> StdMessageElements() {
    return {Picture(1, {8, 8, 47, 47}, kVictoryMessageIconEntry, 0), Blank(2, {56, 8, 290, 64}, EF_WRAP_TEXT),
            Button(3, {56, 72, 108, 89}, DEMO_FRAME_ANSWER, "NON", kReleaseButton),
            Button(4, {123, 72, 175, 89}, DEMO_FRAME_ANSWER, "OK", kReleaseButton)};
}

// The surrender (1) and the land battle's report (503).
std::vector<ElementTemplate> BootyElements() {
    return {Blank(1, {20, 20, 579, 39}, kCentredText), Blank(503, {20, 50, 579, 579}, EF_WRAP_TEXT)};
}

// The battle screen's salvage pop-up, its OK captioned.
std::vector<ElementTemplate> CashPopupElements() {
    std::vector<ElementTemplate> e = DemoBattle_SalvageElements();
    for (ElementTemplate& element : e)
        if (element.id == 20) std::snprintf(element.name, sizeof element.name, "OK");
    return e;
}

// The question (316), the five actions (301..305) and what each says (306..310).
std::vector<ElementTemplate> DestroyElements() {
    const std::array<const char*, 5> captions = {"BATIMENTS", "SOLDATS", "MILICIENS", "CIVILS", "RASER"};
    std::vector<ElementTemplate> e = {Blank(316, {20, 20, 579, 39}, kCentredText)};
    for (int32_t i = 0; i < 5; ++i) {
        const int32_t y = 60 + 36 * i;
        e.push_back(Button(301 + i, Wide(20, y), DEMO_FRAME_WIDE, captions[static_cast<size_t>(i)]));
        e.push_back(Blank(306 + i, {124, y, 579, y + 17}, EF_CENTRE_Y));
    }
    return e;
}

// The candidate clicked (201, 208), the question (233, 234), the skills' headings (235..239), the
// arrows (202, 207), four rows of portrait, number, name and five skills, and appoint (266).
std::vector<ElementTemplate> OccupyElements() {
    std::vector<ElementTemplate> e = {
        Blank(201, {20, 20, 119, 139}, kCentredText),
        Blank(208, {20, 144, 179, 163}, EF_CENTRE_Y),
        Blank(233, Line(200, 20, 579), kCentredText, "Qui souhaitez-vous nommer"),
        Blank(234, Line(200, 36, 579), kCentredText, "gouverneur de cette ville ?"),
        Button(202, Square(200, 176), DEMO_FRAME_SMALL, "^"),
        Button(207, Square(200, 436), DEMO_FRAME_SMALL, "v"),
        Button(266, Wide(20, 480), DEMO_FRAME_WIDE, "NOMMER"),
    };
    const std::array<const char*, 5> headings = {"Canonnage", "Autorite", "Combat", "Navigation", "Loyauté"};
    for (int32_t j = 0; j < 5; ++j)
        e.push_back(
            Blank(235 + j, Line(300 + 59 * j, 60, 357 + 59 * j), kCentredText, headings[static_cast<size_t>(j)]));
    for (int32_t k = 0; k < 4; ++k) {
        const int32_t y = 80 + 64 * k;
        e.push_back(Blank(203 + k, {140, y, 195, y + 55}, kButton | kCentredText));
        e.push_back(Blank(240 + k, Line(122, y + 2, 137), EF_CENTRE_Y));
        e.push_back(Blank(209 + k, {200, y + 20, 295, y + 35}, EF_CENTRE_Y));
        for (int32_t j = 0; j < 5; ++j)
            e.push_back(Blank(213 + 5 * k + j, {300 + 59 * j, y + 20, 357 + 59 * j, y + 35}, kCentredText));
    }
    return e;
}

// The question (106), the five levels (101..105) with their labels (108..112) and the governor's
// answers (113..117), and the treasure taken (118).
std::vector<ElementTemplate> TortureElements() {
    std::vector<ElementTemplate> e = {Blank(106, {20, 20, 579, 79}, EF_WRAP_TEXT)};
    for (int32_t level = 0; level < 5; ++level) {
        const int32_t y = 100 + 44 * level;
        e.push_back(Button(101 + level, Square(20, y), DEMO_FRAME_SMALL, std::to_string(level + 1).c_str()));
        e.push_back(Blank(108 + level, {46, y, 165, y + 19}, EF_CENTRE_Y));
        e.push_back(Blank(113 + level, {170, y, 579, y + 39}, EF_WRAP_TEXT));
    }
    e.push_back(Blank(118, {20, 330, 579, 363}, EF_WRAP_TEXT));
    return e;
}
}  // namespace

std::vector<uint8_t> DemoVictory_Layout() {
    LayoutDesc layout;
    Ui_AddLayoutWindow(layout, "RightSide", 0, kRightSideRect, RightSideElements());
    Ui_AddLayoutWindow(layout, "SeaPillage", 0, kPanelRect, SeaPillageElements());
    Ui_AddLayoutWindow(layout, "BackDrop", WF_NO_HIT, kPanelRect, {});
    Ui_AddLayoutWindow(layout, "MessageWindow", kPopup, kMessageRect, {});
    Ui_AddLayoutWindow(layout, "Destroy", 0, kPanelRect, DestroyElements());
    Ui_AddLayoutWindow(layout, "Occupy", 0, kPanelRect, OccupyElements());
    Ui_AddLayoutWindow(layout, "Torture", 0, kPanelRect, TortureElements());
    Ui_AddLayoutWindow(layout, "StdMessage", kPopup, kStdMessageRect, StdMessageElements());
    Ui_AddLayoutWindow(layout, "CashPopup", kPopup, kCashPopupRect, CashPopupElements());
    Ui_AddLayoutWindow(layout, "Booty", 0, kPanelRect, BootyElements());
    return Ui_WriteLayout(layout);
}
