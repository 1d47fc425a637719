#include "tools/demo_battle.h"

#include <array>
#include <cstdio>
#include <string>
#include <utility>

#include "battle/battle_banks.h"
#include "battle/battle_windows.h"
#include "engine/audio/wav_file.h"
#include "engine/core/text.h"
#include "engine/files/file_library.h"
#include "engine/gfx/font.h"
#include "engine/gfx/sprite_bank_file.h"
#include "engine/ui/ui_layout.h"
#include "ships/ship_banks.h"
#include "tools/demo_sailing_art.h"
#include "tools/demo_sprites.h"
#include "tools/demo_startup.h"

namespace {
constexpr const char* kScreenBankPath = "gfx/bs/bs.spb";
constexpr const char* kGlyphsPath = "gfx/bs/fonts.spb";
constexpr const char* kFontTablePath = "gfx/bs/bs.fst";
constexpr const char* kMusicPath = "Audio/Music/warbfla.wav";

// Bank entries the screen's code draws from, and the ones the demo layout's buttons use.
enum BattleBankEntry : uint16_t {
    BANK_ORDER_ICONS = 0,
    BANK_BUTTONS = 1,
    BANK_BOXES = 2,
    BANK_POPUPS = 3,
    BANK_SPEED_MARK = 22,
    BANK_RADAR_MARKERS = 24,
    BANK_GUN_DECKS = 25,
    BANK_CONFIRM_PICTURES = 29,
};
constexpr int32_t kOrderIconCount = 120;
constexpr int32_t kGunDeckFrames = 6 * 24;

// The frames of BANK_BUTTONS: each button family's normal and pressed pictures, then the boxes
// the texts sit on, every one the size of the elements that show it.
struct ButtonFrame {
    int32_t width;
    int32_t height;
    uint8_t colour;
};
enum ButtonFrameIndex : uint16_t {
    FRAME_WIDE,
    FRAME_WIDE_PRESSED,
    FRAME_SCREEN,
    FRAME_SCREEN_PRESSED,
    FRAME_SMALL,
    FRAME_SMALL_PRESSED,
    FRAME_ANSWER,
    FRAME_ANSWER_PRESSED,
    FRAME_TEXT,
    FRAME_TEXT_WIDE,
};
constexpr std::array<ButtonFrame, 10> kButtonFrames = {{
    {94, 18, kDemoBattleButtonColour},
    {94, 18, kDemoBattleButtonColour + 2},
    {58, 20, kDemoBattleButtonColour},
    {58, 20, kDemoBattleButtonColour + 2},
    {20, 20, kDemoBattleButtonColour},
    {20, 20, kDemoBattleButtonColour + 2},
    {53, 18, kDemoBattleButtonColour},
    {53, 18, kDemoBattleButtonColour + 2},
    {92, 14, kDemoBattleTextBoxColour},
    {192, 14, kDemoBattleTextBoxColour},
}};

constexpr uint32_t kButton = EF_CLICKABLE;
constexpr uint32_t kPopup = WF_TITLE | WF_CLOSABLE | WF_KEEP_ON_SCREEN;
// Dialogs open at their layout rectangle: over the middle of the world view.
constexpr ClipRect kPopupRect = {180, 240, 419, 339};
constexpr ClipRect kConfirmRect = {0, 0, 239, 99};
constexpr ClipRect kContainerRect = {0, 0, 99, 47};

uint32_t Image(uint16_t entry, uint16_t frame) { return entry | (static_cast<uint32_t>(frame) << 16); }

ElementTemplate Blank(int32_t id, ClipRect rect, uint32_t flags = 0, const char* text = "") {
    ElementTemplate t;
    t.id = id;
    t.rect = rect;
    t.flags = flags;
    std::snprintf(t.name, sizeof t.name, "%s", Text_ToCp1252(text).c_str());
    return t;
}

ElementTemplate Picture(int32_t id, ClipRect rect, uint16_t entry, uint16_t frame, uint32_t flags = 0,
                        const char* text = "") {
    ElementTemplate t = Blank(id, rect, flags, text);
    t.kinds.fill(IMG_SPRITE);
    t.images.fill(Image(entry, frame));
    return t;
}

// Normal, hover, pressed and disabled images: the family's normal frame but when pressed; the
// caption centred on them.
ElementTemplate Button(int32_t id, ClipRect rect, uint16_t frame, const char* caption = "", uint32_t flags = kButton) {
    ElementTemplate t = Picture(id, rect, BANK_BUTTONS, frame, flags | EF_CENTRE_X | EF_CENTRE_Y, caption);
    t.images[2] = Image(BANK_BUTTONS, static_cast<uint16_t>(frame + 1));
    return t;
}

// A text the screen writes, on a box of its own so that it reads over the panel's fill.
ElementTemplate Text(int32_t id, ClipRect rect, uint16_t frame, const char* text = "") {
    return Picture(id, rect, BANK_BUTTONS, frame, EF_CENTRE_Y, text);
}

ClipRect Square(int32_t x, int32_t y) { return {x, y, x + 19, y + 19}; }

// The world view over the left part, the ticker under it, and the panel on the right: texts,
// buttons, radar and advisor on the fill, below the "RightHandInfo" window.
std::vector<ElementTemplate> ScreenElements() {
    constexpr uint32_t kView = EF_CLICKABLE | EF_RIGHT_CLICKABLE | EF_HOLD;
    std::vector<ElementTemplate> e;
    e.push_back(Blank(31, {600, 0, 799, 599}));
    e.push_back(Blank(100, {0, 0, 599, 579}, kView));
    e.push_back(Blank(75, {0, 580, 599, 599}));
    e.push_back(Text(1, {604, 284, 795, 297}, FRAME_TEXT_WIDE));
    e.push_back(Text(2, {604, 300, 795, 313}, FRAME_TEXT_WIDE));
    const std::array<std::pair<int32_t, const char*>, 3> labels = {
        {{500, "CÉLÉBRITÉ"}, {501, "INFAMIE"}, {502, "BUTIN"}}};
    for (size_t i = 0; i < labels.size(); ++i) {
        const int32_t y = 318 + 16 * static_cast<int32_t>(i);
        e.push_back(Text(labels[i].first, {604, y, 695, y + 13}, FRAME_TEXT, labels[i].second));
        e.push_back(Text(15 + static_cast<int32_t>(i), {704, y, 795, y + 13}, FRAME_TEXT));
    }
    // Buttons that act when let go hold the press.
    constexpr uint32_t kReleaseButton = kButton | EF_HOLD;
    e.push_back(Button(20, {604, 368, 697, 385}, FRAME_WIDE, "DETAILS"));
    e.push_back(Button(21, {702, 368, 795, 385}, FRAME_WIDE, "NAVIRES", kReleaseButton));
    e.push_back(Button(22, {604, 390, 697, 407}, FRAME_WIDE, "TROUPES", kReleaseButton));
    e.push_back(Button(23, {702, 390, 795, 407}, FRAME_WIDE, "SUIVRE"));
    e.push_back(Blank(50, {604, 414, 743, 553}, kButton));
    e.push_back(Blank(30, {748, 414, 795, 461}));
    e.push_back(Button(10, Square(748, 466), FRAME_SMALL, "+"));
    e.push_back(Button(11, Square(772, 466), FRAME_SMALL, "-"));
    e.push_back(Button(24, Square(748, 490), FRAME_SMALL, "J"));
    e.push_back(Button(12, {604, 560, 661, 579}, FRAME_SCREEN, "Carte", kReleaseButton));
    e.push_back(Button(13, {666, 560, 723, 579}, FRAME_SCREEN, "Nid", kReleaseButton));
    e.push_back(Button(14, {728, 560, 785, 579}, FRAME_SCREEN, "Port", kReleaseButton));
    return e;
}

// A pop-up container: element 100 its background, then the buttons (ids 1..99) its pop-ups copy.
std::vector<ElementTemplate> Container(const std::vector<std::pair<int32_t, const char*>>& buttons) {
    constexpr uint32_t kPopupButton = kButton | EF_HOLD;
    std::vector<ElementTemplate> e = {Picture(100, kContainerRect, BANK_POPUPS, 0)};
    for (size_t i = 0; i < buttons.size(); ++i) {
        const int32_t x = 4 + 24 * static_cast<int32_t>(i % 4);
        const int32_t y = 2 + 24 * static_cast<int32_t>(i / 4);
        e.push_back(Button(buttons[i].first, Square(x, y), FRAME_SMALL, buttons[i].second, kPopupButton));
    }
    return e;
}

// The sailors', troops' and gunners' minus, slider and plus, then back and done.
std::vector<ElementTemplate> TransferContainer() {
    constexpr uint32_t kArrow = kButton | EF_HOLD;
    std::vector<ElementTemplate> e = {Picture(100, {0, 0, 99, 95}, BANK_POPUPS, 1)};
    for (int32_t row = 0; row < 3; ++row) {
        const int32_t id = 21 + 5 * row;
        const int32_t y = 2 + 22 * row;
        e.push_back(Button(id, Square(4, y), FRAME_SMALL, "-", kArrow));
        e.push_back(Blank(id + 1, {28, y, 71, y + 19}, kButton));
        e.push_back(Button(id + 2, Square(76, y), FRAME_SMALL, "+", kArrow));
    }
    e.push_back(Button(98, Square(4, 72), FRAME_SMALL, "<", kArrow));
    e.push_back(Button(99, Square(76, 72), FRAME_SMALL, "OK", kArrow));
    return e;
}

// Element 1 the target's picture, 2 the question, 3 and 4 the answers, let go to act; the screen
// writes the texts and sizes the box to its question.
std::vector<ElementTemplate> ConfirmElements() {
    constexpr uint32_t kAnswer = kButton | EF_HOLD;
    return {Picture(1, {8, 22, 47, 61}, BANK_CONFIRM_PICTURES, 3), Blank(2, {56, 22, 231, 46}, EF_WRAP_TEXT),
            Button(3, {56, 50, 108, 67}, FRAME_ANSWER, "", kAnswer),
            Button(4, {112, 50, 164, 67}, FRAME_ANSWER, "", kAnswer)};
}

class LayoutBuilder {
public:
    LayoutWindowRecord& Window(const char* name, uint32_t flags, ClipRect rect,
                               const std::vector<ElementTemplate>& elements = {}) {
        return Ui_AddLayoutWindow(layout_, name, flags, rect, elements);
    }
    void Popup(const char* name, const std::vector<ElementTemplate>& elements = {}) {
        Window(name, kPopup, kPopupRect, elements);
    }
    void Confirm() { Window("LeavingConfirm", kPopup, kConfirmRect, ConfirmElements()); }
    std::vector<uint8_t> Bytes() const { return Ui_WriteLayout(layout_); }

private:
    LayoutDesc layout_;
};

void AddContainers(LayoutBuilder& b) {
    b.Window("ActionContainer", 0, kContainerRect, Container({{2, "X"}, {99, "OK"}}));
    b.Window("LootBuildingContainer", 0, kContainerRect, Container({{2, "X"}, {99, "OK"}}));
    b.Window("LootShipContainer", 0, kContainerRect, Container({{1, "OK"}}));
    b.Window("ShipOptionsContainer", 0, kContainerRect, Container({{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}}));
    b.Window("SearchContainer", 0, kContainerRect, Container({{1, "OK"}, {99, "X"}}));
    b.Window("TransferContainer", 0, {0, 0, 99, 95}, TransferContainer());
    b.Window("ShipMessageContainer", 0, kContainerRect,
             {Picture(100, kContainerRect, BANK_POPUPS, 0), Blank(1, {4, 4, 95, 43}, EF_WRAP_TEXT)});
    b.Window("FriendlyShipTransferContainer", 0, {0, 0, 99, 95}, TransferContainer());
    b.Window("FriendlyShipOptionsContainer", 0, kContainerRect, Container({{1, "1"}, {2, "2"}}));
}

// The seven ship classes' attack windows: element 3 fires at will when let go.
void AddAttackWindows(LayoutBuilder& b) {
    for (const char* name : {"GalleonAttack", "FrigateAttack", "FluyteAttack", "BrigAttack", "PinnaceAttack",
                             "SloopAttack", "RowingBoatAttack"})
        b.Popup(name, {Button(3, {8, 24, 101, 41}, FRAME_WIDE, "", kButton | EF_HOLD)});
}

void AddCommandWindows(LayoutBuilder& b) {
    b.Popup("ShipMove");
    b.Popup("FriendlyShipOrders");
    b.Popup("RowingBoatOrders");
    // The second "Officer_Commands" sends the selected land units on with its element 10.
    const std::vector<ElementTemplate> officer = {Button(10, {8, 24, 101, 41}, FRAME_WIDE)};
    b.Popup("Officer_Commands", officer);
    b.Popup("Pirate_Commands");
    b.Popup("Officer_Commands", officer);
    for (const char* name : {"BuildingAttack", "Land_Deployment", "Deploy1", "Deploy2", "RowingBoatDeploy",
                             "OfferTerms", "TermsGoods", "Envoy", "SurrenderSummary"})
        b.Popup(name);
}

void AddDialogs(LayoutBuilder& b) {
    b.Confirm();
    b.Popup("SelectOfficer");
    b.Confirm();
    b.Popup("PressMen");
    b.Confirm();
    for (const char* name : {"TreasureChest", "Surrendered", "Prisoner", "AttachCannon", "PostSeaBattle1",
                             "PostSeaBattle2", "PostSeaBattle1", "ShipInfo"})
        b.Popup(name);
    // The panel's rows are as wide as its client area: the frame's 4 px left, the scroll bar's
    // 19 px right.
    b.Window("RightHandInfo", WF_VSCROLL, {600, 0, 799, 279}).contentWidth = 200 - 4 - 19;
    b.Confirm();
    b.Confirm();
    b.Confirm();
    b.Popup("DockShipWindow");
    b.Confirm();
    b.Popup("MissionMessageBox");
}

SpriteEntryImage ButtonFrames() {
    SpriteEntryImage entry;
    entry.name = "buttons";
    for (const ButtonFrame& frame : kButtonFrames)
        entry.rleFrames.push_back(DemoSprites_Solid(frame.width, frame.height, frame.colour));
    return entry;
}

// Stat boxes; frame 8 is the landing group's icon.
SpriteEntryImage Boxes() {
    SpriteEntryImage entry = DemoSprites_Frames("boxes", 10, 40, 14, 60);
    entry.rleFrames[8] = DemoSprites_Solid(20, 16, 68);
    return entry;
}

// The pop-up containers' backgrounds: the small containers', then the transfer containers'.
SpriteEntryImage Popups() {
    SpriteEntryImage entry;
    entry.name = "popups";
    entry.rleFrames.push_back(DemoSprites_Solid(100, 48, 70));
    entry.rleFrames.push_back(DemoSprites_Solid(100, 96, 70));
    return entry;
}

void PadTo(std::vector<SpriteEntryImage>& entries, uint16_t entry) {
    while (entries.size() < entry) entries.push_back(DemoSprites_Frames("unused", 1, 1, 1, 1));
}

// A half second of a low square wave, enough for the mixer to loop.
std::vector<uint8_t> Music() {
    std::vector<uint8_t> samples(11025);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 60) % 2 ? 0x90 : 0x70;
    return Wav_Write({1, 22050, 8}, samples);
}

