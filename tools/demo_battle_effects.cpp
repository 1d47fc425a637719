#include "tools/demo_battle_effects.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "engine/gfx/anim_bank.h"
#include "engine/gfx/sprite_bank_file.h"
#include "tools/demo_sailing_art.h"
#include "tools/demo_sprites.h"

namespace {
// The demo palette is a grey ramp, bluish in its upper half, and the battle's sea is a pale
// blue-grey: every effect keeps a dark outline or body so that it shows on the water.
constexpr uint8_t kInk = 12;
constexpr uint8_t kDark = 40;
constexpr uint8_t kWood = 56;
constexpr uint8_t kGrey = 96;
constexpr uint8_t kPale = 124;
constexpr uint8_t kLight = 210;
constexpr uint8_t kWhite = 255;
constexpr double kTurn = 6.283185307179586;

enum MainEntry : uint16_t {
    kFoamEntry,
    kWindEntry,  // the radar's wind arrow, one frame per sector of 64
    kFireEntry,
    kGunSmokeEntry,
    kSplashEntry,
    kBlastEntry,
    kScorchEntry,
    kDebrisEntry,
    kBoatEntry,
    kBirdEntry,
};
constexpr int32_t kFireFrames = 4;
constexpr int32_t kGunSmokeFrames = 6;
constexpr int32_t kSplashFrames = 5;
constexpr int32_t kSplashSizes = 3;
constexpr int32_t kBlastFrames = 6;
constexpr int32_t kBlastSizes = 3;
constexpr int32_t kDebrisTurns = 4;
// Boat frames: two strokes of the oars for each load.
enum BoatLoad { kGoldLoad, kPlayerLoad, kEnemyLoad, kBoatLoads };

SpriteEntryImage Entry(const char* name, std::vector<RleFrameImage> frames) {
    SpriteEntryImage entry;
    entry.name = name;
    entry.rleFrames = std::move(frames);
    return entry;
}

// A disc with a dark rim one pixel wide.
void RimmedDisc(DemoCanvas& canvas, double cx, double cy, double r, uint8_t body, uint8_t rim) {
    canvas.Disc(cx, cy, r, rim);
    if (r > 1) canvas.Disc(cx, cy, r - 1, body);
}

std::vector<RleFrameImage> Foam() {
    std::vector<RleFrameImage> frames;
    for (int32_t f = 0; f < 3; ++f) {
        DemoCanvas canvas(9, 3);
        canvas.Rect(f, 1, 8 - f, 1, kWhite);
        canvas.Rect(f + 1, 2, 7 - f, 2, kGrey);
        frames.push_back(canvas.Frame());
    }
    return frames;
}

std::vector<RleFrameImage> WindArrows() {
    std::vector<RleFrameImage> frames;
    for (int32_t s = 0; s < 64; ++s) {
        DemoCanvas canvas(15, 15);
        canvas.Disc(7, 7, 7, kDark);
        canvas.Ray(7, 7, s * 4, 0, 6, kWhite);
        canvas.Ray(7, 7, s * 4 + 128, 0, 3, kPale);
        frames.push_back(canvas.Frame());
    }
    return frames;
}

// A flame: a white tongue in a dark edge, its tip swaying frame by frame.
std::vector<RleFrameImage> Flames() {
    std::vector<RleFrameImage> frames;
    for (int32_t f = 0; f < kFireFrames; ++f) {
        DemoCanvas canvas(9, 13);
        const int32_t sway = f % 2 == 0 ? 0 : (f == 1 ? -1 : 1);
        for (int32_t y = 0; y < 13; ++y) {
            const double half = y < 4 ? y * 0.6 : 2.4 + (y - 4) * 0.2;
            const double cx = 4 + sway * (12 - y) / 12.0;
            for (int32_t x = 0; x < 9; ++x) {
                const double d = std::abs(x - cx);
                if (d > half + 1) continue;
                canvas.Set(x, y, d > half ? kInk : (y > 6 && d < half - 0.5 ? kWhite : kLight));
            }
        }
        frames.push_back(canvas.Frame());
    }
    return frames;
}

// A cloud that swells from the muzzle; it is drawn see-through.
std::vector<RleFrameImage> GunSmoke() {
    std::vector<RleFrameImage> frames;
    for (int32_t f = 0; f < kGunSmokeFrames; ++f) {
        const int32_t r = 2 + f;
        DemoCanvas canvas(2 * r + 3, 2 * r + 3);
        canvas.Disc(r + 1, r + 1, r + 1, kGrey);
        canvas.Disc(r + 1, r + 1, r, static_cast<uint8_t>(kLight - 8 * f));
        canvas.Disc(r, r, r / 2.0, kWhite);
        frames.push_back(canvas.Frame());
    }
    return frames;
}

// A column of water that rises and falls back, in three sizes.
std::vector<RleFrameImage> Splashes() {
    std::vector<RleFrameImage> frames;
    constexpr int32_t kHeights[kSplashFrames] = {2, 5, 8, 5, 2};
    for (int32_t size = 0; size < kSplashSizes; ++size) {
        for (int32_t f = 0; f < kSplashFrames; ++f) {
            const int32_t half = 1 + size;
            const int32_t height = kHeights[f] * (2 + size) / 2;
            DemoCanvas canvas(2 * half + 5, height + 4);
            canvas.Rect(0, height + 1, 2 * half + 4, height + 3, kDark);
            canvas.Rect(1, height + 2, 2 * half + 3, height + 2, kWhite);
            canvas.Rect(1, 0, 2 * half + 3, height + 1, kDark);
            canvas.Rect(2, 1, 2 * half + 2, height + 1, kWhite);
            frames.push_back(canvas.Frame());
        }
    }
    return frames;
}

// A burst: a white core in a ragged dark rim that grows, then a dark cloud that thins out.
std::vector<RleFrameImage> Blasts() {
    std::vector<RleFrameImage> frames;
    for (int32_t size = 0; size < kBlastSizes; ++size) {
        for (int32_t f = 0; f < kBlastFrames; ++f) {
            const double r = (2.0 + f * 1.2) * (2 + size) / 3;
            const int32_t side = static_cast<int32_t>(2 * r) + 3;
            const double c = (side - 1) / 2.0;
            DemoCanvas canvas(side, side);
            if (f < 4) {
                RimmedDisc(canvas, c, c, r, kLight, kInk);
                canvas.Disc(c, c, r * (0.6 - 0.1 * f), kWhite);
                for (int32_t spike = 0; spike < 8; ++spike) canvas.Ray(c, c, spike * 32 + f * 8, r - 1, r + 1, kInk);
            } else {
                for (int32_t y = 0; y < side; ++y)
                    for (int32_t x = 0; x < side; ++x)
                        if ((x + y + f) % (f - 2) == 0 && std::hypot(x - c, y - c) <= r) canvas.Set(x, y, kDark);
            }
            frames.push_back(canvas.Frame());
        }
    }
    return frames;
}

std::vector<RleFrameImage> Scorch() {
    DemoCanvas canvas(13, 7);
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < 13; ++x)
            if (std::hypot((x - 6) / 6.5, (y - 3) / 3.5) <= 1) canvas.Set(x, y, (x + y) % 3 ? kInk : kDark);
    return {canvas.Frame()};
}

