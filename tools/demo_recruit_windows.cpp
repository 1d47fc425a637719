/*
 * Builds the element lists of the recruitment and share-out windows, which demo_port.cpp adds to
 * the port layout. Each list starts with a backdrop over the whole window, then labels, buttons,
 * sliders and pictures made with the demo_port makers in window coordinates. Elements with id 0
 * are fixed captions; every other element carries the id its window's handler names.
 */
#include "tools/demo_recruit_windows.h"

#include <array>

#include "tools/demo_port_elements.h"

namespace {
using namespace demo_port;
// Inclusive edges of the 610 x 600 panel.
constexpr int32_t kPanelRight = 609;
constexpr int32_t kPanelBottom = 599;
constexpr int32_t kLineHeight = 18;
// A backdrop id no handler of these windows names (their texts may take id 0).
constexpr int32_t kBackdropId = 20000;

// One row of men: the town's count, "<" (back to the town), the slider, ">" (hire), the fleet's.
void AddMenRow(std::vector<ElementTemplate>& e, int32_t kind, const char* caption) {
    // Kinds 0..2 take rows at tops 110, 150 and 190. Each id is a base plus the kind: 47 town
    // count, 10 "<", 30 slider, 20 ">", 50 fleet count.
    const int32_t top = 110 + 40 * kind;
    e.push_back(Label(0, Row(20, top, 119, kLineHeight), caption));
    e.push_back(Label(47 + kind, Row(125, top, 169, kLineHeight)));
    e.push_back(Button(10 + kind, Row(175, top - 2, 199, 22), "<"));
    // The slider is a 200 x 12 clickable strip coloured kPanelColour + 6 in all four states.
    ElementTemplate slider = Base(30 + kind, Row(210, top + 3, 409, 12), EF_CLICKABLE);
    slider.kinds.fill(IMG_COLOUR);
    slider.images.fill(kPanelColour + 6);
    e.push_back(slider);
    e.push_back(Button(20 + kind, Row(420, top - 2, 444, 22), ">"));
    e.push_back(Label(50 + kind, Row(455, top, 509, kLineHeight)));
}

// The candidate's five skills: a caption each (the tool tip names it in full) over its value.
void AddSkills(std::vector<ElementTemplate>& e, int32_t top) {
    constexpr std::array<const char*, 5> kCaptions = {"CAN.", "CMD.", "TERRE", "MARIN", "LOY."};
    for (int32_t n = 0; n < 5; ++n) {
        // Five columns 70 apart from x 120, each 65 wide. Captions are 53..57, with values 60..64
        // twenty rows below.
        const int32_t left = 120 + 70 * n;
        e.push_back(Label(53 + n, Row(left, top, left + 64, kLineHeight), kCaptions[static_cast<size_t>(n)]));
        e.push_back(Label(60 + n, Row(left, top + 20, left + 64, kLineHeight)));
    }
}
}  // namespace

std::vector<ElementTemplate> DemoRecruit_RecruitElements() {
    std::vector<ElementTemplate> e = {
        Backdrop({0, 0, kPanelRight, kPanelBottom}), Label(1, Row(20, 24, 589, kLineHeight), "RECRUTEMENT"),
        Label(42, Row(20, 50, 589, kLineHeight)), Label(58, Row(125, 84, 199, kLineHeight)),
        Label(59, Row(455, 84, 529, kLineHeight))};
    constexpr std::array<const char*, 3> kKinds = {"SOLDATS", "MARINS", "CANONNIERS"};
    for (int32_t kind = 0; kind < 3; ++kind) AddMenRow(e, kind, kKinds[static_cast<size_t>(kind)]);
    e.push_back(Label(0, Row(20, 250, 589, kLineHeight), "OFFICIERS"));
    e.push_back(Picture(66, {20, 276, 83, 355}, 0));
    e.push_back(Label(43, Row(120, 276, 469, kLineHeight)));
    AddSkills(e, 300);
    // Buttons 44 and 45 step through the candidates around label 65. Item 46 below starts with no
    // caption.
    e.push_back(Button(44, Row(120, 350, 149, 22), "<"));
    e.push_back(Label(65, Row(160, 352, 219, kLineHeight)));
    e.push_back(Button(45, Row(225, 350, 254, 22), ">"));
    e.push_back(Item(46, Row(120, 384, 389, 24), ""));
    return e;
}

std::vector<ElementTemplate> DemoRecruit_PlunderElements() {
    std::vector<ElementTemplate> e = {Backdrop({0, 0, kPanelRight, kPanelBottom}),
                                      Label(1, Row(20, 24, 589, kLineHeight), "BUTIN")};
    // Each heading beside its number: the crew's share, the captain's, the officers', the whole.
    constexpr std::array<int32_t, 4> kNumbers = {11, 13, 14, 17};
    for (int32_t n = 0; n < 4; ++n) {
        const int32_t top = 70 + 30 * n;
        // Heading labels 25..28 start empty, 30 rows apart from top 70, each with its number label
        // beside it at x 230.
        e.push_back(Label(25 + n, Row(20, top, 219, kLineHeight)));
        e.push_back(Label(kNumbers[static_cast<size_t>(n)], Row(230, top, 369, kLineHeight)));
    }
    e.push_back(Picture(19, {20, 200, 51, 231}, 0));
    e.push_back(Label(12, Row(60, 207, 199, kLineHeight)));
    e.push_back(Label(0, Row(20, 250, 219, kLineHeight), "FORTUNE"));
    e.push_back(Label(20, Row(230, 250, 369, kLineHeight)));
    e.push_back(Button(18, Row(20, 290, 219, 24), ""));
    return e;
}

std::vector<ElementTemplate> DemoRecruit_QuestionElements(ClipRect rect, bool withNo) {
    const int32_t width = rect.right - rect.left + 1;
    const int32_t height = rect.bottom - rect.top + 1;
    // The text takes id 0, so the backdrop takes kBackdropId. Button 1 reads "Oui" when a "Non"
    // follows it and "OK" when it stands alone.
    std::vector<ElementTemplate> e = {Backdrop({0, 0, width - 1, height - 1}, kBackdropId),
                                      Text(0, {10, 10, width - 11, height - 42}),
                                      Button(1, Row(10, height - 32, 99, 22), withNo ? "Oui" : "OK")};
    if (withNo) e.push_back(Button(2, Row(110, height - 32, 199, 22), "Non"));
    return e;
}
