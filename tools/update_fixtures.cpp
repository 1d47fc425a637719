// Writes the files the update installer carries by default into a folder:
//   brinemark_update_fixtures OUT_FOLDER
// the window picture (320 x 240, 8 bits), the opening sound, the readme and placeholder data
// files under their names in the game's folder.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/files/bmp.h"
#include "engine/platform/wave_player.h"
#include "updater/update_install.h"

namespace fs = std::filesystem;

namespace {
constexpr int32_t kWidth = 320;
constexpr int32_t kHeight = 240;
constexpr int32_t kBandHeight = 40;

bool WriteFile(const fs::path& file, const std::vector<uint8_t>& bytes) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();  // the last buffered bytes reach the file here, and may fail to
    return !out.fail();
}

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Entries 0-191 run from deep to light sea blue, 192-251 from dark to light sand, and the last
// four hold black, the two greys and white of the buttons.
Palette PicturePalette() {
    Palette palette;
    for (int i = 0; i < 192; ++i)
        palette[static_cast<size_t>(i)] = {static_cast<uint8_t>(i / 6), static_cast<uint8_t>(40 + i / 2),
                                           static_cast<uint8_t>(80 + i * 5 / 6), 0};
    for (int i = 0; i < 60; ++i)
        palette[static_cast<size_t>(192 + i)] = {static_cast<uint8_t>(120 + i * 2), static_cast<uint8_t>(90 + i * 2),
                                                 static_cast<uint8_t>(50 + i), 0};
    palette[252] = {0, 0, 0, 0};
    palette[253] = {128, 128, 128, 0};
    palette[254] = {192, 192, 192, 0};
    palette[255] = {255, 255, 255, 0};
    return palette;
}

// A sea gradient under a sand-coloured title band, with a few wave crests.
std::vector<uint8_t> PicturePixels() {
    std::vector<uint8_t> pixels(static_cast<size_t>(kWidth * kHeight));
    for (int32_t y = 0; y < kHeight; ++y) {
        for (int32_t x = 0; x < kWidth; ++x) {
            uint8_t colour;
            if (y < kBandHeight) {
                colour = static_cast<uint8_t>(192 + (y * 59) / (kBandHeight - 1));
            } else {
                int32_t sea = (y - kBandHeight) * 191 / (kHeight - kBandHeight - 1);
                int32_t crest = static_cast<int32_t>(6.0 * std::sin((x + y * 3) * 0.08));
                bool onCrest = (y - kBandHeight + crest) % 24 == 0;
                colour = static_cast<uint8_t>(onCrest ? 191 : 191 - sea);
            }
            pixels[static_cast<size_t>(y * kWidth + x)] = colour;
        }
    }
    return pixels;
}

std::vector<uint8_t> Picture() {
    Palette palette = PicturePalette();
    BmpLayout layout;
    layout.width = kWidth;
    layout.height = kHeight;
    return Bmp_Write(layout, palette, PicturePixels());
}

// Two short falling notes with a fading tail.
std::vector<uint8_t> Sound() {
    WaveFormat format;
    format.sampleRate = 22050;
    std::vector<uint8_t> samples;
    for (double pitch : {880.0, 660.0}) {
        for (int i = 0; i < 4410; ++i) {
            double fade = 1.0 - i / 4410.0;
            double value = std::sin(2.0 * 3.14159265358979 * pitch * i / 22050.0) * fade * 80.0;
            samples.push_back(static_cast<uint8_t>(128 + static_cast<int>(value)));
        }
    }
    return Wave_Write(format, samples);
}

std::vector<uint8_t> Readme() {
    return Bytes(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\n"
        "\\f0\\fs24 Brinemark update v6.0\\par\n"
        "This update replaces the game program and a few data files.\\par\n}\n");
}

// Stand-ins for the data files, marked as such, until real ones are given at configure time.
std::vector<uint8_t> Placeholder(std::string_view name) {
    std::vector<uint8_t> bytes = Bytes("Brinemark update fixture: " + std::string(name) + "\n");
    for (int i = 0; i < 32; ++i) bytes.push_back(static_cast<uint8_t>(i));
    return bytes;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: brinemark_update_fixtures OUT_FOLDER\n";
        return 2;
    }
    fs::path out = argv[1];
    bool ok = WriteFile(out / "picture.bmp", Picture()) && WriteFile(out / "sound.wav", Sound()) &&
              WriteFile(out / "ReadMe.rtf", Readme());
    for (const UpdDataFile& file : kUpdDataFiles)
        ok = ok && WriteFile(out / fs::path(std::string(file.name)), Placeholder(file.name));
    if (!ok) {
        std::cerr << "brinemark_update_fixtures: cannot write into '" << out.string() << "'\n";
        return 1;
    }
    return 0;
}