// A plank turning over in four steps, then a crate turning likewise.
std::vector<RleFrameImage> Debris() {
    std::vector<RleFrameImage> frames;
    for (int32_t turn = 0; turn < kDebrisTurns; ++turn) {
        DemoCanvas canvas(7, 7);
        canvas.Ray(3, 3, turn * 32, 0, 3, kWood);
        canvas.Ray(3, 3, turn * 32 + 128, 0, 3, kWood);
        canvas.Set(3, 3, kPale);
        frames.push_back(canvas.Frame());
    }
    for (int32_t turn = 0; turn < kDebrisTurns; ++turn) {
        DemoCanvas canvas(5, 5);
        canvas.Rect(turn % 2, 0, 3 + turn % 2, 3, kWood);
        canvas.Rect(1 + turn % 2, 1, 2 + turn % 2, 2, kPale);
        frames.push_back(canvas.Frame());
    }
    return frames;
}

// A rowing boat from above with its load (a gold chest, light or dark heads) and its oars.
std::vector<RleFrameImage> Boats() {
    std::vector<RleFrameImage> frames;
    for (int32_t load = 0; load < kBoatLoads; ++load) {
        for (int32_t stroke = 0; stroke < 2; ++stroke) {
            DemoCanvas canvas(14, 9);
            canvas.Rect(2, 2 + stroke * 4, 11, 2 + stroke * 4, kDark);
            canvas.Rect(2, 6 - stroke * 4, 11, 6 - stroke * 4, kDark);
            canvas.Rect(1, 3, 12, 5, kInk);
            canvas.Rect(2, 4, 11, 4, kWood);
            if (load == kGoldLoad) {
                canvas.Rect(5, 3, 8, 5, kWhite);
            } else {
                for (int32_t man = 0; man < 3; ++man) canvas.Set(3 + 3 * man, 4, load == kPlayerLoad ? kWhite : kInk);
            }
            frames.push_back(canvas.Frame());
        }
    }
    return frames;
}

// A gull, wings up and down.
std::vector<RleFrameImage> Birds() {
    std::vector<RleFrameImage> frames;
    for (int32_t up = 0; up < 2; ++up) {
        DemoCanvas canvas(9, 4);
        for (int32_t x = 0; x < 9; ++x) canvas.Set(x, up ? std::abs(x - 4) * 3 / 4 : 3 - std::abs(x - 4) * 3 / 4, kInk);
        frames.push_back(canvas.Frame());
    }
    return frames;
}

