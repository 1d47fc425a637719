#pragma once
// The demo game folder's battle screen: "gfx/bs/*" (layout, screen bank, fonts) and its music.
// Tests use the same files as fixtures.
#include <cstdint>
#include <vector>

#include "engine/gfx/sprite_bank_file.h"
#include "engine/ui/ui_element.h"

// "gfx/bs/bs.kxt": every window the battle screen makes, in its order, with the element ids the
// screen, its handler, its panel, its command windows, its dialogs and its pop-ups look up.
std::vector<uint8_t> DemoBattle_Layout();
// "gfx/bs/bs.spb": solid frames for every entry the screen draws, the confirmation's pictures last.
std::vector<uint8_t> DemoBattle_ScreenBank();
// The panel's buttons and text boxes, under the screen's text.
constexpr uint8_t kDemoBattleButtonColour = 20;
constexpr uint8_t kDemoBattleTextBoxColour = 24;
// The screen bank's DEMO_BANK_BUTTONS entry: the button families and text boxes, DEMO_BUTTON_FRAMES
// frames in the order below.
SpriteEntryImage DemoBattle_ButtonFrames();
// The salvage pop-up's elements (ids 1..23), as "PostSeaBattle1" lays them out.
std::vector<ElementTemplate> DemoBattle_SalvageElements();
// Writes every file above into the game folder, and the bank tables' rows with the town battle's
// people (demo_people_art.h) in them; false when one cannot be written.
bool DemoBattle_WriteFiles();

// Entries of the screen bank that the screen's code and the demo layout draw from.
enum DemoBattleBankEntry : uint16_t {
    DEMO_BANK_ORDER_ICONS = 0,
    DEMO_BANK_BUTTONS = 1,
    DEMO_BANK_BOXES = 2,
    DEMO_BANK_POPUPS = 3,
    DEMO_BANK_SLIDERS = 14,
    DEMO_BANK_LANDING_THUMBS = 19,
    DEMO_BANK_BOAT_ICONS = 21,
    DEMO_BANK_SPEED_MARK = 22,
    DEMO_BANK_RADAR_MARKERS = 24,
    DEMO_BANK_GUN_DECKS = 25,
    DEMO_BANK_MESSAGE_PICTURES = 29,
    DEMO_BANK_GAUGES = 30,
};

// The frames of DEMO_BANK_BUTTONS: each button family's normal and pressed pictures, then the
// boxes the texts sit on.
enum DemoBattleButtonFrame : uint16_t {
    DEMO_FRAME_WIDE,
    DEMO_FRAME_WIDE_PRESSED,
    DEMO_FRAME_SCREEN,
    DEMO_FRAME_SCREEN_PRESSED,
    DEMO_FRAME_SMALL,
    DEMO_FRAME_SMALL_PRESSED,
    DEMO_FRAME_ANSWER,
    DEMO_FRAME_ANSWER_PRESSED,
    DEMO_FRAME_TEXT,
    DEMO_FRAME_TEXT_WIDE,
    DEMO_BUTTON_FRAMES
};

// The bottom of "RightHandInfo": a single ship's landing party shows, expanded, down to its row of
// men with loot whole, and, compact, whole; the column of texts and buttons follows under it.
constexpr int32_t kDemoRightPanelBottom = 288;
// The last row of the world view: the 576 rows its picture fills; the ticker strip lies under it.
constexpr int32_t kDemoBattleViewBottom = 575;

// The transfer pop-ups' width and their sliders' tracks: each track names its row on a dark ground
// in the pixel font's ink.
constexpr int32_t kDemoTransferWidth = 200;
constexpr int32_t kDemoTransferTrackWidth = 82;
constexpr int32_t kDemoTransferTrackHeight = 14;
constexpr uint8_t kDemoTransferTrackColour = 40;
struct DemoTransferTrack {
    uint16_t frame;  // of DEMO_BANK_SLIDERS
    const char* name;
};
inline constexpr DemoTransferTrack kDemoTransferTracks[] = {
    {8, "MARINS"}, {9, "TROUPES"}, {10, "CANONNIERS"}, {24, "PESOS"}, {25, "BIJOUX"}};

// The frames of DEMO_BANK_POPUPS: the containers' backgrounds, the attack windows' class pictures
// (one a class), the aimed band's highlight, the boat rows' backgrounds and the choices' container.
enum DemoBattlePopupFrame : uint16_t {
    DEMO_POPUP_SMALL,
    DEMO_POPUP_TRANSFER,
    DEMO_POPUP_FRIENDLY_TRANSFER,
    DEMO_POPUP_CLASS_PICTURES,
    DEMO_POPUP_AIM_BAND = DEMO_POPUP_CLASS_PICTURES + 7,
    DEMO_POPUP_BOAT_ROW,
    DEMO_POPUP_BOAT_ROW_LIT,
    DEMO_POPUP_OPTIONS,
    DEMO_POPUP_FRAMES
};
