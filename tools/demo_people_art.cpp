#include "tools/demo_people_art.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/battle_banks.h"
#include "engine/files/file_library.h"
#include "engine/gfx/anim_bank.h"
#include "engine/gfx/sprite_bank_file.h"
#include "tools/demo_sailing_art.h"
#include "tools/demo_sprites.h"

namespace {
// Colours of the demo palette: the town's people in greys, the landing party in the blue half.
constexpr uint8_t kInk = 16;
constexpr uint8_t kSkin = 127;
constexpr uint8_t kSteel = 44;
constexpr uint8_t kFlash = 255;
constexpr uint8_t kPowder = 96;
constexpr uint8_t kWheel = 28;
constexpr uint8_t kSmoke = 140;
constexpr uint8_t kFire = 250;
constexpr uint8_t kSoldierBody = 90;
constexpr uint8_t kGovernorBody = 110;
constexpr uint8_t kTownsmanBody = 70;
constexpr uint8_t kWomanBody = 78;
constexpr uint8_t kPeasantBody = 84;
constexpr uint8_t kChildBody = 64;
constexpr uint8_t kPriestBody = 36;
constexpr uint8_t kNativeBody = 104;
// Besides the landing party's figures, the gun's crew and the men thrown off by the gun's blast
// are filled with this colour.
constexpr uint8_t kPirateBody = 176;
constexpr uint8_t kOfficerBody = 224;

// Facings in a full turn of 256 byte-angle units, so each sector is 16 units wide and sector 4
// faces angle 64.
constexpr int32_t kSectors = 16;
// Ticks each frame is held. Every animation written here uses it, and so does each frame of the
// gun.
constexpr int32_t kFrameTicks = 3;
// A figure's picture, its feet on the unit's point.
constexpr int32_t kFigureWidth = 13;
// Frames are offset by -kFigureWidth / 2 = -6 and 1 - kFigureHeight = -23, so column 6 of row 23
// lands on the unit's point.
constexpr int32_t kFigureHeight = 24;
// The head's centre on the 13 x 24 canvas. Every arm and weapon ray starts from (kHeadX,
// kShoulderY).
constexpr double kHeadX = 6.0;
constexpr double kHeadY = 8.0;
constexpr double kShoulderY = 11.0;
// The frames the actions time by.
constexpr int32_t kStrikeFrame = 4;
constexpr int32_t kThrowFrame = 6;
constexpr int32_t kBowFrame = 2;
// Of the gun's twelve frames per facing, only this one draws the barrel pulled back.
constexpr int32_t kGunFiringFrame = 10;
constexpr int32_t kGunCrewPlaces = 4;  // tagged place + 1
constexpr int32_t kGunFrames = 12;
// The gun's square canvas, with its middle at 8 in GunPicture. GunKeyOffset also uses it as the
// picture's height.
constexpr int32_t kGunSide = 17;
constexpr int32_t kCrewHeight = 8;

// Decides a figure's pose rules and frame count. Gun and every kind after it is sent by FilesOf to
// a drawer of its own instead.
enum class Art : uint8_t {
    Still,
    Walk,
    Fight,
    Shoot,
    Throw,
    Bow,
    Death,
    Surrender,
    Barrel,
    PickUp,
    PutDown,
    Gun,
    GunBlast,
    Projectiles,
    SmallBlast,
    BigBlast,
    Smoke,
    Fuse,
};

// A bank of the screen's tables (its path without the extension) and what it shows.
struct PeopleBank {
    // Must equal a gBattleAnimBanks path with its extension removed, character for character,
    // spaces and case included, or WriteBank fails.
    const char* path;
    Art art;
    // Palette index that fills the body. Rows drawn by the effect drawers put 0 here, and those
    // drawers never read it.
    uint8_t body;
    uint8_t weapon;  // 0 none, else the weapon held
};

// Weapon codes that DrawHeld switches on. Any other value draws no weapon.
constexpr uint8_t kGrenade = 21;
constexpr uint8_t kBow = 22;
constexpr uint8_t kCutlass = 25;
constexpr uint8_t kPistol = 26;
constexpr uint8_t kMusket = 27;
constexpr uint8_t kSpear = 29;

// Written in this order. The first row whose write fails stops DemoPeople_WriteFiles, so the rows
// after it are left unwritten.
constexpr PeopleBank kPeopleBanks[] = {
    {"Graphics/People/soldier/soldier still with grenade", Art::Still, kSoldierBody, kGrenade},
    {"Graphics/People/soldier/soldier still with cutlas", Art::Still, kSoldierBody, kCutlass},
    {"Graphics/People/soldier/soldier still with pistol", Art::Still, kSoldierBody, kPistol},
    {"Graphics/People/soldier/soldier still with musket", Art::Still, kSoldierBody, kMusket},
    {"Graphics/People/soldier/soldierwalkgrenade", Art::Walk, kSoldierBody, kGrenade},
    {"Graphics/People/soldier/soldierwalk", Art::Walk, kSoldierBody, kCutlass},
    {"Graphics/People/soldier/soldierwalkpistol", Art::Walk, kSoldierBody, kPistol},
    {"Graphics/People/soldier/soldierwalkmusket", Art::Walk, kSoldierBody, kMusket},
    {"Graphics/People/soldier/soldierthrow", Art::Throw, kSoldierBody, kGrenade},
    {"Graphics/People/soldier/soldierfight1stbit", Art::Fight, kSoldierBody, kCutlass},
    {"Graphics/People/soldier/soldierfight2ndbit", Art::Fight, kSoldierBody, kCutlass},
    {"Graphics/People/soldier/soldierfight3rdbit", Art::Fight, kSoldierBody, kCutlass},
    {"Graphics/People/soldier/soldierpistolshoot", Art::Shoot, kSoldierBody, kPistol},
    {"Graphics/People/soldier/soldiermusketshoot", Art::Shoot, kSoldierBody, kMusket},
    {"Graphics/People/soldier/suk", Art::Death, kSoldierBody, 0},
    {"Graphics/People/soldier/suk2", Art::Death, kSoldierBody, 0},
    {"Graphics/People/soldier/soldierwalksurrenda", Art::Surrender, kSoldierBody, 0},
    {"Graphics/People/Governor/walk", Art::Walk, kGovernorBody, kCutlass},
    {"Graphics/People/Governor/attack1", Art::Fight, kGovernorBody, kCutlass},
    {"Graphics/People/Governor/attack2", Art::Fight, kGovernorBody, kCutlass},
    {"Graphics/People/Governor/attack3", Art::Fight, kGovernorBody, kCutlass},
    {"Graphics/People/Governor/kill1", Art::Death, kGovernorBody, 0},
    {"Graphics/People/Governor/kill2", Art::Death, kGovernorBody, 0},
    {"Graphics/People/Governor/walk surrenda", Art::Surrender, kGovernorBody, 0},
    {"Graphics/People/civilians/civwalkcutlas", Art::Walk, kTownsmanBody, kCutlass},
    {"Graphics/People/civilians/civfight1", Art::Fight, kTownsmanBody, kCutlass},
    {"Graphics/People/civilians/civfight2", Art::Fight, kTownsmanBody, kCutlass},
    {"Graphics/People/civilians/civfight3", Art::Fight, kTownsmanBody, kCutlass},
    {"Graphics/People/civilians/civkill1", Art::Death, kTownsmanBody, 0},
    {"Graphics/People/civilians/upkill2", Art::Death, kTownsmanBody, 0},
    {"Graphics/People/civilians/civilianwalksurrenda", Art::Surrender, kTownsmanBody, 0},
    {"Graphics/People/CivilianWoman/woman walk", Art::Walk, kWomanBody, 0},
    {"Graphics/People/CivilianWoman/woman kill1", Art::Death, kWomanBody, 0},
    {"Graphics/People/CivilianWoman/womankill2", Art::Death, kWomanBody, 0},
    {"Graphics/People/CivilianWoman/walktorso surrender", Art::Surrender, kWomanBody, 0},
    {"Graphics/People/PeasantWoman/peasant woman walk", Art::Walk, kPeasantBody, 0},
    {"Graphics/People/PeasantWoman/peasant woman attack", Art::Fight, kPeasantBody, kCutlass},
    {"Graphics/People/PeasantWoman/peasant woman kill1", Art::Death, kPeasantBody, 0},
    {"Graphics/People/PeasantWoman/peasant woman kill2", Art::Death, kPeasantBody, 0},
    {"Graphics/People/PeasantWoman/woman wlk surrender", Art::Surrender, kPeasantBody, 0},
    {"Graphics/People/CivilianBoy/civ child walk", Art::Walk, kChildBody, 0},
    {"Graphics/People/CivilianBoy/kill1", Art::Death, kChildBody, 0},
    {"Graphics/People/CivilianBoy/kill2", Art::Death, kChildBody, 0},
    {"Graphics/People/CivilianBoy/walk surrender", Art::Surrender, kChildBody, 0},
    {"Graphics/People/CivilianGirl/little girl walk", Art::Walk, kChildBody, 0},
    {"Graphics/People/CivilianGirl/kill6", Art::Death, kChildBody, 0},
    {"Graphics/People/CivilianGirl/kill8", Art::Death, kChildBody, 0},
    {"Graphics/People/CivilianGirl/gchild walksurrender", Art::Surrender, kChildBody, 0},
    {"Graphics/People/Priest/priest walk", Art::Walk, kPriestBody, 0},
    {"Graphics/People/Priest/priest attack", Art::Fight, kPriestBody, kCutlass},
    {"Graphics/People/Priest/priest kill1", Art::Death, kPriestBody, 0},
    {"Graphics/People/Priest/priest kill2", Art::Death, kPriestBody, 0},
    {"Graphics/People/Priest/walk surrender", Art::Surrender, kPriestBody, 0},
    {"Graphics/People/Natives/walk with bow", Art::Walk, kNativeBody, kBow},
    {"Graphics/People/Natives/walk with spear", Art::Walk, kNativeBody, kSpear},
    {"Graphics/People/Natives/attack with bow", Art::Bow, kNativeBody, kBow},
    {"Graphics/People/Natives/attack with spear", Art::Fight, kNativeBody, kSpear},
    {"Graphics/People/Natives/native kill1", Art::Death, kNativeBody, 0},
    {"Graphics/People/Natives/kill2", Art::Death, kNativeBody, 0},
    {"Graphics/People/Natives/walk surrender", Art::Surrender, kNativeBody, 0},
    {"Graphics/People/fodder/pirate still with grenade", Art::Still, kPirateBody, kGrenade},
    {"Graphics/People/fodder/pirate still with cutlas", Art::Still, kPirateBody, kCutlass},
    {"Graphics/People/fodder/pirate still with pistol", Art::Still, kPirateBody, kPistol},
    {"Graphics/People/fodder/pirate still with musket", Art::Still, kPirateBody, kMusket},
    {"Graphics/People/fodder/walk with grenade", Art::Walk, kPirateBody, kGrenade},
    {"Graphics/People/fodder/walk with cutlas", Art::Walk, kPirateBody, kCutlass},
    {"Graphics/People/fodder/walk with pistol", Art::Walk, kPirateBody, kPistol},
    {"Graphics/People/fodder/walk with musket", Art::Walk, kPirateBody, kMusket},
    {"Graphics/People/fodder/pirwalkbarrel", Art::Barrel, kPirateBody, 0},
    {"Graphics/People/fodder/pirut throws grenade", Art::Throw, kPirateBody, kGrenade},
    {"Graphics/People/fodder/fight1", Art::Fight, kPirateBody, kCutlass},
    {"Graphics/People/fodder/fight2", Art::Fight, kPirateBody, kCutlass},
    {"Graphics/People/fodder/fight3", Art::Fight, kPirateBody, kCutlass},
    {"Graphics/People/fodder/pistolshoot", Art::Shoot, kPirateBody, kPistol},
    {"Graphics/People/fodder/musketshoot", Art::Shoot, kPirateBody, kMusket},
    {"Graphics/People/fodder/pickupbarrel", Art::PickUp, kPirateBody, 0},
    {"Graphics/People/fodder/piutdownbarrel", Art::PutDown, kPirateBody, 0},
    {"Graphics/People/fodder/kill1", Art::Death, kPirateBody, 0},
    {"Graphics/People/fodder/kill2", Art::Death, kPirateBody, 0},
    {"Graphics/People/Officer/walk officer", Art::Walk, kOfficerBody, kCutlass},
    {"Graphics/People/Officer/attack1", Art::Fight, kOfficerBody, kCutlass},
    {"Graphics/People/Officer/attack2", Art::Fight, kOfficerBody, kCutlass},
    {"Graphics/People/Officer/attack3", Art::Fight, kOfficerBody, kCutlass},
    {"Graphics/People/Officer/kill6", Art::Death, kOfficerBody, 0},
    {"Graphics/People/Officer/kill8", Art::Death, kOfficerBody, 0},
    {"Graphics/People/LandCannon/CANNONpush", Art::Gun, kPirateBody, 0},
    {"Graphics/People/LandCannon/cannonexplodewith piruts", Art::GunBlast, kPirateBody, 0},
    {"Graphics/People/LandCannon/canonsmoke", Art::Smoke, 0, 0},
    {"Graphics/People/LandCannon/fuse", Art::Fuse, 0, 0},
    {"Graphics/People/Projectiles/Grenade", Art::Projectiles, 0, 0},
    {"Graphics/People/Explosions/testexplo", Art::SmallBlast, 0, 0},
    {"Graphics/Buildings/Bang Bang/MegaExplosions/MagBlow01", Art::BigBlast, 0, 0},
};

// The bytes of one row's sprite bank and animation bank, ready to be written.
struct ArtFiles {
    std::vector<uint8_t> sprites;
    std::vector<uint8_t> anims;
};

// Converts a sector to a byte angle, e.g. sector 3 gives 3 * 256 / 16 = 48. Angle adds a turn and
// wraps it: 240 + 32 = 272 becomes 16, and 0 - 64 becomes 192.
uint8_t SectorAngle(int32_t sector) { return static_cast<uint8_t>(sector * 256 / kSectors); }
int32_t Angle(int32_t sector, int32_t turn) { return (SectorAngle(sector) + turn) & 255; }

// What one frame of a figure shows.
struct Pose {
    uint8_t body;
    int32_t sector;
    int32_t step = 0;      // the legs' place in the walk, 0..3
    int32_t armTurn = 0;   // the arm's angle from the facing
    double armLength = 4;  // 0: arms down
    uint8_t held = 0;      // the weapon at the arm's end
    // Draws one bright pixel just beyond the weapon's reach.
    bool flash = false;
    bool armsUp = false;
    bool barrelUp = false;
    int32_t fall = 0;  // 0 standing .. 4 lying
};

void DrawLegs(DemoCanvas& c, int32_t step) {
    // Steps 0 and 2 keep the legs side by side, step 1 shifts them apart by 1 and step 3 by -1.
    // Any odd step other than 1 acts like 3.
    const int32_t stride = step % 2 == 0 ? 0 : (step == 1 ? 1 : -1);
    c.Rect(4 + stride, 17, 5 + stride, 23, kInk);
    c.Rect(7 - stride, 17, 8 - stride, 23, kInk);
}

// The weapon held along the arm: a blade, a gun barrel, a spear, a bow across, a grenade.
void DrawHeld(DemoCanvas& c, const Pose& pose, int32_t angle) {
    // Each case draws a ray out from the shoulder along the arm's angle. A cutlass runs from the
    // hand to 3 past it and a pistol to 2 past it. A musket or spear runs from the shoulder to 5
    // past the hand. A bow is two short rays a quarter turn (64) either side of the arm.
    const double length = pose.armLength;
    switch (pose.held) {
        case kCutlass: c.Ray(kHeadX, kShoulderY, angle, length, length + 3, kSteel); break;
        case kPistol: c.Ray(kHeadX, kShoulderY, angle, length, length + 2, kSteel); break;
        case kMusket:
        case kSpear: c.Ray(kHeadX, kShoulderY, angle, 0, length + 5, kSteel); break;
        case kBow:
            c.Ray(kHeadX, kShoulderY, (angle + 64) & 255, 0, 3, kSteel);
            c.Ray(kHeadX, kShoulderY, (angle + 192) & 255, 0, 3, kSteel);
            break;
        case kGrenade: c.Ray(kHeadX, kShoulderY, angle, length, length + 1, kInk); break;
        default: break;
    }
    if (pose.flash) c.Ray(kHeadX, kShoulderY, angle, length + 5, length + 6, kFlash);
}

// A body falling toward its facing: the head drops and the body lies down.
RleFrameImage FallenFigure(const Pose& pose) {
    DemoCanvas c(kFigureWidth, kFigureHeight);
    // fall 0..4 maps to lying 0..1. For fall 2, lying is 0.5, the body's top row is 11 + 4 = 15
    // and the head's centre drops from 8 to 14.
    const double lying = pose.fall / 4.0;
    const int32_t top = 11 + static_cast<int32_t>(lying * 8);
    c.Rect(2, top, 10, 22, kInk);
    c.Rect(3, top + 1, 9, 21, pose.body);
    c.Disc(kHeadX, 8 + lying * 12, 2.5, kInk);
    c.Disc(kHeadX, 8 + lying * 12, 1.8, kSkin);
    return c.Frame();
}

RleFrameImage Figure(const Pose& pose) {
    // Only fall 0 draws the standing figure, so a death's first frame is still upright.
    if (pose.fall > 0) return FallenFigure(pose);
    DemoCanvas c(kFigureWidth, kFigureHeight);
    DrawLegs(c, pose.step);
    c.Rect(3, 10, 9, 17, kInk);
    c.Rect(4, 11, 8, 16, pose.body);
    c.Disc(kHeadX, kHeadY, 2.8, kInk);
    c.Disc(kHeadX, kHeadY, 2.0, kSkin);
    const int32_t facing = SectorAngle(pose.sector);
    // A short ink tick from the head, pointing the way the figure faces.
    c.Ray(kHeadX, kHeadY, facing, 2, 3, kInk);
    // These are checked in order: raised arms win over a carried keg, and a keg wins over the arm.
    // An armLength of 0 leaves out both the arm and the weapon.
    if (pose.armsUp) {
        c.Rect(2, 2, 3, 10, kSkin);
        c.Rect(9, 2, 10, 10, kSkin);
    } else if (pose.barrelUp) {
        c.Rect(2, 0, 10, 4, kInk);
        c.Rect(3, 1, 9, 3, kPowder);
    } else if (pose.armLength > 0) {
        const int32_t angle = Angle(pose.sector, pose.armTurn);
        c.Ray(kHeadX, kShoulderY, angle, 0, pose.armLength, kSkin);
        DrawHeld(c, pose, angle);
    }
    return c.Frame();
}

// Frame k of an action, for a figure of the bank facing the sector.
Pose PoseOf(const PeopleBank& bank, int32_t sector, int32_t k) {
    // Only body and sector are given here; every other field keeps its default until the action's
    // case changes it.
    Pose pose{bank.body, sector};
    pose.held = bank.weapon;
    switch (bank.art) {
        // Two frames, with the arm at 3 and then 4, so a standing figure seems to breathe.
        case Art::Still: pose.armLength = 3 + k % 2; break;
        case Art::Walk: pose.step = k; break;
        case Art::Fight:  // the arm swings across and lands straight ahead at the strike frame
            // Across six frames armTurn runs -64, -48, -32, -16, 0, 16. At frame 4 it is 0,
            // straight ahead, and the arm reaches 6 instead of 4.
            pose.armTurn = (k - kStrikeFrame) * 16;
            pose.armLength = k == kStrikeFrame ? 6 : 4;
            break;
        // Shoot keeps the arm at its default and only flashes at frame 4 of its six frames.
        case Art::Shoot: pose.flash = k == kStrikeFrame; break;
        case Art::Throw:  // the arm goes back, then over; the grenade is gone after it leaves
            // Across eight frames: k = 0 gives 128 (behind), k = 3 gives 64, and k = 6 gives 0
            // (ahead). k = 7 gives 128 - 149 = -21, which Angle wraps.
            pose.armTurn = 128 - k * 128 / kThrowFrame;
            pose.armLength = k == kThrowFrame ? 6 : 4;
            if (k > kThrowFrame) pose.held = 0;
            break;
        case Art::Bow: pose.flash = k == kBowFrame; break;
        // Five frames, so fall runs from 0 standing to 4 lying.
        case Art::Death: pose.fall = k; break;
        case Art::Surrender:
            pose.step = k;
            pose.armsUp = true;
            break;
        case Art::Barrel:
            pose.step = k;
            pose.barrelUp = true;
            break;
        case Art::PickUp:  // down to the keg at its feet, then the keg on its shoulders
            // With armTurn 128 the arm points away from the facing. PickUp reaches with the arm on
            // frames 0..2 and carries the keg on frames 3..4. PutDown does the reverse: keg on
            // frames 0..1, arm on frames 2..4.
            pose.barrelUp = k >= 3;
            pose.armTurn = 128;
            pose.armLength = pose.barrelUp ? 0 : 5;
            break;
        case Art::PutDown:
            pose.barrelUp = k < 2;
            pose.armTurn = 128;
            pose.armLength = pose.barrelUp ? 0 : 5;
            break;
        default: break;
    }
    return pose;
}

// Frames per facing, and the flags given to every animation of the bank.
struct Timing {
    int32_t frames;
    uint16_t flags;
};

// How many frames each action has, and whether it plays round.
Timing TimingOf(Art art) {
    // Death, PickUp and PutDown play once. Walk, Surrender, Barrel and any kind not listed get
    // four looping frames, which matches DrawLegs' steps 0..3.
    switch (art) {
        case Art::Still: return {2, ANIM_LOOP};
        case Art::Fight:
        case Art::Shoot: return {kStrikeFrame + 2, ANIM_LOOP};
        case Art::Throw: return {kThrowFrame + 2, ANIM_LOOP};
        case Art::Bow: return {kBowFrame + 2, ANIM_LOOP};
        case Art::Death: return {5, 0};
        case Art::PickUp:
        case Art::PutDown: return {5, 0};
        default: return {4, ANIM_LOOP};
    }
}

// Sprite sector x frames + k is frame k facing the sector, its feet on the point. Each frame's own
// offset puts the figure's depth key on its feet: drawn after the ground strip under them, no later
// strip paints over its legs or the selection bars below them.
ArtFiles FigureFiles(const PeopleBank& bank) {
    // One sprite entry holds the frames of all facings one after another. A walk has 16 * 4 = 64
    // frames, and facing 2's frame 3 is index 2 * 4 + 3 = 11.
    const Timing timing = TimingOf(bank.art);
    SpriteEntryImage entry;
    entry.name = "figure";
    std::vector<DemoAnimSpec> anims;
    for (int32_t sector = 0; sector < kSectors; ++sector) {
        DemoAnimSpec anim;
        for (int32_t k = 0; k < timing.frames; ++k) {
            // Sprite entry 0, the frame just about to be pushed, and the x and y offsets -6 and
            // -23 that put the feet on the point.
            anim.push_back({0, static_cast<uint16_t>(entry.rleFrames.size()), -kFigureWidth / 2, 1 - kFigureHeight});
            entry.rleFrames.push_back(Figure(PoseOf(bank, sector, k)));
        }
        anims.push_back(anim);
    }
    return {Sprite_WriteBank01(std::vector<SpriteEntryImage>{entry}),
            DemoSprites_WriteAnims(anims, kFrameTicks, timing.flags, kFigureHeight - 1)};
}

// The gun: a barrel on two wheels pointing along the facing, recoiling at its firing frame.
RleFrameImage GunPicture(int32_t sector, int32_t frame) {
    // The barrel runs from 3 behind the middle to 7 ahead of it, shifted 1.5 back on the firing
    // frame. Two ink rays offset by half a pixel thicken it under the steel ray.
    constexpr double kMiddle = 8.0;
    DemoCanvas c(kGunSide, kGunSide);
    const int32_t facing = SectorAngle(sector);
    const double recoil = frame == kGunFiringFrame ? 1.5 : 0.0;
    for (const double edge : {-0.5, 0.5}) c.Ray(kMiddle + edge, kMiddle + edge, facing, -3 - recoil, 7 - recoil, kInk);
    c.Ray(kMiddle, kMiddle, facing, -3 - recoil, 7 - recoil, kSteel);
    const int32_t across = (facing + 64) & 255;
    for (const int32_t wheel : {across, (across + 128) & 255}) c.Ray(kMiddle, kMiddle, wheel, 2, 4, kWheel);
    // A bright spoke on each wheel's ring that moves 16 units a frame, so across twelve frames it
    // sweeps 192 units and the wheels seem to turn.
    c.Ray(kMiddle, kMiddle, (across + frame * 16) & 255, 3, 4, kFlash);
    return c.Frame();
}

// A 5 x 8 man. Its single frame is shared by every crew part of every gun frame.
RleFrameImage CrewPicture() {
    DemoCanvas c(5, kCrewHeight);
    c.Rect(1, 3, 3, 7, kInk);
    c.Rect(2, 4, 2, 6, kPirateBody);
    c.Disc(2, 1.5, 1.5, kSkin);
    return c.Frame();
}

// A point of the gun's picture along the byte angle, from its middle.
struct GunPoint {
    int32_t x;
    int32_t y;
};
GunPoint Along(int32_t angle, double distance) {
    // Angle 0 points up (negative y) and 64 points right. Along(64, 9) is (9, 0) and Along(0, 8)
    // is (0, -8). A negative distance points the opposite way.
    const double a = angle * 6.283185307179586 / 256;
    return {static_cast<int32_t>(std::lround(distance * std::sin(a))),
            static_cast<int32_t>(std::lround(-distance * std::cos(a)))};
}

// The gun's frame: the gun, its four crew behind and beside it (tags 1..4), then the muzzle and
// the touch hole as points without a sprite (tags 1 and 2), where its overlays show.
struct GunPart {
    uint16_t entry;
    uint16_t frame;
    GunPoint at;
    int32_t tag;
    bool point;
};

std::vector<GunPart> GunFrameParts(int32_t sector, int32_t frame) {
    const int32_t facing = SectorAngle(sector);
    // The gun picture comes first. Its frame index, sector * 12 + frame, matches the order
    // GunFiles pushes pictures, and (-8, -12) centres the 17-pixel canvas horizontally.
    std::vector<GunPart> parts = {{0, static_cast<uint16_t>(sector * kGunFrames + frame), {-8, -12}, 0, false}};
    const int32_t shove = frame % 2;
    for (int32_t place = 0; place < kGunCrewPlaces; ++place) {
        // The crew stand at facing + 108, 148, 188 and 228, that is behind the gun and round to
        // one side. On odd frames they stand 10 out instead of 9, as if shoving.
        const GunPoint at = Along((facing + 128 + (place - 1) * 40 + 20) & 255, 9 + shove);
        parts.push_back({1, 0, {at.x - 2, at.y - 11}, place + 1, false});
    }
    // The muzzle is 8 ahead of the middle and the touch hole 3 behind it, both lifted 4. Every
    // frame therefore has 1 + 4 + 2 = 7 parts, a count GunAnims depends on.
    const GunPoint muzzle = Along(facing, 8);
    const GunPoint hole = Along(facing, -3);
    parts.push_back({0, 0, {muzzle.x, muzzle.y - 4}, 1, true});
    parts.push_back({0, 0, {hole.x, hole.y - 4}, 2, true});
    return parts;
}

// The frame's own offset that puts the gun's depth key on the lowest row it draws, as a figure's
// is on its feet: from the topmost part, points included, down to the bottom of the lowest picture.
int32_t GunKeyOffset(const std::vector<GunPart>& parts) {
    // Both bounds start at 0, so top is never above 0 and bottom never below it. For sector 0 and
    // frame 0 the back crewman's part sits at y -18 and the gun and the first crewman end at row
    // 4, giving 22.
    int32_t top = 0;
    int32_t bottom = 0;
    for (const GunPart& part : parts) {
        top = std::min(top, part.at.y);
        if (!part.point) bottom = std::max(bottom, part.at.y + (part.entry == 0 ? kGunSide : kCrewHeight) - 1);
    }
    return bottom - top;
}

// Forms a circular doubly linked ring: the last node's next is the first and the first's prev is
// the last. A count of 1 links a node to itself, and a count of 0 links nothing.
void LinkPartRing(AnimNode* first, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        first[i].next = &first[(i + 1) % count];
        first[i].prev = &first[(i + count - 1) % count];
    }
}

