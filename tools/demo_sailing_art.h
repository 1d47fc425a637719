#pragma once
// Pictures of the demo sailing screen, drawn by our own code: the screen bank "gfx/ss/ss.spb" (also
// the layout's images), the flag, ship, marker, mountain and town-icon banks with their animation
// banks, and the 30 sea and coast tile sheets.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gfx/anim_bank.h"

// Entries of the demo "gfx/ss/ss.spb".
enum DemoSailBankEntry : uint16_t {
    DEMOSS_BUTTONS = 0,   // 0 normal, 1 pressed, 2..6 the nations' colours, 7..13 signals 5..11
    DEMOSS_STRIPS = 1,    // flag-box background, one frame per wind band
    DEMOSS_GAUGE = 2,     // sail-level gauge
    DEMOSS_WIND = 3,      // wind marker, one frame per direction byte
    DEMOSS_MAST = 4,      // the flag boxes' mast
    DEMOSS_CHART = 5,     // the Caribbean map behind the position marker
    DEMOSS_PICTURES = 6,  // confirmation pictures: 0 port, 1 sea map, 2 sailing, 3 battle, 4 surrender
    DEMOSS_POSITION = 7,  // the position marker
    DEMOSS_BACKDROP = 8,  // the screen's background
};
constexpr int32_t kDemoWindBands = 11;
constexpr int32_t kDemoGaugeFrames = 10;
constexpr int32_t kDemoStripWidth = 64;
constexpr int32_t kDemoFlagBoxWidth = 42;
constexpr int32_t kDemoFlagBoxHeight = 70;
constexpr int32_t kDemoChartWidth = 140;
constexpr int32_t kDemoChartHeight = 94;
// Entries of "gfx/ss/main.spb" that the screen names; each marker entry has a frame per bearing.
constexpr uint16_t kDemoMainScenery = 1;
constexpr uint16_t kDemoMainCourse = 2;
constexpr uint16_t kDemoMainHeading = 3;
constexpr uint16_t kDemoMainTown = 4;
constexpr uint16_t kDemoMainFleet = 12;
// Flags of "gfx/ss/flags.anb": 0..4 the nations, 5..11 the signals.
constexpr int32_t kDemoFlagAnims = 12;
// "gfx/ss/ships.anb": class x 16 + heading sector, then the nations' small flags from 96.
constexpr int32_t kDemoShipClasses = 6;
constexpr int32_t kDemoShipFlagFirst = 96;
// "gfx/ss/main.anb": the sea creatures are animations 1..16.
constexpr int32_t kDemoCreatureAnims = 16;
// Tile sheets: 9 columns of tiles, 68 rows on the sheets the matchers use.
constexpr int32_t kDemoTileColumns = 9;
constexpr int32_t kDemoTileRows = 68;
constexpr int32_t kDemoTileSheets = 30;

std::vector<uint8_t> DemoSailing_ScreenBank();
std::vector<uint8_t> DemoSailing_FlagSprites();
std::vector<uint8_t> DemoSailing_FlagAnims();
std::vector<uint8_t> DemoSailing_ShipSprites();
std::vector<uint8_t> DemoSailing_ShipAnims();
std::vector<uint8_t> DemoSailing_MainSprites();
std::vector<uint8_t> DemoSailing_MainAnims();
std::vector<uint8_t> DemoSailing_MountainSprites();
std::vector<uint8_t> DemoSailing_MountainAnims();
std::vector<uint8_t> DemoSailing_TownIconSprites();
std::vector<uint8_t> DemoSailing_TownIconAnims();

// The file name of tile sheet `sheet` under "gfx/ss/" ("tiles/sea125.bmp" ...).
std::string DemoSailing_TileName(int32_t sheet);
// The 8-bit pixels of a tile sheet and its size: land drawn in the tiles' shapes, water left as
// colour 0 so that the lit sea shows through.
std::vector<uint8_t> DemoSailing_TileSheet(int32_t sheet, int32_t* width, int32_t* height);

// A ship class's banks under "gfx/ships/", which the battle screen draws its ships from: the hull
// at its outline's size and sails in 16 headings, each followed by its two damage pictures, and an animation for each
// of 64 headings showing the nearest as the first gun deck's part. A sailing class's frames also
// show a mast, the part after which the ship's flag is drawn (entry 1, with its damage pictures).
constexpr int32_t kShipClassPartTag = 15;
constexpr int32_t kShipMastPartTag = 2;
constexpr int32_t kDamageStages = 3;
std::vector<uint8_t> DemoShips_ClassSprites(int32_t shipClass);
std::vector<uint8_t> DemoShips_ClassAnims(int32_t shipClass);

// Animation a of a bank is a ring of frames of one part each, looping unless told otherwise; each
// frame node carries frameY, which moves an object's depth key but not its picture, and every
// part the tag partTag (the ships' part number).
struct DemoAnimPart {
    uint16_t entry;
    uint16_t frame;
    int32_t x;
    int32_t y;
};
using DemoAnimSpec = std::vector<DemoAnimPart>;
std::vector<uint8_t> DemoSprites_WriteAnims(const std::vector<DemoAnimSpec>& anims, int32_t ticks,
                                            uint16_t flags = ANIM_LOOP, int32_t frameY = 0, int32_t partTag = 0);

// A part of a frame with its own tag and node flags: a sprite leaf, or with the flags
// ANIM_KIND_LIST a bare point (an anchor) that draws nothing and names a place by its tag.
struct DemoFramePart {
    DemoAnimPart at;
    int32_t tag = 0;
    uint16_t flags = ANIM_KIND_LEAF | ANIM_UNRESOLVED;
};
using DemoFrame = std::vector<DemoFramePart>;
// An animation of frames of any number of parts, with its own timing, flags and tag.
struct DemoAnim {
    std::vector<DemoFrame> frames;
    int32_t ticks = 1;
    uint16_t flags = ANIM_LOOP;
    int32_t tag = 0;
    int32_t frameY = 0;
};
std::vector<uint8_t> DemoSprites_WriteAnimBank(const std::vector<DemoAnim>& anims);
