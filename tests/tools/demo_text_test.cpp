// Every font of the demo folder draws every character the game's texts use (the French strings of
// the sources and the texts the demo folder writes), in a colour that stands apart from what it
// is drawn on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/text.h"
#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "engine/gfx/font.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/platform/surface.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_layout.h"
#include "frontend/trial_screen.h"
#include "portservices/market.h"
#include "runtime/loading_screen.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_battle.h"
#include "tools/demo_data.h"
#include "tools/demo_frontend_logbook.h"
#include "tools/demo_frontend_menu.h"
#include "tools/demo_game_folder.h"
#include "tools/demo_pixel_font.h"
#include "tools/demo_port.h"
#include "tools/demo_seamap.h"
#include "tools/demo_startup.h"
#include "tools/demo_trial.h"

namespace {
namespace fs = std::filesystem;

// The bytes of the escape at text[i] ('\\' there); i moves past it.
void Unescape(const std::string& text, size_t& i, std::string& out) {
    const char c = text[i + 1];
    i += 2;
    if (c == 'x') {
        int value = 0;
        while (i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])))
            value = value * 16 + std::stoi(std::string(1, text[i++]), nullptr, 16);
        out += static_cast<char>(value & 0xFF);
    } else if (c >= '0' && c <= '7') {
        out += '\0';
    } else {
        out += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
    }
}

// The Windows-1252 bytes of the string literal starting after the quote at text[i]; i moves past
// its closing quote. UTF-8 letters are converted as the code converts them.
std::string Literal(const std::string& text, size_t& i) {
    std::string out;
    std::string utf8;
    for (++i; i < text.size() && text[i] != '"' && text[i] != '\n';) {
        if (static_cast<unsigned char>(text[i]) >= 0x80) {
            utf8 += text[i++];
            continue;
        }
        out += Text_ToCp1252(utf8);
        utf8.clear();
        if (text[i] == '\\')
            Unescape(text, i, out);
        else
            out += text[i++];
    }
    ++i;
    return out + Text_ToCp1252(utf8);
}

// Every string literal of a source file, past comments and character literals (a quote after a
// digit separates digits).
std::vector<std::string> Literals(const std::string& text) {
    std::vector<std::string> found;
    size_t i = 0;
    while (i < text.size()) {
        const bool charLiteral = text[i] == '\'' && (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])));
        if (text.compare(i, 2, "//") == 0) {
            i = text.find('\n', i);
        } else if (text.compare(i, 2, "/*") == 0) {
            i = text.find("*/", i);
            if (i != std::string::npos) i += 2;
        } else if (charLiteral) {
            i = text.find('\'', i + (text.compare(i, 2, "'\\") == 0 ? 3 : 2));
            if (i != std::string::npos) ++i;
        } else if (text[i] == '"') {
            found.push_back(Literal(text, i));
        } else {
            ++i;
        }
    }
    return found;
}

std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void AddBytes(std::set<uint8_t>* bytes, std::string_view text) {
    for (char c : text)
        if (static_cast<uint8_t>(c) > ' ') bytes->insert(static_cast<uint8_t>(c));
}

// The characters the game draws: its sources' strings and the demo folder's texts and captions.
std::set<uint8_t> GameCharacters(const fs::path& demo) {
    std::set<uint8_t> bytes;
    for (const char* folder : {"engine", "runtime", "ships", "economy", "seamap", "battle", "landbattle", "port",
                               "portservices", "frontend"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(BRINEMARK_SOURCE_DIR) / folder)) {
            const std::string ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            for (const std::string& literal : Literals(ReadText(entry.path()))) AddBytes(&bytes, literal);
        }
    }
    for (const auto& entry : fs::recursive_directory_iterator(demo)) {
        const std::string ext = entry.path().extension().string();
        if (ext == ".txt" && entry.path().string().find("gfx") != std::string::npos)
            AddBytes(&bytes, ReadText(entry.path()));
        if (ext != ".kxt") continue;
        const std::string file = ReadText(entry.path());
        LayoutDesc layout;
        EXPECT_TRUE(Ui_ReadLayout({reinterpret_cast<const uint8_t*>(file.data()), file.size()}, &layout))
            << entry.path();
        for (const LayoutWindowRecord& window : layout.windows) AddBytes(&bytes, window.title);
        for (const ElementTemplate& element : layout.elements) AddBytes(&bytes, element.name);
    }
    return bytes;
}

// The picture a glyph entry draws for one byte, empty when it draws nothing.
std::vector<uint8_t> GlyphPicture(const SpriteBankEntry* glyphs, uint8_t byte) {
    Surface* surface = Surface_Create(40, 40);
    const char text[2] = {static_cast<char>(byte), 0};
    Font_DrawText(surface, nullptr, glyphs, 0, 0, 0, text, nullptr, {}, nullptr);
    std::vector<uint8_t> picture;
    for (int32_t y = 0; y < surface->height; ++y)
        for (int32_t x = 0; x < surface->width; ++x)
            picture.push_back(surface->memory[static_cast<size_t>(y * surface->pitch + x)]);
    Surface_Release(surface);
    if (std::all_of(picture.begin(), picture.end(), [](uint8_t p) { return p == 0; })) picture.clear();
    return picture;
}