// Sixteen animations of the gun's frames; a point part is a list node with no children.
std::vector<uint8_t> GunAnims() {
    // The nodes form three blocks in one vector: 16 animation nodes, then 192 frame nodes, then
    // 192 * 7 part nodes, 1552 in all. The raw pointers taken below stay valid only because the
    // vector is never resized after assign.
    const size_t partsPerFrame = GunFrameParts(0, 0).size();
    const size_t frames = static_cast<size_t>(kSectors * kGunFrames);
    AnimBank bank;
    bank.animCount = kSectors;
    bank.nodes.assign(kSectors + frames * (1 + partsPerFrame), AnimNode{});
    AnimNode* nodes = bank.nodes.data();
    AnimNode* frame = nodes + kSectors;
    AnimNode* part = frame + frames;
    for (int32_t sector = 0; sector < kSectors; ++sector) {
        AnimNode& anim = nodes[sector];
        // Each animation is a ring of one. Its children are that facing's twelve frames, which are
        // linked into a ring of their own.
        anim.next = anim.prev = &anim;
        anim.firstChild = frame;
        anim.childCount = kGunFrames;
        anim.ticks = 1;
        anim.flags = ANIM_LOOP;
        LinkPartRing(frame, kGunFrames);
        for (int32_t k = 0; k < kGunFrames; ++k, ++frame) {
            frame->firstChild = part;
            frame->childCount = static_cast<int32_t>(partsPerFrame);
            frame->ticks = kFrameTicks;
            const std::vector<GunPart> parts = GunFrameParts(sector, k);
            // Each frame's y holds the key offset for its own parts, in the way FigureFiles gives
            // a figure's frames their feet.
            frame->y = GunKeyOffset(parts);
            for (const GunPart& made : parts) {
                // A picture becomes an unresolved leaf that holds sprite entry and frame indices.
                // A point becomes an empty list that carries only its position and tag.
                part->flags = made.point ? ANIM_KIND_LIST : static_cast<uint16_t>(ANIM_KIND_LEAF | ANIM_UNRESOLVED);
                part->entryIndex = made.entry;
                part->frameIndex = made.frame;
                part->x = made.at.x;
                part->y = made.at.y;
                part->tag = made.tag;
                ++part;
            }
            LinkPartRing(frame->firstChild, partsPerFrame);
        }
    }
    return Anim_WriteBank(bank, ANIM_MAGIC_AB01);
}

