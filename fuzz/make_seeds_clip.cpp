/*
 * Builds small Smacker clips in memory and writes them with the engine's Smacker writer as seeds
 * of the clip folder. Frame fills each frame with 4 x 4 blocks on its left half and varied pixels
 * on its right. Clip sets the size, 40 ms per frame and a palette on the first frame only.
 * WithSound adds two audio tracks. ClipSeeds saves whole clips, a clip cut in half and a clip
 * whose palette changes.
 */
#include "fuzz/make_seeds_clip.h"

#include <cstdint>
#include <vector>

#include "engine/video/smacker_writer.h"
#include "fuzz/seed_file.h"

namespace {
// Frame f: solid 4 x 4 blocks on the left half, varied pixels on the right.
SmackerFrame Frame(int32_t width, int32_t height, int32_t f) {
    // Left-half pixels stay the same across each 4 x 4 block: for f = 1, x = 5, y = 2 the value is
    // 9 + 1 + 0 = 10. Values past 255 wrap in the cast.
    SmackerFrame frame;
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            frame.pixels.push_back(static_cast<uint8_t>(x < width / 2 ? f * 9 + x / 4 + y / 4 : f + x * 3 + y * 5));
    return frame;
}

Palette Shades(uint8_t tint) {
    Palette palette{};
    for (size_t i = 0; i < palette.size(); ++i)
        palette[i] = {static_cast<uint8_t>(i), tint, static_cast<uint8_t>(255 - i), 0};
    return palette;
}

SmackerClip Clip(int32_t width, int32_t height, int32_t frames) {
    SmackerClip clip;
    clip.width = width;
    clip.height = height;
    clip.frameMs = 40;
    for (int32_t f = 0; f < frames; ++f) clip.frames.push_back(Frame(width, height, f));
    clip.frames[0].palette = Shades(0);
    return clip;
}

SmackerClip WithSound() {
    SmackerClip clip = Clip(8, 8, 3);
    clip.tracks = {{1, 11025, 8}, {2, 22050, 16}};
    for (size_t f = 0; f < clip.frames.size(); ++f)
        clip.frames[f].sound = {std::vector<uint8_t>(40 + f, 0x90), std::vector<uint8_t>(16, static_cast<uint8_t>(f))};
    return clip;
}
}  // namespace

void ClipSeeds(const std::filesystem::path& corpus) {
    const std::filesystem::path folder = corpus / "clip";
    const std::vector<uint8_t> portrait = Smk_Write(Clip(160, 140, 2));
    Seed_Save(folder / "portrait.smk", portrait);
    Seed_Save(folder / "cut_portrait.smk",
              {portrait.begin(), portrait.begin() + static_cast<std::ptrdiff_t>(portrait.size() / 2)});
    Seed_Save(folder / "oversized.smk", Smk_Write(Clip(320, 280, 1)));
    Seed_Save(folder / "sound.smk", Smk_Write(WithSound()));
    SmackerClip changing = Clip(16, 12, 3);
    changing.frames[2].palette = Shades(200);
    Seed_Save(folder / "palette_change.smk", Smk_Write(changing));
}