class DemoText : public ::testing::Test {
protected:
    void SetUp() override {
        File_SetGameFolder(folder.path().string());
        File_Init();
        ASSERT_TRUE(DemoFolder_WriteAll());
    }
    void TearDown() override { File_Shutdown(); }

    TempFolder folder;
};

TEST_F(DemoText, EveryFontDrawsEveryCharacterOfTheGameItsOwnWay) {
    const std::set<uint8_t> needed = GameCharacters(folder.path());
    for (uint8_t byte : {0xE9, 0xE8, 0xE0, 0xE7, 0xEA, 0xFB, 0x92, 0x95}) EXPECT_TRUE(needed.count(byte)) << int(byte);
    int banks = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
        if (entry.path().filename() != "fonts.spb") continue;
        ++banks;
        const std::string relative = fs::relative(entry.path(), folder.path()).generic_string();
        SpriteBank* bank = Sprite_LoadBank(relative, true);
        ASSERT_NE(bank, nullptr) << relative;
        for (size_t font = 0; font < bank->entries.size(); ++font) {
            // A character the font lacks draws nothing, or the same box or block as another.
            std::map<std::vector<uint8_t>, uint8_t> drawnBy;
            for (uint8_t byte : needed) {
                const std::vector<uint8_t> picture = GlyphPicture(&bank->entries[font], byte);
                EXPECT_FALSE(picture.empty()) << relative << " font " << font << " lacks byte " << int(byte);
                const auto [other, fresh] = drawnBy.emplace(picture, byte);
                EXPECT_TRUE(picture.empty() || fresh)
                    << relative << " font " << font << " draws byte " << int(byte) << " as byte " << int(other->second);
            }
        }
        Sprite_FreeBank(bank);
    }
    EXPECT_EQ(banks, 10)
        << "the loading screen, menu, sea map, sailing, voyage, logbook, career, battle, victory and port fonts";
}

// The first and last inked columns of the glyph of a byte.
std::pair<int32_t, int32_t> InkedColumns(const SpriteBankEntry* glyphs, uint8_t byte) {
    const std::vector<uint8_t> picture = GlyphPicture(glyphs, byte);
    int32_t first = 40;
    int32_t last = -1;
    for (size_t i = 0; i < picture.size(); ++i) {
        if (!picture[i]) continue;
        first = std::min(first, static_cast<int32_t>(i % 40));
        last = std::max(last, static_cast<int32_t>(i % 40));
    }
    return {first, last};
}

TEST_F(DemoText, EveryPairOfCharactersOfTheGameKeepsOnePixelBetweenItsGlyphs) {
    const std::set<uint8_t> needed = GameCharacters(folder.path());
    std::set<std::string> checked;
    for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
        // Screens share glyph banks: each different one is checked once.
        if (entry.path().filename() != "fonts.spb" || !checked.insert(ReadText(entry.path())).second) continue;
        const std::string relative = fs::relative(entry.path(), folder.path()).generic_string();
        SpriteBank* bank = Sprite_LoadBank(relative, true);
        ASSERT_NE(bank, nullptr) << relative;
        for (size_t font = 0; font < bank->entries.size(); ++font) {
            const SpriteBankEntry& glyphs = bank->entries[font];
            // The screens build the profile from the glyphs, as here.
            const KerningProfile kerning = Font_BuildKerning(&glyphs);
            std::map<uint8_t, std::pair<int32_t, int32_t>> inked;
            for (uint8_t byte : needed) inked[byte] = InkedColumns(&glyphs, byte);
            int faults = 0;
            for (uint8_t first : needed) {
                for (uint8_t second : needed) {
                    const char pair[3] = {static_cast<char>(first), static_cast<char>(second), 0};
                    const int32_t secondWidth = glyphs.frames.at(second - 33u).width + 1;
                    const int32_t pen = Font_MeasureText(&glyphs, pair, &kerning) - secondWidth;
                    const int32_t gap = pen + inked[second].first - inked[first].second - 1;
                    if ((gap >= 1 && gap <= 2) || ++faults > 5) continue;
                    ADD_FAILURE() << relative << " font " << font << ": \"" << Text_FromCp1252(pair) << "\" leaves "
                                  << gap << " columns between its glyphs";
                }
            }
        }
        Sprite_FreeBank(bank);
    }
}

