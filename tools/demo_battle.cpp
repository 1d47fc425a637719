#include "tools/demo_battle.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "battle/battle_banks.h"
#include "battle/battle_windows.h"
#include "engine/audio/wav_file.h"
#include "engine/files/file_library.h"
#include "engine/gfx/anim_bank.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/gfx/sprite_bank_file.h"
#include "runtime/goods.h"
#include "ships/ship_banks.h"
#include "tools/demo_battle_effects.h"
#include "tools/demo_battle_icons.h"
#include "tools/demo_people_art.h"
#include "tools/demo_pixel_font.h"
#include "tools/demo_sailing_art.h"
#include "tools/demo_sprites.h"
#include "tools/demo_startup.h"

namespace {
constexpr const char* kScreenBankPath = "gfx/bs/bs.spb";
constexpr const char* kGlyphsPath = "gfx/bs/fonts.spb";
constexpr const char* kFontTablePath = "gfx/bs/bs.fst";
constexpr const char* kMusicPath = "Audio/Music/warbfla.wav";

constexpr int32_t kOrderIconCount = 120;
constexpr int32_t kGunDeckFrames = 6 * 24;

struct ButtonFrame {
    int32_t width;
    int32_t height;
    uint8_t colour;
};
// Each family's frames are the size of the elements that show them.
constexpr std::array<ButtonFrame, DEMO_BUTTON_FRAMES> kButtonFrames = {{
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

}  // namespace

SpriteEntryImage DemoBattle_ButtonFrames() {
    SpriteEntryImage entry;
    entry.name = "buttons";
    for (const ButtonFrame& frame : kButtonFrames)
        entry.rleFrames.push_back(DemoSprites_Solid(frame.width, frame.height, frame.colour));
    return entry;
}

namespace {

// Stat boxes; frame 8 is the landing group's icon, 13 and 14 the officers' list rows, plain and
// selected.
SpriteEntryImage Boxes() {
    SpriteEntryImage entry = DemoSprites_Frames("boxes", 15, 40, 14, 60);
    entry.rleFrames[8] = DemoSprites_Solid(20, 16, 68);
    entry.rleFrames[13] = DemoSprites_Solid(190, 11, kDemoBattleTextBoxColour);
    entry.rleFrames[14] = DemoSprites_Solid(190, 11, kDemoBattleButtonColour + 2);
    return entry;
}

// A class seen from abeam, over the attack window's three aim bands: sails on its masts in the
// top band (rigging), the deck with its gun ports in the middle one, the hull below. Galleon
// first; the rowing boat (6) has neither mast nor gun port.
RleFrameImage ClassSideView(uint16_t shipClass) {
    constexpr int32_t kWidth = 120;
    constexpr int32_t kBand = 20;
    constexpr uint8_t kSail = 240;
    constexpr uint8_t kMast = 30;
    constexpr uint8_t kDeck = 58;
    constexpr uint8_t kPort = 16;
    constexpr uint8_t kHull = 40;
    DemoCanvas canvas(kWidth, 3 * kBand, static_cast<uint8_t>(110 + shipClass));
    const int32_t length = kWidth - 16 - 10 * std::min<int32_t>(shipClass, 5);
    const int32_t left = (kWidth - length) / 2;
    const int32_t right = left + length - 1;
    for (int32_t y = 2 * kBand; y < 3 * kBand - 2; ++y) {
        const int32_t inset = (y - 2 * kBand) / 2;
        canvas.Rect(left + inset, y, right - inset, y, kHull);
    }
    canvas.Rect(left, kBand + 4, right, 2 * kBand - 1, kDeck);
    if (shipClass >= 6) return canvas.Frame();
    for (int32_t x = left + 4; x + 3 < right; x += 10) canvas.Rect(x, kBand + 10, x + 3, kBand + 13, kPort);
    const int32_t masts = shipClass < 2 ? 3 : shipClass < 5 ? 2 : 1;
    for (int32_t m = 0; m < masts; ++m) {
        const int32_t x = left + length * (m + 1) / (masts + 1);
        canvas.Rect(x, 1, x, kBand + 3, kMast);
        canvas.Rect(x - 7, 3, x + 7, kBand - 3, kSail);
    }
    return canvas.Frame();
}

// The pop-up containers' backgrounds, the class pictures, the aimed band and the boat rows.
SpriteEntryImage Popups() {
    SpriteEntryImage entry;
    entry.name = "popups";
    entry.rleFrames.resize(DEMO_POPUP_FRAMES);
    entry.rleFrames[DEMO_POPUP_SMALL] = DemoSprites_Solid(100, 48, 70);
    entry.rleFrames[DEMO_POPUP_TRANSFER] = DemoSprites_Solid(kDemoTransferWidth, 92, 70);
    entry.rleFrames[DEMO_POPUP_FRIENDLY_TRANSFER] = DemoSprites_Solid(kDemoTransferWidth, 136, 70);
    for (uint16_t c = 0; c < 7; ++c) entry.rleFrames[DEMO_POPUP_CLASS_PICTURES + c] = ClassSideView(c);
    entry.rleFrames[DEMO_POPUP_AIM_BAND] = DemoSprites_Solid(120, 20, kDemoBattleButtonColour + 2);
    entry.rleFrames[DEMO_POPUP_BOAT_ROW] = DemoSprites_Solid(300, 20, kDemoBattleTextBoxColour);
    entry.rleFrames[DEMO_POPUP_BOAT_ROW_LIT] = DemoSprites_Solid(300, 20, kDemoBattleButtonColour + 2);
    entry.rleFrames[DEMO_POPUP_OPTIONS] = DemoSprites_Solid(118, 46, 70);
    return entry;
}

// The sliders' tracks: frames 8, 9 and 10 for sailors, troops and gunners, 24 and 25 for pesos and
// jewels, each naming what its row of the transfer pop-ups moves; the others each its own colour.
SpriteEntryImage SliderTracks() {
    SpriteEntryImage entry = DemoSprites_Frames("sliders", 26, kDemoTransferTrackWidth, kDemoTransferTrackHeight, 140);
    for (const DemoTransferTrack& track : kDemoTransferTracks) {
        DemoCanvas canvas(kDemoTransferTrackWidth, kDemoTransferTrackHeight, kDemoTransferTrackColour);
        const int32_t width = static_cast<int32_t>(std::string_view(track.name).size()) * (kDemoFontWidth + 1) - 1;
        DemoFont_Write(canvas.pixels, canvas.width, canvas.height, (canvas.width - width) / 2,
                       (canvas.height - kDemoFontHeight) / 2, track.name);
        entry.rleFrames[track.frame] = canvas.Frame();
    }
    return entry;
}

// The boats' icons: frames 0..3 a landing boat by its men (none, up to 5, up to 12, more), frame 4 a
// rowing boat short of its crew, 5 a manned one.
SpriteEntryImage BoatIcons() {
    SpriteEntryImage entry = DemoSprites_Frames("boats", 6, 16, 12, 200);
    entry.rleFrames[5] = DemoSprites_Solid(16, 12, 68);
    return entry;
}

// The landing dialogs' thumbs: frames 0..5 the sliders' thumbs of the six landing items, then the
// fourteen goods' icons (good + 6).
constexpr int32_t kLandingThumbs = 6;
SpriteEntryImage LandingThumbs() {
    SpriteEntryImage entry = DemoSprites_Frames("thumbs", kLandingThumbs, 12, 14, 160);
    for (int32_t good = 0; good < static_cast<int32_t>(kGoodCount); ++good)
        entry.rleFrames.push_back(DemoSprites_Solid(16, 16, static_cast<uint8_t>(170 + good)));
    return entry;
}

// A gauge 16 pixels tall filled from the bottom.
RleFrameImage Gauge(int32_t filled, uint8_t colour) {
    constexpr int32_t kWidth = 6;
    constexpr int32_t kHeight = 16;
    std::vector<uint8_t> pixels(static_cast<size_t>(kWidth * kHeight), kDemoBattleTextBoxColour);
    for (int32_t y = kHeight - filled; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x) pixels[static_cast<size_t>(y * kWidth + x)] = colour;
    return {kWidth, kHeight, Sprite_EncodeRle(pixels, kWidth, kHeight, 0)};
}

// The ship information's gauges: the crew and cargo bars (0, 1), then the guns filled by sixths.
SpriteEntryImage Gauges() {
    SpriteEntryImage entry;
    entry.name = "gauges";
    entry.rleFrames.push_back(DemoSprites_Solid(6, 16, 68));
    entry.rleFrames.push_back(DemoSprites_Solid(6, 16, 200));
    for (int32_t sixths = 0; sixths <= 6; ++sixths) entry.rleFrames.push_back(Gauge(sixths * 16 / 6, 110));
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

uint8_t FigureColour(size_t row) { return static_cast<uint8_t>(100 + row % 100); }

std::vector<uint8_t> FigureSprites(size_t row) {
    return Sprite_WriteBank01(
        std::vector<SpriteEntryImage>{DemoSprites_Frames("figure", kDemoFigureDirections, 6, 14, FigureColour(row))});
}

std::vector<uint8_t> FigureAnims() {
    std::vector<DemoAnimSpec> anims;
    for (int32_t n = 0; n < kDemoFigureDirections; ++n) anims.push_back({{0, static_cast<uint16_t>(n), -3, -14}});
    return DemoSprites_WriteAnims(anims, 4);
}

// The two flag banks: a row of sixteen animations a side, each waving that side's flag, up to side
// 5's row that the pop-ups draw from (side x 16 + 4 and + 12), then the row a struck ship's mast
// flag starts: a plain white flag, entry 1 of the flag sprites.
constexpr int32_t kFlagSides = 6;
constexpr int32_t kFlagsPerSide = 16;
constexpr uint16_t kStruckFlagEntry = 1;
constexpr uint8_t kWhite = 255;

std::vector<uint8_t> FlagAnims() {
    std::vector<DemoAnimSpec> anims;
    for (int32_t n = 0; n < kFlagSides * kFlagsPerSide; ++n) {
        const int32_t flag = n / kFlagsPerSide;
        DemoAnimSpec anim;
        for (int32_t wave = 0; wave < 3; ++wave) anim.push_back({0, static_cast<uint16_t>(flag * 3 + wave), 0, 0});
        anims.push_back(anim);
    }
    for (int32_t n = 0; n < kFlagsPerSide; ++n) anims.push_back({{kStruckFlagEntry, 0, 0, 0}});
    return DemoSprites_WriteAnims(anims, 6);
}

// The sailing screen's flag pictures as they are, read back from its bank, and the white flag.
std::vector<uint8_t> FlagSprites() {
    const std::vector<uint8_t> sailing = DemoSailing_FlagSprites();
    const SpbEntryRecord record =
        Sprite_ReadEntryRecord(std::span<const uint8_t>(sailing).subspan(kSpbHeaderSize, kSpbEntrySize));
    SpriteBankEntry flags;
    flags.dataOffset = record.dataOffset;
    flags.dataSize = record.dataSize;
    flags.frameCount = record.frameCount;
    flags.flags = record.flags | SE_NOT_LOADED;
    if (!Sprite_ReadEntry(&flags, sailing)) return sailing;
    std::vector<SpriteEntryImage> entries{*Sprite_EntryImage(flags)};
    entries[0].name = record.name;
    entries.push_back(DemoSprites_Frames("struck", 1, 24, 16, kWhite));
    return Sprite_WriteBank01(entries);
}

// The screen's own banks: its effects and smoke drawn for it, the sailing screen's flags for both
// kinds of flag, the info bank's actions and pop-up icons; the wakes are figures.
enum class BankLook { Figure, Effects, Smoke, Flags, Info };

BankLook LookOf(const std::string& path) {
    if (path.starts_with("gfx/bs/main.")) return BankLook::Effects;
    if (path.starts_with("gfx/bs/smoke.")) return BankLook::Smoke;
    if (path.starts_with("gfx/bs/info.")) return BankLook::Info;
    for (const char* name : {"gfx/bs/pennantflags.", "gfx/bs/squareflags."})
        if (path.starts_with(name)) return BankLook::Flags;
    return BankLook::Figure;
}

std::vector<uint8_t> BankSprites(const std::string& path, size_t row) {
    switch (LookOf(path)) {
        case BankLook::Effects: return DemoBattle_MainSprites();
        case BankLook::Smoke: return DemoBattle_SmokeSprites();
        case BankLook::Flags: return FlagSprites();
        case BankLook::Info: return DemoBattle_InfoSprites(FigureColour(row));
        default: return FigureSprites(row);
    }
}

std::vector<uint8_t> BankAnims(const std::string& path) {
    switch (LookOf(path)) {
        case BankLook::Effects: return DemoBattle_MainAnims();
        case BankLook::Smoke: return DemoBattle_SmokeAnims();
        case BankLook::Flags: return FlagAnims();
        case BankLook::Info: return DemoBattle_InfoAnims();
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
            !WriteBytes((base + ".anb").c_str(), DemoShips_ClassAnims(static_cast<int32_t>(c))))
            return false;
    }
    return true;
}

// Every bank of the screen's two bank tables: the town battle's people and effects, and its own. The
// people's rows get their own art over the placeholders, whoever writes the folder and in what order.
bool WriteBankTables() {
    for (size_t row = 0; row < kBattleSpriteBankRows; ++row) {
        const std::string path = gBattleSpriteBanks[row].path;
        if (!WriteInFolder(path, BankSprites(path, row))) return false;
    }
    for (size_t row = 0; row < kBattleAnimBankRows; ++row) {
        const std::string path = gBattleAnimBanks[row].path;
        if (!WriteInFolder(path, BankAnims(path))) return false;
    }
    return DemoPeople_WriteFiles();
}
}  // namespace

std::vector<uint8_t> DemoBattle_ScreenBank() {
    std::vector<SpriteEntryImage> entries;
    entries.push_back(DemoSprites_Frames("orders", kOrderIconCount, 12, 12, 100));
    entries.push_back(DemoBattle_ButtonFrames());
    entries.push_back(Boxes());
    entries.push_back(Popups());
    PadTo(entries, DEMO_BANK_SLIDERS);
    entries.push_back(SliderTracks());
    PadTo(entries, DEMO_BANK_LANDING_THUMBS);
    entries.push_back(LandingThumbs());
    PadTo(entries, DEMO_BANK_BOAT_ICONS);
    entries.push_back(BoatIcons());
    entries.push_back(DemoSprites_Frames("speed", 1, 4, 6, 230));
    PadTo(entries, DEMO_BANK_RADAR_MARKERS);
    entries.push_back(DemoSprites_Frames("radar", 8, 5, 5, 240));
    entries.push_back(DemoSprites_Frames("decks", kGunDeckFrames, 6, 4, 100));
    PadTo(entries, DEMO_BANK_MESSAGE_PICTURES);
    // The confirmation's targets (port, sea map, sailing screen, battle), then the message boxes'
    // pictures (3, 6, 7 and 9).
    entries.push_back(DemoSprites_Frames("confirm", 10, 40, 40, 180));
    entries.push_back(Gauges());
    return Sprite_WriteBank01(entries);
}

bool DemoBattle_WriteFiles() {
    return File_CreateFolder("gfx/bs") && File_CreateFolder("Audio/Music") &&
           WriteBytes(kBattleLayoutPath, DemoBattle_Layout()) && WriteBytes(kScreenBankPath, DemoBattle_ScreenBank()) &&
           WriteBytes(kGlyphsPath, DemoStartup_FontBank()) && WriteBytes(kFontTablePath, DemoStartup_FontTable()) &&
           WriteBytes(kMusicPath, Music()) && WriteBankTables() && WriteShipBanks();
}
