// The demo battle layout "gfx/bs/bs.kxt": the screen, its pop-up containers, command windows and
// dialogs, each with the element ids its handler and its fill routines look up.
#include <array>
#include <utility>

#include "engine/ui/ui_element.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_windows.h"
#include "tools/demo_battle.h"
#include "tools/demo_battle_dialog_windows.h"
#include "tools/demo_battle_elements.h"
#include "tools/demo_battle_icons.h"
#include "tools/demo_battle_land_windows.h"
#include "tools/demo_battle_landing_windows.h"
#include "tools/demo_data.h"

namespace {
using namespace demo_battle;

constexpr uint32_t kPopup = WF_TITLE | WF_CLOSABLE | WF_KEEP_ON_SCREEN;
// Dialogs open at their layout rectangle: over the middle of the world view.
constexpr ClipRect kPopupRect = {180, 240, 419, 339};
constexpr ClipRect kConfirmRect = {0, 0, 239, 99};
constexpr ClipRect kContainerRect = {0, 0, 99, 47};
constexpr ClipRect kOptionsRect = {0, 0, 117, 45};
constexpr ClipRect kTransferRect = {0, 0, kDemoTransferWidth - 1, 91};
constexpr ClipRect kFriendlyTransferRect = {0, 0, kDemoTransferWidth - 1, 135};

// Shows nothing until lit (state 1 or 2): the attack windows' bands and the boat rows.
ElementTemplate Lit(int32_t id, ClipRect rect, uint16_t frame, uint32_t flags) {
    ElementTemplate t = Blank(id, rect, flags);
    t.kinds[1] = t.kinds[2] = IMG_SPRITE;
    t.images[1] = t.images[2] = Image(DEMO_BANK_POPUPS, frame);
    return t;
}

// The world view over the left part, the ticker under it, and the panel on the right: texts,
// buttons, radar and advisor on the fill, below the "RightHandInfo" window.
std::vector<ElementTemplate> ScreenElements() {
    constexpr uint32_t kView = EF_CLICKABLE | EF_RIGHT_CLICKABLE | EF_HOLD;
    std::vector<ElementTemplate> e;
    // The fill lies under the whole screen: the ticker redraws its moving messages on it each
    // frame, and the view covers the rest.
    e.push_back(Blank(31, {0, 0, 799, 599}));
    // The view's picture is 576 rows from its top whatever the element's size; the ticker takes
    // the rows under it down to the screen's bottom.
    e.push_back(Blank(100, {0, 0, 599, kDemoBattleViewBottom}, kView));
    e.push_back(Blank(75, {0, kDemoBattleViewBottom + 1, 599, 599}));
    // The column under the panel, from its top down: the two text lines, the three figures, the
    // buttons, the radar with the advisor and zoom buttons beside it, and the screen buttons, 4 px
    // in from the screen's edge and 4 px below the panel, which opens 8 px taller than its
    // rectangle: its content is as tall as the rectangle and its frame adds 4 px at each end.
    constexpr int32_t kColumnRight = 795;
    constexpr int32_t kLeft = 604;
    constexpr int32_t kTop = kDemoRightPanelBottom + 12;
    e.push_back(Text(1, {kLeft, kTop, kColumnRight, kTop + 13}, DEMO_FRAME_TEXT_WIDE));
    e.push_back(Text(2, {kLeft, kTop + 16, kColumnRight, kTop + 29}, DEMO_FRAME_TEXT_WIDE));
    const std::array<std::pair<int32_t, const char*>, 3> labels = {
        {{500, "CÉLÉBRITÉ"}, {501, "INFAMIE"}, {502, "BUTIN"}}};
    for (size_t i = 0; i < labels.size(); ++i) {
        const int32_t y = kTop + 34 + 16 * static_cast<int32_t>(i);
        e.push_back(Text(labels[i].first, {kLeft, y, kLeft + 91, y + 13}, DEMO_FRAME_TEXT, labels[i].second));
        e.push_back(Text(15 + static_cast<int32_t>(i), {kLeft + 100, y, kColumnRight, y + 13}, DEMO_FRAME_TEXT));
    }
    e.push_back(Button(20, Wide(kLeft, kTop + 84), DEMO_FRAME_WIDE, "DETAILS"));
    e.push_back(Button(21, Wide(kLeft + 98, kTop + 84), DEMO_FRAME_WIDE, "NAVIRES", kReleaseButton));
    e.push_back(Button(22, Wide(kLeft, kTop + 106), DEMO_FRAME_WIDE, "TROUPES", kReleaseButton));
    e.push_back(Button(23, Wide(kLeft + 98, kTop + 106), DEMO_FRAME_WIDE, "SUIVRE"));
    e.push_back(Blank(50, {kLeft, kTop + 130, kLeft + 139, kTop + 269}, kButton));
    e.push_back(Blank(30, {kLeft + 144, kTop + 130, kColumnRight, kTop + 177}));
    e.push_back(Button(10, Square(kLeft + 144, kTop + 182), DEMO_FRAME_SMALL, "+"));
    e.push_back(Button(11, Square(kLeft + 168, kTop + 182), DEMO_FRAME_SMALL, "-"));
    e.push_back(Button(24, Square(kLeft + 144, kTop + 206), DEMO_FRAME_SMALL, "J"));
    e.push_back(Button(12, {kLeft, kTop + 273, kLeft + 57, kTop + 292}, DEMO_FRAME_SCREEN, "Carte", kReleaseButton));
    e.push_back(
        Button(13, {kLeft + 62, kTop + 273, kLeft + 119, kTop + 292}, DEMO_FRAME_SCREEN, "Nid", kReleaseButton));
    e.push_back(
        Button(14, {kLeft + 124, kTop + 273, kLeft + 181, kTop + 292}, DEMO_FRAME_SCREEN, "Port", kReleaseButton));
    return e;
}

using Captions = std::vector<std::pair<int32_t, const char*>>;

// Where a container's buttons stand: rows of `columns` from (left, top), `across` and `down` apart;
// worded buttons are wider than the small square ones.
struct ButtonGrid {
    int32_t columns;
    int32_t left;
    int32_t top;
    int32_t across;
    int32_t down;
    bool worded;
};

// A pop-up container: element 100 its background, then the buttons (ids 1..99) its pop-ups copy.
std::vector<ElementTemplate> GridContainer(ClipRect rect, uint16_t background, const ButtonGrid& grid,
                                           const Captions& buttons) {
    std::vector<ElementTemplate> e = {Picture(100, rect, DEMO_BANK_POPUPS, background)};
    for (size_t i = 0; i < buttons.size(); ++i) {
        const int32_t x = grid.left + grid.across * static_cast<int32_t>(i % grid.columns);
        const int32_t y = grid.top + grid.down * static_cast<int32_t>(i / grid.columns);
        const ClipRect place = grid.worded ? Answer(x, y) : Square(x, y);
        const uint16_t frame = grid.worded ? DEMO_FRAME_ANSWER : DEMO_FRAME_SMALL;
        e.push_back(Button(buttons[i].first, place, frame, buttons[i].second, kReleaseButton));
    }
    return e;
}

std::vector<ElementTemplate> Container(const Captions& buttons) {
    return GridContainer(kContainerRect, DEMO_POPUP_SMALL, {4, 4, 2, 24, 24, false}, buttons);
}

// The icon pop-ups: element 1 shows the icon its fill starts (a scene over its caption) and acts
// when let go; 99 closes.
std::vector<ElementTemplate> SearchContainer() {
    return {Picture(100, kContainerRect, DEMO_BANK_POPUPS, DEMO_POPUP_SMALL),
            Button(1, {2, 2, 1 + kDemoPopupIconWidth, 1 + kDemoPopupIconHeight}, DEMO_FRAME_SMALL, "", kReleaseButton),
            Button(99, Square(76, 2), DEMO_FRAME_SMALL, "X", kReleaseButton)};
}

// The choices after a capture, or between two of the player's ships: worded buttons, two a row,
// since the player reads from the caption alone what each does.
std::vector<ElementTemplate> OptionsContainer(const Captions& buttons) {
    return GridContainer(kOptionsRect, DEMO_POPUP_OPTIONS, {2, 4, 4, 57, 20, true}, buttons);
}

// A container whose element 2 is an icon button between two counts (1 and 3), with an OK button
// (99) under it; the action pop-up also shows the two ships' flags (4 and 5) beside that.
std::vector<ElementTemplate> IconContainer(bool flags) {
    std::vector<ElementTemplate> e = {
        Picture(100, kContainerRect, DEMO_BANK_POPUPS, DEMO_POPUP_SMALL), Blank(1, {4, 4, 33, 21}, kCentredText),
        Button(2, {38, 2, 61, 23}, DEMO_FRAME_SMALL, "", kReleaseButton), Blank(3, {66, 4, 95, 21}, kCentredText),
        Button(99, Square(40, 26), DEMO_FRAME_SMALL, "OK", kReleaseButton)};
    if (flags) {
        e.push_back(Blank(4, {4, 26, 27, 43}));
        e.push_back(Blank(5, {72, 26, 95, 43}));
    }
    return e;
}

// Rows of the transfer pop-ups (sailors, troops, gunners, then pesos and jewels): 20 + 5 row what
// the ship keeps, its minus arrow, slider and plus arrow, and what goes over; back and done last.
// The slider's track names what the row moves.
std::vector<ElementTemplate> TransferContainer(int32_t rows, ClipRect rect, uint16_t background) {
    constexpr int32_t kTrackLeft = 61;
    constexpr int32_t kRight = kDemoTransferWidth - 1;
    std::vector<ElementTemplate> e = {Picture(100, rect, DEMO_BANK_POPUPS, background)};
    for (int32_t row = 0; row < rows; ++row) {
        const int32_t id = 20 + 5 * row;
        const int32_t y = 2 + 22 * row;
        const int32_t trackTop = y + (20 - kDemoTransferTrackHeight) / 2;
        e.push_back(Blank(id, {4, y, 35, y + 19}, kCentredText));
        e.push_back(Button(id + 1, Square(38, y), DEMO_FRAME_SMALL, "-", kReleaseButton));
        e.push_back(Blank(
            id + 2,
            {kTrackLeft, trackTop, kTrackLeft + kDemoTransferTrackWidth - 1, trackTop + kDemoTransferTrackHeight - 1},
            kButton));
        e.push_back(
            Button(id + 3, Square(kTrackLeft + kDemoTransferTrackWidth + 3, y), DEMO_FRAME_SMALL, "+", kReleaseButton));
        e.push_back(Blank(id + 4, {kRight - 35, y, kRight - 4, y + 19}, kCentredText));
    }
    const int32_t y = 2 + 22 * rows;
    e.push_back(Button(98, Square(4, y), DEMO_FRAME_SMALL, "<", kReleaseButton));
    e.push_back(Button(99, Square(kRight - 23, y), DEMO_FRAME_SMALL, "OK", kReleaseButton));
    return e;
}

// Element 1 the target's picture, 2 the question, 3 and 4 the answers, let go to act; the screen
// writes the texts and sizes the box to its question.
std::vector<ElementTemplate> ConfirmElements() {
    return {Picture(1, {8, kDemoQuestionTop, 47, kDemoQuestionTop + 39}, DEMO_BANK_MESSAGE_PICTURES, 3),
            Blank(2, {56, kDemoQuestionTop, 231, kDemoQuestionBottom}, EF_WRAP_TEXT),
            Button(3, Answer(56, kDemoAnswerTop), DEMO_FRAME_ANSWER, "", kReleaseButton),
            Button(4, Answer(112, kDemoAnswerTop), DEMO_FRAME_ANSWER, "", kReleaseButton)};
}

class LayoutBuilder {
public:
    LayoutWindowRecord& Window(const char* name, uint32_t flags, ClipRect rect,
                               const std::vector<ElementTemplate>& elements = {}) {
        return Ui_AddLayoutWindow(layout_, name, flags, rect, elements);
    }
    void Popup(const char* name, const std::vector<ElementTemplate>& elements = {}, ClipRect rect = kPopupRect) {
        Window(name, kPopup, rect, elements);
    }
    // A pop-up whose handler names its buttons in tooltips or lights what the mouse is over.
    void HoverPopup(const char* name, const std::vector<ElementTemplate>& elements, ClipRect rect) {
        Window(name, kPopup | kHoverEvents, rect, elements);
    }
    void Confirm() { Window("LeavingConfirm", kPopup, kConfirmRect, ConfirmElements()); }
    std::vector<uint8_t> Bytes() const { return Ui_WriteLayout(layout_); }

private:
    LayoutDesc layout_;
};

void AddContainers(LayoutBuilder& b) {
    b.Window("ActionContainer", 0, kContainerRect, IconContainer(true));
    b.Window("LootBuildingContainer", 0, kContainerRect, IconContainer(false));
    b.Window("LootShipContainer", 0, kContainerRect, Container({{1, "OK"}}));
    b.Window("ShipOptionsContainer", 0, kOptionsRect,
             OptionsContainer({{1, "Prendre"}, {2, "Piller"}, {3, "Relâcher"}, {4, "Couler"}}));
    b.Window("SearchContainer", 0, kContainerRect, SearchContainer());
    b.Window("TransferContainer", 0, kTransferRect, TransferContainer(3, kTransferRect, DEMO_POPUP_TRANSFER));
    b.Window(
        "ShipMessageContainer", 0, kContainerRect,
        {Picture(100, kContainerRect, DEMO_BANK_POPUPS, DEMO_POPUP_SMALL), Blank(1, {4, 4, 95, 43}, EF_WRAP_TEXT)});
    b.Window("FriendlyShipTransferContainer", 0, kFriendlyTransferRect,
             TransferContainer(5, kFriendlyTransferRect, DEMO_POPUP_FRIENDLY_TRANSFER));
    b.Window("FriendlyShipOptionsContainer", 0, kOptionsRect, OptionsContainer({{1, "Echanger"}, {2, "Larguer"}}));
}

// Ram (1) and board (2) when let go, fire at will (3, captioned by the screen), and the class's
// picture (7) with its rigging, deck and hull bands (4, 5, 6) over it; 8 says where the aim is.
std::vector<ElementTemplate> AttackElements(uint16_t shipClass) {
    constexpr int32_t kLeft = 112;
    constexpr int32_t kRight = 227;
    return {Button(1, Wide(8, 4), DEMO_FRAME_WIDE, "EPERONNER", kReleaseButton),
            Button(2, Wide(8, 26), DEMO_FRAME_WIDE, "ABORDER", kReleaseButton),
            Button(3, Wide(8, 48), DEMO_FRAME_WIDE, "", kReleaseButton),
            Picture(7, {kLeft, 4, kRight, 63}, DEMO_BANK_POPUPS,
                    static_cast<uint16_t>(DEMO_POPUP_CLASS_PICTURES + shipClass), kButton),
            Lit(4, {kLeft, 4, kRight, 23}, DEMO_POPUP_AIM_BAND, kButton),
            Lit(5, {kLeft, 24, kRight, 43}, DEMO_POPUP_AIM_BAND, kButton),
            Lit(6, {kLeft, 44, kRight, 63}, DEMO_POPUP_AIM_BAND, kButton),
            Blank(8, {8, 70, kRight, 83}, kCentredText)};
}

void AddAttackWindows(LayoutBuilder& b) {
    constexpr std::array<const char*, 7> kNames = {"GalleonAttack", "FrigateAttack", "FluyteAttack",    "BrigAttack",
                                                   "PinnaceAttack", "SloopAttack",   "RowingBoatAttack"};
    for (size_t c = 0; c < kNames.size(); ++c)
        b.HoverPopup(kNames[c], AttackElements(static_cast<uint16_t>(c)), {180, 240, 419, 349});
}

// Keep the heading, circle, patrol, anchor: each acts when let go.
std::vector<ElementTemplate> ShipMoveElements() {
    return {Button(1, Wide(4, 4), DEMO_FRAME_WIDE, "CAP", kReleaseButton),
            Button(2, Wide(102, 4), DEMO_FRAME_WIDE, "CERCLER", kReleaseButton),
            Button(3, Wide(4, 26), DEMO_FRAME_WIDE, "PATROUILLER", kReleaseButton),
            Button(4, Wide(102, 26), DEMO_FRAME_WIDE, "MOUILLER", kReleaseButton)};
}

// Commands 1..13 act when pressed; 14 (the selection rejoins the ship) and 15 when let go.
std::vector<ElementTemplate> OwnShipOrders(const char* boats) {
    const std::array<const char*, 15> captions = {"ABANDONNER", boats,    "REJOINDRE", "SE RENDRE", "SABORDER",
                                                  "EXPLOSER",   "BRÛLOT", "FEU",       "BOULETS",   "CHAÎNES",
                                                  "MITRAILLE",  "DOUBLE", "MOUSQUETS", "ACCOSTER",  "AMARRER"};
    std::vector<ElementTemplate> e;
    for (int32_t n = 1; n <= 15; ++n) {
        const int32_t x = 4 + 98 * ((n - 1) % 3);
        const int32_t y = 4 + 22 * ((n - 1) / 3);
        const uint32_t flags = n >= 14 ? kReleaseButton : kButton;
        e.push_back(Button(n, Wide(x, y), DEMO_FRAME_WIDE, captions[static_cast<size_t>(n - 1)], flags));
    }
    return e;
}

// Row k (0..11) of boat k at ids 10k + 1..9: its background, load and unload, previous and next
// officer, the kind's label and amount, its icon and name. Right of the rows: the kinds'
// buttons (200..208), labels (210..218) and what the ship keeps (220..228), the officers' list
// (230), cancel (198) and launch (199), both let go to act.
std::vector<ElementTemplate> RowingBoatDeployElements() {
    std::vector<ElementTemplate> e;
    for (int32_t k = 0; k < 12; ++k) {
        const int32_t id = 10 * k;
        const int32_t y = 4 + 22 * k;
        e.push_back(Lit(id + 1, {4, y, 303, y + 19}, DEMO_POPUP_BOAT_ROW_LIT, 0));
        e.back().kinds[0] = IMG_SPRITE;
        e.back().images[0] = Image(DEMO_BANK_POPUPS, DEMO_POPUP_BOAT_ROW);
        e.push_back(Picture(id + 8, {8, y + 4, 23, y + 15}, DEMO_BANK_BOAT_ICONS, 4));
        e.push_back(Blank(id + 9, {28, y, 111, y + 19}, EF_CENTRE_Y));
        e.push_back(Blank(id + 6, {114, y, 181, y + 19}, EF_CENTRE_Y));
        e.push_back(Blank(id + 7, {184, y, 211, y + 19}, EF_CENTRE_Y));
        e.push_back(Button(id + 2, Square(214, y), DEMO_FRAME_SMALL, "+"));
        e.push_back(Button(id + 3, Square(236, y), DEMO_FRAME_SMALL, "-"));
        e.push_back(Button(id + 4, Square(258, y), DEMO_FRAME_SMALL, "<"));
        e.push_back(Button(id + 5, Square(280, y), DEMO_FRAME_SMALL, ">"));
    }
    for (int32_t kind = 0; kind < 9; ++kind) {
        const int32_t y = 4 + 20 * kind;
        e.push_back(Button(200 + kind, {312, y, 329, y + 17}, DEMO_FRAME_SMALL));
        e.push_back(Blank(210 + kind, {334, y, 431, y + 17}, kButton | EF_CENTRE_Y));
        e.push_back(Blank(220 + kind, {436, y, 507, y + 17}, kButton | EF_CENTRE_Y));
    }
    e.push_back(Blank(230, {312, 186, 507, 239}, kButton));
    e.push_back(Button(198, Wide(312, 246), DEMO_FRAME_WIDE, "ANNULER", kReleaseButton));
    e.push_back(Button(199, Wide(414, 246), DEMO_FRAME_WIDE, "LANCER", kReleaseButton));
    return e;
}

void AddCommandWindows(LayoutBuilder& b) {
    b.HoverPopup("ShipMove", ShipMoveElements(), {180, 240, 383, 313});
    b.HoverPopup("FriendlyShipOrders", OwnShipOrders("CANOTS"), {180, 200, 483, 335});
    b.HoverPopup("RowingBoatOrders", OwnShipOrders("RETOURNER"), {180, 200, 483, 335});
    // The second "Officer_Commands" sends the selected land units on with its element 10.
    const DemoLandWindow officer = DemoBattle_OfficerCommandsWindow();
    b.Window(officer.name, officer.flags, officer.rect, officer.elements);
    const DemoLandWindow pirate = DemoBattle_PirateCommandsWindow();
    b.Window(pirate.name, pirate.flags, pirate.rect, pirate.elements);
    b.Window(officer.name, officer.flags, officer.rect, officer.elements);
    const DemoLandWindow building = DemoBattle_BuildingAttackWindow();
    b.Window(building.name, building.flags, building.rect, building.elements);
    b.Popup("Land_Deployment", DemoBattle_LandDeploymentElements(), kDemoLandDeploymentRect);
    b.Popup("Deploy1", DemoBattle_Deploy1Elements(), kDemoDeploy1Rect);
    b.HoverPopup("Deploy2", DemoBattle_Deploy2Elements(), kDemoDeploy2Rect);
    b.HoverPopup("RowingBoatDeploy", RowingBoatDeployElements(), {140, 150, 659, 445});
    b.Popup("OfferTerms", DemoBattle_OfferTermsElements());
    b.Popup("TermsGoods", DemoBattle_TermsGoodsElements(), kDemoTermsGoodsRect);
    b.Popup("Envoy", DemoBattle_EnvoyElements(), kDemoEnvoyRect);
    b.Popup("SurrenderSummary", DemoBattle_SurrenderSummaryElements(), kDemoSurrenderSummaryRect);
}

// The beaten ships: 1 their count, then label and amount of cargo, munitions, arms and crew
// (2..9), the question (10) and its answers (11, 12), let go to act.
std::vector<ElementTemplate> PlunderElements() {
    std::vector<ElementTemplate> e = {Blank(1, {4, 4, 307, 17})};
    for (int32_t row = 0; row < 4; ++row) {
        const int32_t y = 22 + 16 * row;
        e.push_back(Blank(2 + 2 * row, {4, y, 151, y + 13}));
        e.push_back(Blank(3 + 2 * row, {160, y, 307, y + 13}));
    }
    e.push_back(Blank(10, {4, 90, 307, 117}, EF_WRAP_TEXT));
    e.push_back(Button(11, Answer(96, 122), DEMO_FRAME_ANSWER, "", kReleaseButton));
    e.push_back(Button(12, Answer(164, 122), DEMO_FRAME_ANSWER, "", kReleaseButton));
    return e;
}

// The hover box: the crew, guns and cargo gauges (1..3), 16 pixels tall, then the ship's name (4).
std::vector<ElementTemplate> ShipInfoElements() {
    return {Picture(1, {3, 0, 8, 15}, DEMO_BANK_GAUGES, 0), Picture(2, {11, 0, 16, 15}, DEMO_BANK_GAUGES, 2),
            Picture(3, {19, 0, 24, 15}, DEMO_BANK_GAUGES, 1), Blank(4, {28, 0, 195, 15}, EF_CENTRE_Y)};
}

void AddDialogs(LayoutBuilder& b) {
    constexpr ClipRect kSalvageRect = {240, 192, 559, 407};
    b.Confirm();
    b.Popup("SelectOfficer", DemoBattle_SelectOfficerElements(), kDemoSelectOfficerRect);
    b.Confirm();
    b.Popup("PressMen", DemoBattle_PressMenElements(), kDemoPressMenRect);
    b.Confirm();
    for (const DemoLandWindow& w : {DemoBattle_TreasureChestWindow(), DemoBattle_SurrenderedWindow(),
                                    DemoBattle_PrisonerWindow(), DemoBattle_AttachCannonWindow()})
        b.Window(w.name, w.flags, w.rect, w.elements);
    b.Popup("PostSeaBattle1", DemoBattle_SalvageElements(), kSalvageRect);
    b.Popup("PostSeaBattle2", PlunderElements(), {240, 217, 559, 382});
    b.Popup("PostSeaBattle1", DemoBattle_SalvageElements(), kSalvageRect);
    b.Window("ShipInfo", 0, {0, 0, 199, 24}, ShipInfoElements());
    // The panel's rows are as wide as its client area: the frame's 4 px left, the scroll bar's
    // 19 px right.
    b.Window("RightHandInfo", WF_VSCROLL, {600, 0, 799, kDemoRightPanelBottom}).contentWidth = 200 - 4 - 19;
    b.Confirm();
    b.Confirm();
    b.Confirm();
    b.HoverPopup("DockShipWindow", {Button(1, Wide(4, 4), DEMO_FRAME_WIDE, "AMARRER", kReleaseButton)},
                 {180, 240, 285, 287});
    b.Confirm();
    // The box grows with its text: the text and OK keep to its bottom edge.
    b.Popup("MissionMessageBox", {Blank(1, {4, 4, -5, -26}, EF_WRAP_TEXT),
                                  Button(2, {89, -22, 141, -5}, DEMO_FRAME_ANSWER, "OK", kReleaseButton)});
}
}  // namespace