ArtFiles GunFiles() {
    SpriteEntryImage gun;
    gun.name = "gun";
    for (int32_t sector = 0; sector < kSectors; ++sector)
        for (int32_t k = 0; k < kGunFrames; ++k) gun.rleFrames.push_back(GunPicture(sector, k));
    SpriteEntryImage crew;
    crew.name = "crew";
    crew.rleFrames.push_back(CrewPicture());
    return {Sprite_WriteBank01(std::vector<SpriteEntryImage>{gun, crew}), GunAnims()};
}

// Rings of fire and smoke growing over the frames.
RleFrameImage BurstPicture(int32_t side, double radius, uint8_t inner, uint8_t outer) {
    DemoCanvas c(side, side);
    // The centre of the canvas, e.g. 10 for a 21-pixel side. The inner disc, at 0.6 of the radius,
    // is painted over the outer one.
    const double middle = (side - 1) / 2.0;
    c.Disc(middle, middle, radius, outer);
    c.Disc(middle, middle, radius * 0.6, inner);
    return c.Frame();
}

// One picture a frame, the same for all sixteen sectors, centred on the point (or with its foot
// on it), played once or round.
ArtFiles EffectFiles(std::vector<RleFrameImage> frames, uint16_t flags, bool footed) {
    // frames must not be empty, since front() is read. A footed 5 x 5 fuse is offset (-2, -4) and
    // a centred 21-pixel blast (-10, -10).
    const int32_t side = frames.front().width;
    const int32_t y = footed ? 1 - frames.front().height : -side / 2;
    DemoAnimSpec anim;
    for (size_t k = 0; k < frames.size(); ++k) anim.push_back({0, static_cast<uint16_t>(k), -side / 2, y});
    SpriteEntryImage entry;
    entry.name = "effect";
    entry.rleFrames = std::move(frames);
    return {Sprite_WriteBank01(std::vector<SpriteEntryImage>{entry}),
            DemoSprites_WriteAnims(std::vector<DemoAnimSpec>(kSectors, anim), kFrameTicks, flags)};
}

