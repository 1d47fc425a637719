/*
 * Tests Render_DrawLandView and the terrain-effect helpers against a fake 768 by 581 byte ground
 * surface supplied through gRuntimeHooks. The fixture's hooks log each ground strip as it is
 * drawn, answer every ground-height query with strip*1000 plus the view row, and report the mouse
 * as over the world view. Tests can therefore read drawing order, picking and the ground point
 * from gEvents, gPickedObject and gMouseGroundX/Y. Objects are put in gRenderListA or gRenderListB
 * by Listed and draw through callbacks that log them and, for PaintsMouse, change the byte under
 * the mouse.
 */
#include "runtime/land_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/shell/display.h"
#include "engine/shell/input.h"
#include "runtime/draw_target.h"
#include "runtime/effects.h"
#include "tests/runtime/world_fixture.h"

namespace {
// Backing bytes of the fake ground surface. The constructor refills them with 768*581 zeros before
// each test, so any byte that changes was written by the code under test or by a draw callback.
std::vector<uint8_t> gGroundPixels;
SurfaceDesc gGround;
std::vector<std::string> gEvents;
// Strip whose draw hook writes 40 into the mouse byte. The value -1 matches no strip, so no strip
// covers the mouse.
int32_t gPaintingStrip = -1;

// The mouse lies at view pixel (5, 7).
constexpr int32_t kMouseOffset = 7 * 768 + 5;

class LandViewTest : public WorldTest {
protected:
    LandViewTest() {
        gGroundPixels.assign(768 * 581, 0);
        // Describes gGroundPixels as 768 by 581 with 768-byte rows, the same stride kMouseOffset
        // uses.
        gGround = {768, 581, 768, 8, gGroundPixels.data()};
        gEvents.clear();
        gPaintingStrip = -1;
        gRuntimeHooks.groundBuffer = [] { return &gGround; };
        gRuntimeHooks.drawGroundStrip = [](int32_t strip) {
            gEvents.push_back("strip " + std::to_string(strip));
            if (strip == gPaintingStrip) gGroundPixels[kMouseOffset] = 40;
        };
        // Strip 3 asked about view row 7 answers 3007, so the ground Y a test reads back tells
        // which strip supplied it.
        gRuntimeHooks.groundYInStrip = [](int32_t strip, int32_t, int32_t viewY, int32_t* y) {
            *y = strip * 1000 + viewY;
            return true;
        };
        gRuntimeHooks.mouseOverWorldView = [] { return true; };
        gScreenId = SCREEN_BATTLE;
        // The mouse is the view's left and top (10, 20) plus (5, 7), which is the pixel at
        // kMouseOffset. The expected ground X is then 64000 + 5*16.
        gCameraX = 64000;
        gCameraY = 5000;
        gMouseX = 10 + 5;
        gMouseY = 20 + 7;
    }
    // Inclusive edges: left 10, top 20, right 617, bottom 595, which gives 608 columns by 576
    // rows.
    const ClipRect view = {10, 20, 617, 595};
};

void Logs(WorldObject* object, int32_t, int32_t) { gEvents.push_back("object " + std::to_string(object->saveId)); }
// Stands in for drawing over the mouse pixel by bumping its byte.
void PaintsMouse(WorldObject* object, int32_t, int32_t) {
    Logs(object, 0, 0);
    ++gGroundPixels[kMouseOffset];
}

// Creates an object with the given save id, draw key and callback, and appends it to the list with
// zero offsets.
WorldObject* Listed(RenderList& list, uint32_t type, int32_t id, int32_t drawKey, ObjDrawFn draw) {
    WorldObject* object = Obj_Create(type);
    object->saveId = id;
    object->drawKey = drawKey;
    object->draw = draw;
    list.entries[list.count++] = {object, 0, 0};
    return object;
}

// Returns gEvents.size() when the event is missing, so a missing entry fails the position checks
// instead of indexing out of range.
size_t IndexOf(const std::string& event) {
    for (size_t i = 0; i < gEvents.size(); ++i) {
        if (gEvents[i] == event) return i;
    }
    return gEvents.size();
}

TEST_F(LandViewTest, ObjectsAreDrawnAfterTheStripTheirKeyPasses) {
    Listed(gRenderListA, OBJ_EFFECT, 1, 4096, Logs);   // below the limit of strip 1 (5120)
    Listed(gRenderListB, OBJ_SHIP, 2, 4095, Logs);     // below the limit of strip 0 (4096)
    Listed(gRenderListB, OBJ_SHIP, 3, 1 << 30, Logs);  // beyond every strip: drawn at the end
    Render_DrawLandView(view);
    EXPECT_EQ(IndexOf("object 2"), IndexOf("strip 0") + 1);
    EXPECT_EQ(IndexOf("object 1"), IndexOf("strip 1") + 1);
    EXPECT_EQ(IndexOf("object 3"), gEvents.size() - 1);
    // There are 28 strips, numbered 0 to 27. The last strip is drawn just before the object whose
    // key passes none of them.
    EXPECT_EQ(IndexOf("strip 27"), gEvents.size() - 2);
    EXPECT_EQ(gEvents.size(), 28u + 3u) << "each object once";
}

TEST_F(LandViewTest, PickingFollowsTheByteUnderTheMouse) {
    // The ship is drawn first, then a smoke effect over the same pixel; both bump the mouse byte.
    Listed(gRenderListB, OBJ_SHIP, 1, 0, PaintsMouse);
    WorldObject* smoke = Listed(gRenderListB, OBJ_EFFECT, 2, 0, PaintsMouse);
    smoke->flags |= OF_NO_PICK;
    WorldObject* ship = gRenderListB.entries[0].object;
    Render_DrawLandView(view);
    EXPECT_EQ(gPickedObject, ship) << "smoke drawn over it keeps the pick";
    smoke->flags &= ~OF_NO_PICK;
    Render_DrawLandView(view);
    EXPECT_EQ(gPickedObject, nullptr) << "an effect that can be picked clears it";
    // With the mouse outside the view no pick is made, even though the ship still draws under it.
    gRuntimeHooks.mouseOverWorldView = [] { return false; };
    smoke->flags |= OF_NO_PICK;
    Render_DrawLandView(view);
    EXPECT_EQ(gPickedObject, nullptr) << "the mouse is not over the world view";
}

TEST_F(LandViewTest, AShipTheMouseHasLeftIsNoLongerPicked) {
    WorldObject* ship = Listed(gRenderListB, OBJ_SHIP, 1, 0, PaintsMouse);
    Render_DrawLandView(view);
    ASSERT_EQ(gPickedObject, ship);
    // Logs leaves the mouse byte alone, so the second draw finds nothing over the mouse.
    ship->draw = Logs;
    Render_DrawLandView(view);
    EXPECT_EQ(gPickedObject, nullptr) << "nothing drawn under the mouse: open water";
}

TEST_F(LandViewTest, TheGroundPointUnderTheMouseComesFromTheStripThatCoversIt) {
    gPaintingStrip = 3;
    // These -1 sentinels show whether the draw wrote a ground point.
    gMouseGroundX = gMouseGroundY = -1;
    Render_DrawLandView(view);
    EXPECT_EQ(gMouseGroundX, 64000 + 5 * 16);
    EXPECT_EQ(gMouseGroundY, 3 * 1000 + 7);
    EXPECT_EQ(gGroundPixels[kMouseOffset], 40);
    gPaintingStrip = -1;
    // 17 is a marker value. After a draw in which no strip covered the mouse, the byte must read
    // 17 again, so anything the draw writes there while testing coverage is undone.
    gGroundPixels[kMouseOffset] = 17;
    gMouseGroundX = -1;
    Render_DrawLandView(view);
    EXPECT_EQ(gMouseGroundX, -1) << "no strip covered the mouse";
    EXPECT_EQ(gGroundPixels[kMouseOffset], 17) << "the byte is put back";
}

TEST_F(LandViewTest, TheViewIsCopiedFromTheBuffersThirdRow) {
    Surface* back = Surface_Create(800, 600);
    gBackBuffer = back;
    // Buffer row 2 is filled with 9, and row 577, column 607 is marked. Row 2 should land on
    // back-buffer row 20 (the view top), row 577 = 2 + 575 on row 595 (the view bottom), and
    // column 607 on column 617 (the view right).
    std::fill(gGroundPixels.begin() + 2 * 768, gGroundPixels.begin() + 3 * 768, 9);
    gGroundPixels[577 * 768 + 607] = 11;
    Render_DrawLandView(view);
    // Columns 9 and 618 lie just outside the view and stay 0.
    EXPECT_EQ(back->memory[20 * back->pitch + 9], 0);
    EXPECT_EQ(back->memory[20 * back->pitch + 10], 9);
    EXPECT_EQ(back->memory[20 * back->pitch + 617], 9);
    EXPECT_EQ(back->memory[20 * back->pitch + 618], 0);
    EXPECT_EQ(back->memory[(20 + 575) * back->pitch + 617], 11);
    gBackBuffer = nullptr;
    Surface_Release(back);
}

TEST_F(LandViewTest, TerrainEffectsAreMadeWithTheirAnimation) {
    AnimBank bank;
    WorldFixture_Bank(bank, 70, 1, 1, false);
    AnimBank* slot = &bank;
    gRuntimeHooks.battleAnims = &slot;
    WorldObject* mark = Fx_SpawnTerrainEffect(100, 200);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->type, OBJ_TERRAIN_EFFECT);
    // The mark's animation is node 68 of the bank reached through battleAnims.
    EXPECT_EQ(mark->anim.anim, &bank.nodes[68]);
    Fx_DrawTerrainEffects(nullptr);
    EXPECT_EQ(std::count(gGroundPixels.begin(), gGroundPixels.end(), 0), 768 * 581) << "unresolved parts draw nothing";
}
}  // namespace