// The salvage: 1 the title, 2 and 3 pesos and jewels, 4 the crew text; a row a kind (labels 5..7)
// of minus, slider, plus and men pressed (8..11, 12..15, 16..19), then the men executed (21..23);
// 20 OK, let go to act.
std::vector<ElementTemplate> DemoBattle_SalvageElements() {
    std::vector<ElementTemplate> e = {Blank(1, {4, 4, 307, 27}, EF_WRAP_TEXT), Blank(2, {4, 30, 151, 43}),
                                      Blank(3, {160, 30, 307, 43}), Blank(4, {4, 48, 307, 97}, EF_WRAP_TEXT)};
    for (int32_t kind = 0; kind < 3; ++kind) {
        const int32_t id = 8 + 4 * kind;
        const int32_t y = 102 + 22 * kind;
        e.push_back(Blank(5 + kind, {4, y, 75, y + 19}, EF_CENTRE_Y));
        e.push_back(Button(id, Square(80, y), DEMO_FRAME_SMALL, "-"));
        e.push_back(Blank(id + 1, {104, y + 5, 147, y + 14}, kButton));
        e.push_back(Button(id + 2, Square(152, y), DEMO_FRAME_SMALL, "+"));
        e.push_back(Blank(id + 3, {176, y, 235, y + 19}, kCentredText));
        e.push_back(Blank(21 + kind, {244, y, 307, y + 19}, kCentredText));
    }
    e.push_back(Button(20, Answer(130, 172), DEMO_FRAME_ANSWER, "", kReleaseButton));
    return e;
}

std::vector<uint8_t> DemoBattle_Layout() {
    LayoutBuilder b;
    // The frame lies outside the screen, so the client area is the whole 800 x 600 screen. The
    // screen's handler names the panel's buttons in tooltips and sets the view's cursor as the mouse
    // enters and leaves them, dimmed buttons included.
    LayoutWindowRecord& screen =
        b.Window("BattleScreen", WF_BACKDROP | kHoverEvents, {-4, -4, 803, 603}, ScreenElements());
    screen.contentWidth = 800;
    screen.contentHeight = 600;
    AddContainers(b);
    AddAttackWindows(b);
    AddCommandWindows(b);
    AddDialogs(b);
    return b.Bytes();
}
