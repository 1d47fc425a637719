#pragma once
// A sea map for drawing tests: a small back buffer, a screen bank of solid frames written by our
// bank writer, the chart view at (2, 2) and no ships but those a test makes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/flags.h"
#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "engine/gfx/sprite_bank_file.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/draw_target.h"
#include "runtime/render_list.h"
#include "runtime/world_object.h"
#include "seamap/map_bank.h"
#include "seamap/map_state.h"
#include "tests/support/temp_folder.h"

// Colours of the test bank: entry e frame f is colour kBankColour + 10 e + f.
constexpr uint8_t kBankColour = 100;
constexpr uint8_t kBackground = 7;

inline uint8_t BankColour(int entry, int frame) { return static_cast<uint8_t>(kBankColour + 10 * entry + frame); }

class MapDrawTest : public ::testing::Test {
protected:
    static constexpr int32_t kWidth = 80;
    static constexpr int32_t kHeight = 130;

    MapDrawTest() {
        File_SetGameFolder(folder.path());
        File_CreateFolder("gfx/ms2");
        File_Write(kMapBankPath, TestBank());
        Map_LoadBanks();
        Obj_DestroyAll();
        Map_ResetState();
        gCampaign.destinationTown = -1;
        gPlayerFlagship = nullptr;
        gScreenId = SCREEN_SEA_MAP;
        gFlags = 0;
        gCameraX = gCameraY = 0;
        gViewRect = {2, 2, 41, 31};
        Render_ResetLists();
        back = Surface_Create(kWidth, kHeight);
        gBackBuffer = back;
        Fill(kBackground);
    }
    ~MapDrawTest() override {
        gBackBuffer = nullptr;
        Surface_Release(back);
        Obj_DestroyAll();
        Map_FreeBanks();
        Map_ResetState();
        gPlayerFlagship = nullptr;
        gFlags = 0;
        gScreenId = 0;
    }

    // Entries 0..11 in the screen bank's order, small solid frames.
    static std::vector<uint8_t> TestBank() {
        const int sizes[12][3] = {{6, 4, 1}, {10, 8, 1}, {2, 2, 1}, {3, 21, 5}, {3, 2, 7},  {3, 3, 2},
                                  {3, 3, 4}, {5, 5, 4},  {3, 3, 2}, {3, 3, 50}, {4, 4, 16}, {4, 4, 1}};
        std::vector<SpriteEntryImage> entries;
        for (int e = 0; e < 12; ++e) {
            SpriteEntryImage entry;
            entry.name = "e" + std::to_string(e);
            for (int f = 0; f < sizes[e][2]; ++f) {
                const int32_t w = sizes[e][0];
                const int32_t h = sizes[e][1];
                std::vector<uint8_t> pixels(static_cast<size_t>(w * h), BankColour(e, f % 10));
                entry.rleFrames.push_back({w, h, Sprite_EncodeRle(pixels, w, h, 0)});
            }
            entries.push_back(std::move(entry));
        }
        return Sprite_WriteBank01(entries);
    }

    void Fill(uint8_t colour) {
        SurfaceDesc desc{};
        ASSERT_EQ(Surface_Lock(back, &desc), SURFACE_OK);
        for (int32_t y = 0; y < desc.height; ++y)
            for (int32_t x = 0; x < desc.width; ++x) desc.pixels[y * desc.pitch + x] = colour;
        Surface_Unlock(back);
    }
    uint8_t At(int32_t x, int32_t y) {
        SurfaceDesc desc{};
        if (Surface_Lock(back, &desc) != SURFACE_OK) return 0;
        const uint8_t value = desc.pixels[y * desc.pitch + x];
        Surface_Unlock(back);
        return value;
    }
    // The row's bytes from x0 to x1 inclusive.
    std::vector<uint8_t> Row(int32_t y, int32_t x0, int32_t x1) {
        std::vector<uint8_t> row;
        for (int32_t x = x0; x <= x1; ++x) row.push_back(At(x, y));
        return row;
    }

    // Runs object draw routines into the locked back buffer, clipped to the view.
    template <typename Fn>
    void DrawLocked(Fn draw) {
        SurfaceDesc desc{};
        ASSERT_EQ(Surface_Lock(back, &desc), SURFACE_OK);
        gWorldDrawTarget = {desc, gViewRect};
        draw();
        gWorldDrawTarget = {};
        Surface_Unlock(back);
    }

    WorldObject* MakeFlagship(int32_t x, int32_t y) {
        WorldObject* object = Obj_Create(OBJ_SHIP);
        object->x = x;
        object->y = y;
        object->side = kSidePlayer;
        gPlayerFlagship = object;
        return object;
    }

    TempFolder folder;
    Surface* back = nullptr;
};