bool WriteBytes(const char* path, const std::vector<uint8_t>& bytes) {
    return !bytes.empty() && File_Write(path, bytes);
}

// A person or effect of the town battle: a small upright figure a direction, eight directions.
constexpr int32_t kDemoFigureDirections = 8;

std::vector<uint8_t> FigureSprites(size_t row) {
    const uint8_t colour = static_cast<uint8_t>(100 + row % 100);
    return Sprite_WriteBank01(
        std::vector<SpriteEntryImage>{DemoSprites_Frames("figure", kDemoFigureDirections, 6, 14, colour)});
}

std::vector<uint8_t> FigureAnims() {
    std::vector<DemoAnimSpec> anims;
    for (int32_t direction = 0; direction < kDemoFigureDirections; ++direction)
        anims.push_back({{0, static_cast<uint16_t>(direction), -3, -14}});
    return DemoSprites_WriteAnims(anims, 4);
}

// The screen's own banks borrow the sailing screen's pictures: its effects for the main and smoke
// banks, its flags for both kinds of flag; the wakes and the info bank are figures.
enum class BankLook { Figure, Effects, Flags };

BankLook LookOf(const std::string& path) {
    for (const char* name : {"gfx/bs/main.", "gfx/bs/smoke."})
        if (path.starts_with(name)) return BankLook::Effects;
    for (const char* name : {"gfx/bs/pennantflags.", "gfx/bs/squareflags."})
        if (path.starts_with(name)) return BankLook::Flags;
    return BankLook::Figure;
}