ArtFiles BlastFiles(int32_t side, int32_t frames, uint8_t inner, uint8_t outer) {
    std::vector<RleFrameImage> pictures;
    for (int32_t k = 1; k <= frames; ++k)
        pictures.push_back(BurstPicture(side, (side / 2.0 - 0.5) * k / frames, inner, outer));
    return EffectFiles(std::move(pictures), 0, false);
}

// The gun blown apart with its crew: the burst and two men thrown off.
ArtFiles GunBlastFiles() {
    std::vector<RleFrameImage> pictures;
    for (int32_t k = 1; k <= 6; ++k) {
        DemoCanvas c(25, 25);
        c.Disc(12, 12, 2 * k, kSmoke);
        c.Disc(12, 12, k, kFire);
        // Two 2 x 3 men move outward by 2 pixels and up by 1 each frame. At k = 6 the left one
        // covers columns 0..1.
        c.Rect(12 - 2 * k, 12 - k, 13 - 2 * k, 14 - k, kPirateBody);
        c.Rect(11 + 2 * k, 12 - k, 12 + 2 * k, 14 - k, kPirateBody);
        pictures.push_back(c.Frame());
    }
    return EffectFiles(std::move(pictures), 0, false);
}

ArtFiles SmokeFiles() {
    std::vector<RleFrameImage> pictures;
    // The radius grows from 1 to 5 on an 11-pixel canvas, with an outer ring 20 palette steps
    // below kSmoke.
    for (int32_t k = 1; k <= 5; ++k) pictures.push_back(BurstPicture(11, k, kSmoke, kSmoke - 20));
    return EffectFiles(std::move(pictures), 0, false);
}

