// The demo's sea and coast tile sheets. Each tile is drawn from the eight-letter word of ring
// samples that makes the sea blocks choose it: every pixel takes the value of the ring letters
// nearest to it, so the land in a tile lies where the block's land samples are.
#include <array>
#include <cmath>
#include <string_view>

#include "tools/demo_sailing_art.h"

namespace {
constexpr int32_t kTile = 16;
constexpr uint8_t kWater = 32;

constexpr std::array<std::string_view, kDemoTileSheets> kNames = {
    "d4-d5",   "d3-d5",  "d3-d4",  "d2-d5",   "d2-d4",   "d2-d3",   "d1-d5",   "d1-d4",   "d1-d3",   "d1-d2",
    "sea125",  "sea135", "sea145", "sea235",  "sea245",  "j-sd1",   "j-sd5",   "j-c-sd1", "j-c-sd5", "g-c-sd1",
    "g-c-sd5", "g-j",    "m-sd1",  "m-c-sd1", "m-c-sd5", "d-c-sd1", "d-c-sd5", "m-d",     "m-g",     "j-m"};

// The two-value words by row, and the three-value words with their columns, as the blocks match them.
struct Word {
    std::string_view letters;
    int32_t column;
    int32_t row;
};
constexpr std::string_view kTwoValueWords[] = {
    "EEEEEEEE", "FFFFFFFF", "FFEEFFFF", "FFFFEEFF", "EEFFFFFF", "FFFFFFEE", "EEEEFFFF", "FFFFEEEE", "FFFEEFFF",
    "EFFFFFFE", "FFFFFEEF", "FEEFFFFF", "FEEEEFFF", "FFFEEEEF", "EEEFFFFE", "EFFFFEEE", "EEEEEEFF", "FFEEEEEE",
    "EEEEFFEE", "EEFFEEEE", "EEFFFFEE", "FFEEEEFF", "FFFFEEEF", "FEEEFFFF", "EFEEEEEE", "EEEEEEFE", "EFFFFFEE",
    "EEFFFFFE", "EEFFFEEE", "EEEFFFEE", "EEEFFEEE", "FEEEEEEF", "EEEEEFFE", "EFFEEEEE", "FFFEEEFF", "FFEEEFFF",
    "FFFFFEEE", "EEEFFFFF", "FFEEEEEF", "FEEEEEFF", "EEEEFFFE", "EFFFEEEE", "EEEEEFFF", "FFFEEEEE", "FFEFFFFF",
    "FFFFFEFF", "FEFFFFFF", "FFFFFFEF", "FFEEFFEE", "EEFFEEFF", "EEEEEEEF", "FEEEEEEE", "EEEEFEEE", "EEEFEEEE",
    "FFFFFFFE", "EFFFFFFF", "FFFFEFFF", "FFFEFFFF"};
constexpr Word kLateTwoValueWords[] = {{"EEFEEEEE", 0, 66}, {"EEEEEFEE", 0, 67}};
constexpr Word kThreeValueWords[] = {
    {"FFEEG-GG", 7, 6},  {"EEFFG-GG", 8, 6},  {"GGGGFFEE", 7, 7},  {"GGGGEEFF", 8, 7},
    {"GFFEEGGG", 7, 12}, {"GEEFFGGG", 8, 12}, {"GGGEEFFG", 7, 13}, {"GGGFFEEG", 8, 13},
    {"FEEGGGGF", 7, 14}, {"EFFGGGGE", 8, 14}, {"EGGGGFFE", 7, 15}, {"FGGGGEEF", 8, 15},
    {"EEGGGGFF", 7, 20}, {"FFGGGGEE", 8, 20}, {"GGFFEEGG", 7, 21}, {"GGEEFFGG", 8, 21}};

// The values each sheet's tiles stand for (G only for the sheets a three-value rule uses).
struct SheetValues {
    uint8_t e;
    uint8_t f;
    uint8_t g;
    bool threeValue;
};
SheetValues ValuesOf(int32_t sheet) {
    switch (sheet) {
        case 15: return {64, kWater, 0, false};
        case 17: return {65, kWater, 0, false};
        case 19: return {41, kWater, 0, false};
        case 21: return {41, 64, 0, false};
        case 22: return {88, kWater, 0, false};
        case 23: return {89, kWater, 0, false};
        case 28: return {41, 89, 0, false};
        case 29: return {88, 65, 0, false};
        default: return {64, kWater, 0, false};
    }
}
// The three-value rules' values on their sheets (21: 65, 41, 32; 15: 64, 65, 32).
SheetValues ThreeValuesOf(int32_t sheet) {
    return sheet == 21 ? SheetValues{65, 41, kWater, true} : SheetValues{64, 65, kWater, true};
}
bool UsedByMatchers(int32_t sheet) {
    for (int32_t used : {15, 17, 19, 21, 22, 23, 28, 29})
        if (sheet == used) return true;
    return false;
}

// The ring's samples in tile pixels: TR, R1, R2, BR, BL, L2, L1, TL.
constexpr double kRing[8][2] = {{15, 0}, {15, 6.4}, {15, 10.5}, {12.9, 15}, {4.3, 15}, {0, 10.5}, {0, 6.4}, {0, 0}};

uint8_t LandColour(uint8_t value) {
    switch (value) {
        case 41: return 142;
        case 64: return 104;
        case 65: return 112;
        case 88: return 122;
        case 89: return 96;
        default: return 100;
    }
}

// The value a tile pixel takes: the letter with the most weight among the ring points near it.
uint8_t PixelValue(std::string_view letters, const SheetValues& values, double x, double y) {
    double weight[3] = {0, 0, 0};
    for (size_t i = 0; i < 8; ++i) {
        const double dx = x - kRing[i][0];
        const double dy = y - kRing[i][1];
        const double w = 1.0 / (dx * dx + dy * dy + 0.5);
        const char letter = letters[i] == '-' ? 'G' : letters[i];
        weight[letter - 'E'] += w;
    }
    int best = 0;
    for (int k = 1; k < 3; ++k)
        if (weight[k] > weight[best]) best = k;
    return best == 0 ? values.e : (best == 1 ? values.f : values.g);
}

void DrawTile(std::vector<uint8_t>& pixels, int32_t width, int32_t column, int32_t row, std::string_view letters,
              const SheetValues& values) {
    uint8_t tile[kTile][kTile];
    for (int32_t y = 0; y < kTile; ++y)
        for (int32_t x = 0; x < kTile; ++x) tile[y][x] = PixelValue(letters, values, x, y);
    for (int32_t y = 0; y < kTile; ++y) {
        for (int32_t x = 0; x < kTile; ++x) {
            const uint8_t value = tile[y][x];
            uint8_t colour = 0;
            if (value >= 40) {
                // Land next to water gets a light surf edge; the rest a faint grain per column.
                bool shore = false;
                for (int32_t d = -1; d <= 1; d += 2) {
                    shore = shore || (x + d >= 0 && x + d < kTile && tile[y][x + d] < 40);
                    shore = shore || (y + d >= 0 && y + d < kTile && tile[y + d][x] < 40);
                }
                colour = shore ? 168 : static_cast<uint8_t>(LandColour(value) + (x * 3 + y * 5 + column) % 4);
            }
            pixels[static_cast<size_t>((row * kTile + y) * width + column * kTile + x)] = colour;
        }
    }
}
}  // namespace