// One sprite frame centred on the object's point.
DemoFramePart Centred(uint16_t entry, uint16_t frame, int32_t width, int32_t height, int32_t dx = 0, int32_t dy = 0) {
    return {{entry, frame, dx - width / 2, dy - height / 2}};
}

DemoAnim Once(std::vector<DemoFrame> frames, int32_t ticks) { return {std::move(frames), ticks, 0}; }
DemoAnim Looping(std::vector<DemoFrame> frames, int32_t ticks) { return {std::move(frames), ticks, ANIM_LOOP}; }

// The puff of a gun firing toward a bearing sector: it drifts away from the side that fired.
DemoAnim GunSmokeAnim(int32_t sector) {
    const double a = sector * kTurn / 16;
    std::vector<DemoFrame> frames;
    for (int32_t f = 0; f < kGunSmokeFrames; ++f) {
        const int32_t side = 2 * (2 + f) + 3;
        const double reach = 3 + 3 * f;
        frames.push_back({Centred(kGunSmokeEntry, static_cast<uint16_t>(f), side, side,
                                  static_cast<int32_t>(std::lround(reach * std::sin(a))),
                                  static_cast<int32_t>(std::lround(-reach * std::cos(a) / 2)))});
    }
    return Once(std::move(frames), 2);
}

// The frames of one size of a burst or splash, each placed so that the picture rises from its foot.
DemoAnim SizedOnce(const std::vector<RleFrameImage>& pictures, uint16_t entry, int32_t first, int32_t count,
                   int32_t ticks, bool standing, int32_t dx = 0, int32_t dy = 0) {
    std::vector<DemoFrame> frames;
    for (int32_t f = 0; f < count; ++f) {
        const RleFrameImage& picture = pictures[static_cast<size_t>(first + f)];
        DemoFramePart part = Centred(entry, static_cast<uint16_t>(first + f), picture.width, picture.height, dx, dy);
        if (standing) part.at.y = dy - picture.height + 2;
        frames.push_back({part});
    }
    return Once(std::move(frames), ticks);
}

DemoAnim DebrisAnim(int32_t n) {
    const uint16_t first = n % 2 ? 0 : kDebrisTurns;
    std::vector<DemoFrame> frames;
    for (int32_t turn = 0; turn < kDebrisTurns; ++turn) {
        const int32_t side = first == 0 ? 7 : 5;
        frames.push_back({Centred(kDebrisEntry, static_cast<uint16_t>(first + turn), side, side)});
    }
    return Looping(std::move(frames), 2 + n % 3);
}

DemoAnim BoatAnim(BoatLoad load) {
    const auto first = static_cast<uint16_t>(2 * load);
    return Looping({{Centred(kBoatEntry, first, 14, 9)}, {Centred(kBoatEntry, first + 1, 14, 9)}}, 5);
}

// A gull that crosses a little way, flapping, and comes back when the next one starts.
DemoAnim BirdAnim(int32_t n) {
    std::vector<DemoFrame> frames;
    const int32_t step = n % 2 ? 1 : -1;
    for (int32_t f = 0; f < 8; ++f)
        frames.push_back({Centred(kBirdEntry, static_cast<uint16_t>(f % 2), 9, 4, step * f, -(n % 3))});
    return Once(std::move(frames), 3);
}

// A number nothing plays keeps its place in the bank without a frame.
DemoAnim Unplayed() { return {}; }

// Every animation takes its number as its tag.
std::vector<uint8_t> WriteTagged(std::vector<DemoAnim> anims) {
    for (size_t n = 0; n < anims.size(); ++n) anims[n].tag = static_cast<int32_t>(n);
    return DemoSprites_WriteAnimBank(anims);
}

