#pragma once
// Small sprite banks for the bank tests, written by the bank writers into a temporary game folder.
#include <gtest/gtest.h>

#include <vector>

#include "engine/files/file_library.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/gfx/sprite_bank_file.h"
#include "tests/support/temp_folder.h"

namespace sprite_fixtures {

// Three RLE frames: 6 x 4 with every kind of run, a row of skip 3 then literal 4, an empty row.
inline const std::vector<uint8_t> kMixed = {0x03, 1, 2, 3, 0x82, 0x01, 0,    0x80, 0x81, 0x05, 255,
                                            4,    5, 6, 7, 0x80, 0x80, 0x02, 8,    9,    0x00};
inline const std::vector<uint8_t> kSkipThenLiteral = {0x83, 0x04, 1, 2, 3, 4, 0x00};
inline const std::vector<uint8_t> kEmptyRow = {0x80, 0x01, 5, 0x00};

inline SpriteEntryImage RleEntry(const std::string& name = "_rle.spe") {
    SpriteEntryImage image;
    image.name = name;
    image.rleFrames = {{6, 4, kMixed}, {7, 1, kSkipThenLiteral}, {1, 2, kEmptyRow}};
    image.width = 64;
    image.height = 64;
    return image;
}

// A 4 x 3 picture cut into two frames; 0 and 255 are its transparent values.
inline SpriteEntryImage FramedSurfaceEntry(const std::string& name = "_framed.spe") {
    SpriteEntryImage image;
    image.name = name;
    image.rle = false;
    image.width = 4;
    image.height = 3;
    image.pixels = {1, 2, 255, 3,  //
                    4, 0, 5,   6,  //
                    7, 8, 9,   10};
    image.surfaceFrames = {Sprite_RectFrame({0, 0, 3, 1}), Sprite_RectFrame({1, 1, 2, 2})};
    return image;
}

// A whole 3 x 2 picture without frames.
inline SpriteEntryImage PictureEntry(const std::string& name = "_picture.spe") {
    SpriteEntryImage image;
    image.name = name;
    image.rle = false;
    image.width = 3;
    image.height = 2;
    image.pixels = {11, 12, 13, 14, 15, 16};
    return image;
}

inline std::vector<SpriteEntryImage> AllKinds() { return {RleEntry(), FramedSurfaceEntry(), PictureEntry()}; }

// Points the game folder at a fresh temporary folder and frees every bank afterwards.
class SpriteBankTest : public ::testing::Test {
protected:
    void SetUp() override { File_SetGameFolder(folder.path()); }
    void TearDown() override {
        Sprite_FreeAllBanks();
        EXPECT_TRUE(gSpriteBanks.banks.empty());
    }

    void WriteBank01(const std::string& path, const std::vector<SpriteEntryImage>& entries) {
        folder.write(path, Sprite_WriteBank01(entries));
    }
    // The entry files go beside the bank, named by its path without ".spb" and the entry names.
    void WriteBank00(const std::string& path, const std::vector<SpriteEntryImage>& entries) {
        Bank00Files files = Sprite_WriteBank00(entries);
        folder.write(path, files.bank);
        std::string stem = path.substr(0, path.rfind('.'));
        for (size_t i = 0; i < entries.size(); ++i) folder.write(stem + entries[i].name, files.entryFiles[i]);
    }

    TempFolder folder;
};

inline std::vector<uint8_t> SurfaceRow(const Surface* surface, int32_t y) {
    auto begin = surface->memory.begin() + y * surface->pitch;
    return {begin, begin + surface->width};
}

inline std::vector<uint8_t> StreamBytes(const SpriteFrame& frame, size_t size) {
    return {frame.stream, frame.stream + size};
}

}  // namespace sprite_fixtures