std::vector<uint8_t> BankSprites(const std::string& path, size_t row) {
    switch (LookOf(path)) {
        case BankLook::Effects: return DemoSailing_MainSprites();
        case BankLook::Flags: return DemoSailing_FlagSprites();
        default: return FigureSprites(row);
    }
}

std::vector<uint8_t> BankAnims(const std::string& path) {
    switch (LookOf(path)) {
        case BankLook::Effects: return DemoSailing_MainAnims();
        case BankLook::Flags: return DemoSailing_FlagAnims();
        default: return FigureAnims();
    }
}

bool WriteInFolder(const std::string& path, const std::vector<uint8_t>& bytes) {
    return File_CreateFolder(path.substr(0, path.rfind('/')).c_str()) && WriteBytes(path.c_str(), bytes);
}

// The seven ship classes' banks, loaded at start-up, in which the battle screen's ships show.
bool WriteShipBanks() {
    if (!File_CreateFolder("gfx/ships")) return false;
    for (size_t c = 0; c < kShipClassFiles.size(); ++c) {
        const std::string base = std::string("gfx/ships/") + kShipClassFiles[c];
        if (!WriteBytes((base + ".spb").c_str(), DemoShips_ClassSprites(static_cast<int32_t>(c))) ||
            !WriteBytes((base + ".anb").c_str(), DemoShips_ClassAnims()))
            return false;
    }
    return true;
}

