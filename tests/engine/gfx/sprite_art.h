#pragma once
// Small sprite banks for tests, drawn as text art and written by the sprite bank writer into a
// temporary game folder: '.' is transparent, a digit or letter is that palette index in base 36.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/files/file_library.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/gfx/sprite_bank_file.h"
#include "tests/support/temp_folder.h"

inline uint8_t Art_Colour(char c) {
    if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
    return static_cast<uint8_t>(c - 'a' + 10);
}

inline RleFrameImage Art_Frame(const std::vector<std::string>& rows) {
    RleFrameImage frame;
    frame.width = static_cast<int32_t>(rows.empty() ? 0 : rows[0].size());
    frame.height = static_cast<int32_t>(rows.size());
    std::vector<uint8_t> pixels;
    for (const std::string& row : rows)
        for (char c : row) pixels.push_back(c == '.' ? 0 : Art_Colour(c));
    frame.stream = Sprite_EncodeRle(pixels, frame.width, frame.height, 0);
    return frame;
}

// A row of a surface as text: '.' for 0, else the index in base 36.
inline std::string Art_Row(const Surface* surface, int32_t y) {
    std::string row;
    for (int32_t x = 0; x < surface->width; ++x) {
        uint8_t v = surface->memory[static_cast<size_t>(y * surface->pitch + x)];
        row += v == 0 ? '.' : v < 10 ? static_cast<char>('0' + v) : static_cast<char>('a' + v - 10);
    }
    return row;
}

// Every row of a surface as text.
inline std::vector<std::string> Art_Rows(const Surface* surface) {
    std::vector<std::string> rows;
    for (int32_t y = 0; y < surface->height; ++y) rows.push_back(Art_Row(surface, y));
    return rows;
}

// table[a * 256 + b] = a + b + 10: over a background of 0 a blend gives the sprite's pixel + 10
// and a shadow the level + 10.
inline std::vector<uint8_t> Art_SumTable() {
    std::vector<uint8_t> table(65536);
    for (size_t i = 0; i < table.size(); ++i) table[i] = static_cast<uint8_t>((i >> 8) + (i & 0xFF) + 10);
    return table;
}

struct Art_SurfaceDeleter {
    void operator()(Surface* surface) const { Surface_Release(surface); }
};
using Art_SurfacePtr = std::unique_ptr<Surface, Art_SurfaceDeleter>;

// Points the game folder at a fresh temporary folder, frees every sprite bank afterwards.
class SpriteArtTest : public ::testing::Test {
protected:
    void SetUp() override { File_SetGameFolder(folder.path()); }
    void TearDown() override { Sprite_FreeAllBanks(); }

    // A loaded bank whose entries hold the given RLE frames.
    SpriteBank* LoadBank(const std::vector<std::vector<RleFrameImage>>& entries) {
        std::vector<SpriteEntryImage> images;
        for (const auto& frames : entries) {
            SpriteEntryImage image;
            image.rleFrames = frames;
            images.push_back(image);
        }
        std::string path = "art" + std::to_string(banks++) + ".spb";
        folder.write(path, Sprite_WriteBank01(images));
        SpriteBank* bank = Sprite_LoadBank(path, true);
        EXPECT_NE(bank, nullptr);
        return bank;
    }

    SpriteBankEntry* LoadEntry(const std::vector<RleFrameImage>& frames) {
        SpriteBank* bank = LoadBank({frames});
        return bank && !bank->entries.empty() ? &bank->entries[0] : nullptr;
    }

    TempFolder folder;
    int banks = 0;
};