std::string DemoSailing_TileName(int32_t sheet) {
    if (sheet < 0 || sheet >= kDemoTileSheets) return {};
    return "tiles/" + std::string(kNames[static_cast<size_t>(sheet)]) + ".bmp";
}

std::vector<uint8_t> DemoSailing_TileSheet(int32_t sheet, int32_t* width, int32_t* height) {
    // The sheets no rule takes tiles from are one row of open-sea tiles.
    const int32_t rows = UsedByMatchers(sheet) ? kDemoTileRows : 1;
    *width = kDemoTileColumns * kTile;
    *height = rows * kTile;
    std::vector<uint8_t> pixels(static_cast<size_t>(*width * *height), 0);
    const SheetValues values = ValuesOf(sheet);
    for (int32_t row = 0; row < rows && row < static_cast<int32_t>(std::size(kTwoValueWords)); ++row)
        for (int32_t column = 0; column <= 3; ++column)
            DrawTile(pixels, *width, column, row, kTwoValueWords[row], values);
    if (rows < kDemoTileRows) return pixels;
    for (const Word& word : kLateTwoValueWords)
        for (int32_t column = 0; column <= 3; ++column)
            DrawTile(pixels, *width, column, word.row, word.letters, values);
    if (sheet == 15 || sheet == 21)
        for (const Word& word : kThreeValueWords)
            DrawTile(pixels, *width, word.column, word.row, word.letters, ThreeValuesOf(sheet));
    return pixels;
}