// Every bank of the screen's two bank tables: the town battle's people and effects, and its own.
bool WriteBankTables() {
    for (size_t row = 0; row < kBattleSpriteBankRows; ++row) {
        const std::string path = gBattleSpriteBanks[row].path;
        if (!WriteInFolder(path, BankSprites(path, row))) return false;
    }
    for (size_t row = 0; row < kBattleAnimBankRows; ++row) {
        const std::string path = gBattleAnimBanks[row].path;
        if (!WriteInFolder(path, BankAnims(path))) return false;
    }
    return true;
}
}  // namespace

std::vector<uint8_t> DemoBattle_Layout() {
    LayoutBuilder b;
    b.Window("BattleScreen", WF_BACKDROP, {0, 0, 799, 599}, ScreenElements());
    AddContainers(b);
    AddAttackWindows(b);
    AddCommandWindows(b);
    AddDialogs(b);
    return b.Bytes();
}

std::vector<uint8_t> DemoBattle_ScreenBank() {
    std::vector<SpriteEntryImage> entries;
    entries.push_back(DemoSprites_Frames("orders", kOrderIconCount, 12, 12, 100));
    entries.push_back(ButtonFrames());
    entries.push_back(Boxes());
    entries.push_back(Popups());
    PadTo(entries, BANK_SPEED_MARK);
    entries.push_back(DemoSprites_Frames("speed", 1, 4, 6, 230));
    PadTo(entries, BANK_RADAR_MARKERS);
    entries.push_back(DemoSprites_Frames("radar", 8, 5, 5, 240));
    entries.push_back(DemoSprites_Frames("decks", kGunDeckFrames, 6, 4, 100));
    PadTo(entries, BANK_CONFIRM_PICTURES);
    // The confirmation's targets: port, sea map, sailing screen, battle.
    entries.push_back(DemoSprites_Frames("confirm", 4, 40, 40, 180));
    return Sprite_WriteBank01(entries);
}

bool DemoBattle_WriteFiles() {
    return File_CreateFolder("gfx/bs") && File_CreateFolder("Audio/Music") &&
           WriteBytes(kBattleLayoutPath, DemoBattle_Layout()) && WriteBytes(kScreenBankPath, DemoBattle_ScreenBank()) &&
           WriteBytes(kGlyphsPath, DemoStartup_FontBank()) && WriteBytes(kFontTablePath, DemoStartup_FontTable()) &&
           WriteBytes(kMusicPath, Music()) && WriteBankTables() && WriteShipBanks();
}
