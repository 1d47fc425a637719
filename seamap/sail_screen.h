#pragma once
// The sailing screen: its init, step, restore and exit routines, its banks and its windows.
#include <cstdint>

#include "engine/platform/surface.h"
#include "runtime/screen_state.h"

struct AnimBank;
struct SpriteBank;
struct UiWindow;
struct WorldObject;

// The sailing screen's init routine (also called by the save loader while restoring).
void Sail_Enter();
void Sail_Step();
// After lost surfaces: nothing to rebuild.
void Sail_Restore();
void Sail_Leave();

// The arrows turn the flagship 16 steps right or left and sail it on that heading.
void Sail_SteerByKeys();
// Moves a ship standing on land to the first water point found round where it stood.
void Sail_MoveOffLand(WorldObject* object);

// Where the step aims the dial's course and heading markers (entries 5 and 6); the jump flags ask
// the shown bearing to take the target at once (the screen's first frame).
struct SailDialAim {
    uint8_t course = 0;
    uint8_t heading = 0;
    bool hasCourse = false;
    bool courseJump = false;
    bool headingJump = false;
};
extern SailDialAim gSailDialAim;

// Shows the sailing screen's free-sailing element (the screen has no windows yet).
void Sail_ShowFreeSailing();

constexpr const char* kSailLayoutPath = "gfx/ss/ss.kxt";
constexpr const char* kSailScreenBankPath = "gfx/ss/ss.spb";
constexpr const char* kSailFlagSpritesPath = "gfx/ss/flags.spb";
constexpr const char* kSailFlagAnimsPath = "gfx/ss/flags.anb";
constexpr const char* kSailShipSpritesPath = "gfx/ss/ships.spb";
constexpr const char* kSailShipAnimsPath = "gfx/ss/ships.anb";
constexpr const char* kSailMainSpritesPath = "gfx/ss/main.spb";
constexpr const char* kSailMainAnimsPath = "gfx/ss/main.anb";
constexpr const char* kSailMountainSpritesPath = "gfx/ss/mountains.spb";
constexpr const char* kSailMountainAnimsPath = "gfx/ss/mountains.anb";
constexpr const char* kSailTownIconSpritesPath = "gfx/ss/town icons.spb";
constexpr const char* kSailTownIconAnimsPath = "gfx/ss/town icons.anb";
constexpr const char* kSailGlyphsPath = "gfx/ss/fonts.spb";
constexpr const char* kSailFontTablePath = "gfx/ss/ss.fst";
constexpr const char* kSailWaterTexturePath = "gfx/watertextures.bmp";

// Entries of the screen bank "gfx/ss/ss.spb".
enum SailBankEntry : uint16_t {
    SAILBANK_FLAG_STRIPS = 1,  // one frame per wind band (strength / 16)
    SAILBANK_SAIL_GAUGE = 2,
    SAILBANK_WIND_MARKER = 3,  // one frame per direction byte
    SAILBANK_MAST = 4,         // frame 0: the mast beside each flag box
    SAILBANK_PICTURES = 6,     // frame 4: the surrender window's picture
};
// Entries of the "main" sprite bank.
enum SailMainEntry : uint16_t {
    SAILMAIN_SCENERY = 1,
    SAILMAIN_COURSE = 2,
    SAILMAIN_HEADING = 3,
    SAILMAIN_TOWN = 4,
    SAILMAIN_NEAREST_FLEET = 12,
};

// The screen's banks, loaded by Sail_Enter and freed by Sail_Leave. The screen bank is also the
// layout's image bank; gSailingAnims is the "main" animation bank (markers).
extern SpriteBank* gSailScreenBank;
extern SpriteBank* gSailFlagSprites;
extern AnimBank* gSailFlagAnims;  // animation n is flag n: 0..4 nations, 5..11 signals
extern SpriteBank* gSailShipSprites;
extern AnimBank* gSailShipAnims;
extern SpriteBank* gSailMainSprites;
extern AnimBank* gSailingAnims;
extern SpriteBank* gSailMountainSprites;
extern AnimBank* gSailMountainAnims;
extern SpriteBank* gSailTownIconSprites;
extern AnimBank* gSailTownIconAnims;
// Element 50's rectangle on the screen.
extern ClipRect gSailViewRect;

extern UiWindow* gSailFleetInfoWindow;
extern UiWindow* gSailArrivalWindow;
extern UiWindow* gSailLeavingConfirm;
extern UiWindow* gSurrenderWindow;
// The root window's elements the screen and the parley read and write.
constexpr int kSailMessageLineId = 22;
constexpr int kSailSignalButtonIds[] = {23, 24, 25, 40, 41, 42, 43};
constexpr int32_t kSailViewElement = 50;
constexpr int32_t kSailGaugeElement = 90;
constexpr int32_t kSailFirstColourButton = 30;
constexpr int32_t kSailColourCount = 5;
constexpr int kPlayerColoursBox = 2;
constexpr int32_t kSailCourseMarker = 205;
constexpr int32_t kSailHeadingMarker = 206;
constexpr uint8_t kNoSignal = 255;
constexpr int32_t kSailPortButton = 83;
constexpr int32_t kSailMapButton = 84;