// The contrast ratio of two colours by their relative luminance (1 to 21).
double Contrast(const PaletteEntry& a, const PaletteEntry& b) {
    auto channel = [](uint8_t v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    auto luminance = [&](const PaletteEntry& e) {
        return 0.2126 * channel(e.red) + 0.7152 * channel(e.green) + 0.0722 * channel(e.blue);
    };
    const double la = luminance(a) + 0.05;
    const double lb = luminance(b) + 0.05;
    return std::max(la, lb) / std::min(la, lb);
}

constexpr double kLegible = 4.5;

TEST(DemoColours, TextStandsApartFromWhatItIsDrawnOn) {
    // The loading word and box text, drawn in the glyphs' own colour over every loading picture.
    for (int choice = 0; choice < kLoadingPictureCount; ++choice) {
        const Palette palette = DemoStartup_LoadingPalette(choice);
        for (int32_t y = 0; y < 600; y += 40)
            for (int32_t x = 0; x < 800; x += 40) {
                const uint8_t ground = DemoStartup_LoadingPixel(choice, x, y);
                EXPECT_GE(Contrast(palette[kDemoGlyphColour], palette[ground]), kLegible)
                    << choice << " on " << int(ground);
            }
    }
    // The sea map's text, in the glyphs' own colour, on its backdrop, its buttons and its windows.
    const Palette game = DemoData_Palette();
    std::vector<uint8_t> mapGrounds = {kDemoMapBackdropColour, kDemoBackgroundDark, kDemoBackgroundLight};
    for (uint8_t k = 0; k < 16; ++k) mapGrounds.push_back(static_cast<uint8_t>(kDemoMapButtonColour + k));
    for (uint8_t ground : mapGrounds)
        EXPECT_GE(Contrast(game[kDemoGlyphColour], game[ground]), kLegible) << "sea map on " << int(ground);
    // The battle screen's text, on its buttons (normal and pressed) and its text boxes.
    for (uint8_t ground :
         {kDemoBattleButtonColour, static_cast<uint8_t>(kDemoBattleButtonColour + 2), kDemoBattleTextBoxColour})
        EXPECT_GE(Contrast(game[kDemoGlyphColour], game[ground]), kLegible) << "battle on " << int(ground);

    // The pixel font's normal (4) and selected (3) fonts, matched to the palette, on the menu's,
    // logbook's and windows' grounds.
    std::unique_ptr<FontTable> table = Font_ReadTable(DemoFont_Table());
    ASSERT_NE(table, nullptr);
    Font_MatchColours(table->entries, game);
    std::vector<uint8_t> grounds = {static_cast<uint8_t>(kDemoMenuFieldColour), kDemoLogbookPageColour,
                                    kDemoLogbookButtonColour, kDemoBackgroundDark, kDemoBackgroundLight};
    for (uint32_t colour : kDemoMenuButtonColours) grounds.push_back(static_cast<uint8_t>(colour));
    for (size_t font : {3u, 4u})
        for (uint8_t ground : grounds)
            EXPECT_GE(Contrast(game[table->entries[font].colours.main], game[ground]), kLegible)
                << "font " << font << " on " << int(ground);

    // The market's prices and amounts, on the rows' pale ground.
    constexpr uint8_t kMarketRowsGround = 207;
    LayoutDesc port;
    ASSERT_TRUE(Ui_ReadLayout(DemoPort_Layout(), &port));
    int figures = 0;
    for (const LayoutWindowRecord& window : port.windows) {
        if (window.name != "Trade") continue;
        for (int32_t i = 0; i < window.elementCount; ++i) {
            const ElementTemplate& element = port.elements[static_cast<size_t>(window.firstElement + i)];
            if (element.id < MK_BUY_PRICE || element.id >= MK_PLAYER_AMOUNT + kMarketRows) continue;
            ++figures;
            const size_t font = (element.flags & EF_FONT) >> kElementFontShift;
            EXPECT_GE(Contrast(game[table->entries[font].colours.main], game[kMarketRowsGround]), kLegible)
                << "market figure " << element.id;
        }
    }
    EXPECT_EQ(figures, 4 * kMarketRows);
}

// The trial's speeches, verdicts and the hanging are the screen's long texts: each reads on its
// window's ground with the contrast of body text.
TEST(DemoColours, TheTrialsTextsReadOnTheirWindows) {
    constexpr double kBodyText = 7;
    const Palette game = DemoData_Palette();
    std::unique_ptr<FontTable> table = Font_ReadTable(DemoFont_Table());
    ASSERT_NE(table, nullptr);
    Font_MatchColours(table->entries, game);
    LayoutDesc trial;
    ASSERT_TRUE(Ui_ReadLayout(DemoTrial_Layout(), &trial));
    std::set<std::string> windows;
    for (const LayoutWindowRecord& window : trial.windows) {
        const ElementTemplate* ground = nullptr;
        const ElementTemplate* text = nullptr;
        for (int32_t i = 0; i < window.elementCount; ++i) {
            const ElementTemplate& element = trial.elements[static_cast<size_t>(window.firstElement + i)];
            if (element.id == 0 && element.kinds[0] == IMG_COLOUR) ground = &element;
            if (element.id == kTrialTextId && (element.flags & EF_WRAP_TEXT)) text = &element;
        }
        if (!ground || !text) continue;
        windows.insert(window.name);
        const size_t font = (text->flags & EF_FONT) >> kElementFontShift;
        EXPECT_GE(Contrast(game[table->entries[font].colours.main], game[ground->images[0] & 0xFF]), kBodyText)
            << window.name;
    }
    EXPECT_EQ(windows, (std::set<std::string>{"JudgeSpeech", "VerdictWindow", "HangingWindow"}));
}
}  // namespace