DemoAnim MainAnim(int32_t n, const std::vector<RleFrameImage>& splashes, const std::vector<RleFrameImage>& blasts) {
    if (n == kDemoFxWater)
        return Once({{Centred(kFoamEntry, 0, 9, 3)}, {Centred(kFoamEntry, 1, 9, 3)}, {Centred(kFoamEntry, 2, 9, 3)}},
                    6);
    if (n == kDemoFxFire || n == kDemoFxFire + 1) {
        std::vector<DemoFrame> frames;
        for (int32_t f = 0; f < kFireFrames; ++f)
            frames.push_back({DemoFramePart{{kFireEntry, static_cast<uint16_t>((f + n) % kFireFrames), -4, -11}}});
        return Looping(std::move(frames), 3);
    }
    if (n >= kDemoFxGunSmoke && n < kDemoFxSplash) return GunSmokeAnim(n - kDemoFxGunSmoke);
    if (n >= kDemoFxSplash && n < kDemoFxBlast) {
        const int32_t size = n - kDemoFxSplash;
        return SizedOnce(splashes, kSplashEntry, size * kSplashFrames, kSplashFrames, 2, true);
    }
    if (n >= kDemoFxBlast && n <= 66) {
        const int32_t k = n - kDemoFxBlast;
        return SizedOnce(blasts, kBlastEntry, (k % kBlastSizes) * kBlastFrames, kBlastFrames, 2, false, k % 5 - 2,
                         k % 3 - 1);
    }
    if (n == kDemoFxScorch) return Once({{Centred(kScorchEntry, 0, 13, 7)}}, 1);
    if (n >= kDemoFxDebris && n < kDemoFxGoldBoat) return DebrisAnim(n);
    if (n >= kDemoFxGoldBoat && n < kDemoFxPlayerBoat) return BoatAnim(kGoldLoad);
    if (n >= kDemoFxPlayerBoat && n <= 96) return BoatAnim(kPlayerLoad);
    if (n >= kDemoFxBird && n <= 115) return BirdAnim(n);
    if (n >= kDemoFxEnemyBoat) return BoatAnim(kEnemyLoad);
    return Unplayed();
}

// A puff of smoke of radius r in a light shade, with a grey edge, so that it shows over the sea
// and the land alike.
RleFrameImage Puff(int32_t r, uint8_t shade) {
    DemoCanvas canvas(2 * r + 1, 2 * r + 1);
    RimmedDisc(canvas, r, r, r, shade, kGrey);
    return canvas.Frame();
}

// The smoke frames: for each of three shades the radii 2..6.
constexpr int32_t kPuffShades = 3;
constexpr int32_t kPuffRadii = 5;
uint16_t PuffFrame(int32_t shade, int32_t radius) { return static_cast<uint16_t>(shade * kPuffRadii + radius - 2); }

DemoFrame PuffPart(int32_t shade, int32_t radius, int32_t dy = 0) {
    return {Centred(0, PuffFrame(shade, radius), 2 * radius + 1, 2 * radius + 1, 0, dy)};
}

DemoAnim SmokeAnim(int32_t n) {
    if (n < kDemoSmokeFirst) return Unplayed();
    const int32_t shade = (n - kDemoSmokeFirst) % kPuffShades;
    const int32_t stage = (n - kDemoSmokeFirst) / kPuffShades;
    if (stage == 0) return Once({PuffPart(shade, 2), PuffPart(shade, 3, -1), PuffPart(shade, 4, -2)}, 4);
    if (stage == 1) return Looping({PuffPart(shade, 5, -2), PuffPart(shade, 5, -3), PuffPart(shade, 6, -3)}, 6);
    return Once({PuffPart(shade, 5, -3), PuffPart(shade, 4, -4), PuffPart(shade, 3, -5), PuffPart(shade, 2, -6)}, 4);
}
}  // namespace

std::vector<uint8_t> DemoBattle_MainSprites() {
    std::vector<SpriteEntryImage> entries;
    entries.push_back(Entry("foam", Foam()));
    entries.push_back(Entry("wind", WindArrows()));
    entries.push_back(Entry("fire", Flames()));
    entries.push_back(Entry("gunsmoke", GunSmoke()));
    entries.push_back(Entry("splash", Splashes()));
    entries.push_back(Entry("blast", Blasts()));
    entries.push_back(Entry("scorch", Scorch()));
    entries.push_back(Entry("debris", Debris()));
    entries.push_back(Entry("boats", Boats()));
    entries.push_back(Entry("birds", Birds()));
    return Sprite_WriteBank01(entries);
}

std::vector<uint8_t> DemoBattle_MainAnims() {
    const std::vector<RleFrameImage> splashes = Splashes();
    const std::vector<RleFrameImage> blasts = Blasts();
    std::vector<DemoAnim> anims;
    for (int32_t n = 0; n < kDemoFxMainAnims; ++n) anims.push_back(MainAnim(n, splashes, blasts));
    return WriteTagged(std::move(anims));
}

std::vector<uint8_t> DemoBattle_SmokeSprites() {
    constexpr uint8_t kShades[kPuffShades] = {230, kLight, 190};
    std::vector<RleFrameImage> frames;
    for (uint8_t shade : kShades)
        for (int32_t r = 2; r < 2 + kPuffRadii; ++r) frames.push_back(Puff(r, shade));
    return Sprite_WriteBank01(std::vector<SpriteEntryImage>{Entry("smoke", std::move(frames))});
}

std::vector<uint8_t> DemoBattle_SmokeAnims() {
    std::vector<DemoAnim> anims;
    for (int32_t n = 0; n < kDemoSmokeAnims; ++n) anims.push_back(SmokeAnim(n));
    return WriteTagged(std::move(anims));
}
