#pragma once
// A town scene for the ground-map and wall tests: a 640 x 640 ground map in place of the shared
// one, outlines of our own in the outline table, buildings made and freed around each test.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/gfx/display_device.h"
#include "engine/gfx/draw.h"
#include "engine/platform/surface.h"
#include "landbattle/ground_map.h"
#include "runtime/building_outlines.h"
#include "runtime/geo_shape.h"
#include "runtime/land_records.h"
#include "runtime/town_scene_state.h"
#include "runtime/world_object.h"
#include "tests/support/scratch_surface.h"

// A polygon of the kind through the points, given in outline pixels.
inline VfPolygon GroundPolygon(uint16_t code, std::vector<MathPoint> points) {
    VfPolygon polygon;
    polygon.code = code;
    polygon.asRead = std::move(points);
    return polygon;
}

inline VfPolygon GroundBox(uint16_t code, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return GroundPolygon(code, {{left, top}, {right, top}, {right, bottom}, {left, bottom}});
}

class GroundMapFixture : public ::testing::Test {
protected:
    // Map pixel (320, 320) for a building of facing 0 at the centre of its shape.
    static constexpr int32_t kCentre = 320 * 128;

    void SetUp() override {
        savedOutlines_ = gBuildingOutlines;
        savedScene_ = gTownScene;
        savedTown_ = gLoadedTown;
        savedOrigin_ = gSceneOrigin;
        gSceneOrigin.x = 0;
        gSceneOrigin.y = 0;
    }

    void TearDown() override {
        WorldObject* next = nullptr;
        for (WorldObject* o = gObjectTypes[OBJ_BUILDING].first; o; o = next) {
            next = o->nextOfType;
            FreeEntrances(Land_AsBuilding(o));
            Obj_Destroy(o);
        }
        gBuildingOutlines = savedOutlines_;
        gTownScene = savedScene_;
        gLoadedTown = savedTown_;
        gSceneOrigin = savedOrigin_;
    }

    static void FreeEntrances(Building* b) {
        delete[] b->doors;
        delete[] b->doorExtra;
        delete[] b->blockedPolygons;
        delete[] b->blockedExtra;
        b->doors = b->blockedPolygons = nullptr;
        b->doorExtra = b->blockedExtra = nullptr;
    }

    // The shape serves every nation look of the type; its size is set as the base outline's.
    void UseShape(uint32_t type, VfShape* shape, int32_t width, int32_t height) {
        shape->bounds = WorldRect{0, 0, width, height};
        gBuildingOutlines[type].fill(shape);
    }

    static Building* MakeBuilding(uint32_t type, int32_t x, int32_t y, int32_t facing = 0) {
        Building* b = Land_AsBuilding(Obj_Create(OBJ_BUILDING));
        b->header.x = x;
        b->header.y = y;
        b->buildingType = type;
        b->facing = facing;
        return b;
    }

    uint8_t Pixel(int32_t x, int32_t y) const { return Gfx_ReadPixel(map_, x, y); }

    // How many pixels of the map hold the code.
    int32_t CountCode(uint8_t code) const {
        SurfaceDesc desc;
        if (Surface_Lock(map_, &desc) != SURFACE_OK) return -1;
        int32_t count = 0;
        for (int32_t y = 0; y < desc.height; ++y)
            for (int32_t x = 0; x < desc.width; ++x) count += desc.pixels[y * desc.pitch + x] == code;
        Surface_Unlock(map_);
        return count;
    }

    ScopedScratchSurface groundMap_;
    Surface* map_ = groundMap_.surface();

private:
    std::array<std::array<const VfShape*, kOutlineNationCount>, kOutlineTypeCount> savedOutlines_{};
    TownSceneState savedScene_;
    int32_t savedTown_ = -1;
    SceneOrigin savedOrigin_;
};