ArtFiles FuseFiles() {
    std::vector<RleFrameImage> pictures;
    for (int32_t k = 0; k < 3; ++k) {
        DemoCanvas c(5, 5);
        c.Rect(2, 2, 2, 4, kInk);
        // A one-pixel stem with a flame above it. The flame's radius grows 0.6, 1.1, 1.6 and then
        // loops back.
        c.Disc(2, 1, 0.6 + k * 0.5, kFire);
        pictures.push_back(c.Frame());
    }
    return EffectFiles(std::move(pictures), ANIM_LOOP, true);
}

// Twelve animations; the grenade (11), the mortar bomb (7) and the arrow or shell (2) each their
// own, the others a speck.
ArtFiles ProjectileFiles() {
    constexpr int32_t kAnims = 12;
    SpriteEntryImage entry;
    entry.name = "projectiles";
    std::vector<DemoAnimSpec> anims;
    for (int32_t n = 0; n < kAnims; ++n) {
        // Animation n uses frames 2n and 2n + 1 of the single entry. The second frame is half a
        // pixel larger, and the offset -3 centres the 7 x 7 canvas.
        const double radius = n == 11 ? 1.5 : n == 7 ? 2.5 : n == 2 ? 1.0 : 0.5;
        const uint8_t colour = n == 2 ? kSteel : kInk;
        DemoAnimSpec anim;
        for (int32_t k = 0; k < 2; ++k) {
            DemoCanvas c(7, 7);
            c.Disc(3, 3, radius + 0.5 * k, colour);
            anim.push_back({0, static_cast<uint16_t>(entry.rleFrames.size()), -3, -3});
            entry.rleFrames.push_back(c.Frame());
        }
        anims.push_back(anim);
    }
    return {Sprite_WriteBank01(std::vector<SpriteEntryImage>{entry}), DemoSprites_WriteAnims(anims, kFrameTicks)};
}

