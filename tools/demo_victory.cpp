#include "tools/demo_victory.h"

#include <array>
#include <string>

#include "battle/victory_state.h"
#include "engine/audio/wav_file.h"
#include "engine/files/file_library.h"
#include "engine/gfx/sprite_bank_file.h"
#include "runtime/goods.h"
#include "runtime/towns.h"
#include "tools/demo_battle.h"
#include "tools/demo_pixel_font.h"
#include "tools/demo_sprites.h"
#include "tools/demo_startup.h"

namespace {
constexpr int32_t kIconWidth = kDemoFontWidth + 4;
constexpr int32_t kIconHeight = kDemoFontHeight + 2;
constexpr int32_t kMessageIconSide = 40;

// A dark box with a border of its own colour and one character of the demo font in the middle.
RleFrameImage LetterFrame(int32_t width, int32_t height, uint8_t border, char letter) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height), kDemoBattleButtonColour);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            if (x == 0 || y == 0 || x == width - 1 || y == height - 1)
                pixels[static_cast<size_t>(y * width + x)] = border;
    const int32_t left = (width - kDemoFontWidth) / 2;
    const int32_t top = (height - kDemoFontHeight) / 2;
    for (int32_t y = 0; y < kDemoFontHeight; ++y)
        for (int32_t x = 0; x < kDemoFontWidth; ++x)
            if (DemoFont_Pixel(static_cast<uint8_t>(letter), x, y))
                pixels[static_cast<size_t>((top + y) * width + left + x)] = kDemoGlyphColour;
    return {width, height, Sprite_EncodeRle(pixels, width, height, 0)};
}

// The long buttons after the battle screen's families, for the action captions.
SpriteEntryImage Buttons() {
    SpriteEntryImage entry = DemoBattle_ButtonFrames();
    entry.rleFrames.push_back(DemoSprites_Solid(kDemoVictoryLongButtonWidth, 18, kDemoBattleButtonColour));
    entry.rleFrames.push_back(DemoSprites_Solid(kDemoVictoryLongButtonWidth, 18, kDemoBattleButtonColour + 2));
    return entry;
}

// Frames 27, 28 and 29 are the salvage sliders' thumbs: a sailor (M for "Marins"), a soldier (T for
// "Troupes") and a gunner (C for "Canonniers").
SpriteEntryImage Thumbs() {
    SpriteEntryImage entry = DemoSprites_Frames("thumbs", kDemoVictoryThumbFrames - 3, kIconWidth, kIconHeight, 120);
    for (const char letter : {'M', 'T', 'C'})
        entry.rleFrames.push_back(LetterFrame(kIconWidth, kIconHeight, 68, letter));
    return entry;
}

// A loot row's icon by its frame: a good's initial, pesos, the three kinds of men, the four arms
// and the munitions. The screen shows the troops with frame 15 and the sailors with frame 16.
SpriteEntryImage LootIcons() {
    constexpr std::array<char, kDemoVictoryLootIconFrames - kGoodCount> kOthers = {'$', 'T', 'M', 'C', 'K',
                                                                                   'm', 'p', 'g', '*'};
    SpriteEntryImage entry;
    entry.name = "loot";
    for (int32_t good = 0; good < kGoodCount; ++good)
        entry.rleFrames.push_back(LetterFrame(kIconWidth, kIconHeight, static_cast<uint8_t>(170 + good),
                                              gGoodNames[static_cast<size_t>(good)][0]));
    for (size_t k = 0; k < kOthers.size(); ++k)
        entry.rleFrames.push_back(LetterFrame(kIconWidth, kIconHeight, static_cast<uint8_t>(200 + k), kOthers[k]));
    return entry;
}

// The message windows' icons: 6 no more ships, 7 no officer, 8 no sailors, 9 the fleet full; the
// others a plain warning.
SpriteEntryImage MessageIcons() {
    constexpr std::array<char, kDemoVictoryMessageIconFrames> kLetters = {'!', '!', '!', '!', '!',
                                                                          '!', '~', 'O', 'M', '+'};
    SpriteEntryImage entry;
    entry.name = "messages";
    for (size_t k = 0; k < kLetters.size(); ++k)
        entry.rleFrames.push_back(
            LetterFrame(kMessageIconSide, kMessageIconSide, static_cast<uint8_t>(180 + k), kLetters[k]));
    return entry;
}

// A half second of a brighter square wave than the battle's, enough for the mixer to loop.
std::vector<uint8_t> Music() {
    std::vector<uint8_t> samples(11025);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 40) % 2 ? 0x98 : 0x68;
    return Wav_Write({1, 22050, 8}, samples);
}

bool WriteBytes(const char* path, const std::vector<uint8_t>& bytes) {
    return !bytes.empty() && File_Write(path, bytes);
}
}  // namespace

std::vector<uint8_t> DemoVictory_ScreenBank() {
    std::vector<SpriteEntryImage> entries;
    entries.push_back(DemoSprites_Frames("unused", 1, 1, 1, 1));
    entries.push_back(Buttons());
    while (entries.size() < kVictoryThumbEntry) entries.push_back(DemoSprites_Frames("unused", 1, 1, 1, 1));
    entries.push_back(Thumbs());
    entries.push_back(LootIcons());
    entries.push_back(MessageIcons());
    return Sprite_WriteBank01(entries);
}

bool DemoVictory_WriteFiles() {
    return File_CreateFolder("gfx/vs") && File_CreateFolder("Audio/Music") &&
           WriteBytes(kDemoVictoryLayoutPath, DemoVictory_Layout()) &&
           WriteBytes(kDemoVictoryBankPath, DemoVictory_ScreenBank()) &&
           WriteBytes(kDemoVictoryGlyphsPath, DemoStartup_FontBank()) &&
           WriteBytes(kDemoVictoryFontTablePath, DemoStartup_FontTable()) && WriteBytes(kDemoVictoryMusicPath, Music());
}