ArtFiles FilesOf(const PeopleBank& bank) {
    switch (bank.art) {
        case Art::Gun: return GunFiles();
        case Art::GunBlast: return GunBlastFiles();
        case Art::Projectiles: return ProjectileFiles();
        // The small blast is 21 pixels over 6 frames and the big one 41 pixels over 8. Both are
        // fire inside smoke and play once.
        case Art::SmallBlast: return BlastFiles(21, 6, kFire, kSmoke);
        case Art::BigBlast: return BlastFiles(41, 8, kFire, kSmoke);
        case Art::Smoke: return SmokeFiles();
        case Art::Fuse: return FuseFiles();
        // Every kind from Still to PutDown is drawn as a figure.
        default: return FigureFiles(bank);
    }
}

// Keeps everything before the last '.'. A path with no '.' comes back whole, since rfind returns
// npos.
std::string_view WithoutExtension(std::string_view path) { return path.substr(0, path.rfind('.')); }

// The sprite row a row's animations are bound to; null for a row bound to no sprite row.
const char* SpritePathOf(const AnimBankSpec& row) {
    // Searches the main sprite table and then the extra one, and returns the first match. A null
    // slot is skipped, so a row with no sprites cannot match an empty entry.
    for (std::span<const SpriteBankSpec> table : {std::span<const SpriteBankSpec>(gBattleSpriteBanks),
                                                  std::span<const SpriteBankSpec>(gBattleExtraSpriteBanks)})
        for (const SpriteBankSpec& sprites : table)
            if (sprites.slot && sprites.slot == row.sprites) return sprites.path;
    return nullptr;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Creates the folder part of the path first. Because && short-circuits, nothing is written if
    // that fails, and the result is false.
    return File_CreateFolder(path.substr(0, path.rfind('/'))) && File_Write(path, bytes);
}

// The files at the row's own paths, so that they replace the placeholders written there.
bool WriteBank(const PeopleBank& bank) {
    // The first row whose extension-free path equals the bank's.
    const auto row = std::find_if(gBattleAnimBanks.begin(), gBattleAnimBanks.end(), [&](const AnimBankSpec& r) {
        return r.path && WithoutExtension(r.path) == bank.path;
    });
    // A bank with no matching row fails, and that stops DemoPeople_WriteFiles.
    if (row == gBattleAnimBanks.end()) return false;
    const ArtFiles files = FilesOf(bank);
    const char* sprites = SpritePathOf(*row);
    // The animations are written first. A row with no sprite row gets only its animation file, and
    // its drawn sprites are dropped.
    return WriteFile(row->path, files.anims) && (!sprites || WriteFile(sprites, files.sprites));
}
}  // namespace

// std::all_of stops at the first bank that returns false, so true means every listed bank was
// written.
bool DemoPeople_WriteFiles() { return std::all_of(std::begin(kPeopleBanks), std::end(kPeopleBanks), WriteBank); }
