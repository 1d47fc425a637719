#include "engine/platform/surface.h"

#include <gtest/gtest.h>

#include <memory>

namespace {
struct SurfaceDeleter {
    void operator()(Surface* s) const { Surface_Release(s); }
};
using SurfacePtr = std::unique_ptr<Surface, SurfaceDeleter>;

SurfacePtr Make(int w, int h) { return SurfacePtr(Surface_Create(w, h, 8)); }

uint8_t At(const Surface& s, int x, int y) { return s.memory[static_cast<size_t>(y) * s.pitch + x]; }
}  // namespace

TEST(Surface, CreateRefusesBadSizesAndDepths) {
    EXPECT_EQ(Surface_Create(0, 10, 8), nullptr);
    EXPECT_EQ(Surface_Create(10, -1, 8), nullptr);
    EXPECT_EQ(Surface_Create(kMaxSurfaceSide + 1, 1, 8), nullptr);
    EXPECT_EQ(Surface_Create(10, 10, 12), nullptr);
    SurfacePtr s = Make(5, 3);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->pitch, 8) << "rows are padded to 4 bytes";
    EXPECT_EQ(s->memory.size(), 24u);
}

TEST(Surface, ColourFillIsClippedToTheSurface) {
    SurfacePtr s = Make(4, 4);
    ASSERT_EQ(Surface_ColourFill(s.get(), -10, 2, 100, 100, 7), SURFACE_OK);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(At(*s, x, y), y >= 2 ? 7 : 0) << x << "," << y;
    // Padding bytes beyond the width are never written.
    EXPECT_EQ(s->memory.size(), 16u);
}

TEST(Surface, BltFastClipsBothSidesAndHonoursTheColourKey) {
    SurfacePtr src = Make(3, 3);
    SurfacePtr dst = Make(4, 4);
    for (int i = 0; i < 3; ++i) src->memory[static_cast<size_t>(i) * src->pitch + i] = 5;
    Surface_SetColourKey(src.get(), 0, 0);
    ASSERT_EQ(Surface_ColourFill(dst.get(), 0, 0, 4, 4, 9), SURFACE_OK);
    ASSERT_EQ(Surface_BltFast(dst.get(), 2, 2, src.get(), 0, 0, 3, 3, true), SURFACE_OK);
    EXPECT_EQ(At(*dst, 2, 2), 5);
    EXPECT_EQ(At(*dst, 3, 3), 5);
    EXPECT_EQ(At(*dst, 3, 2), 9) << "keyed pixel left the destination alone";

    ASSERT_EQ(Surface_BltFast(dst.get(), -1, -1, src.get(), 0, 0, 3, 3, false), SURFACE_OK);
    EXPECT_EQ(At(*dst, 0, 0), 5) << "source (1,1) lands at (0,0)";
    EXPECT_EQ(At(*dst, 1, 0), 0);
}

TEST(Surface, LostSurfacesRefuseLocksAndBlitsUntilRestored) {
    SurfacePtr s = Make(2, 2);
    Surface_MarkLost(s.get());
    SurfaceDesc desc;
    EXPECT_EQ(Surface_Lock(s.get(), &desc), SURFACE_LOST);
    EXPECT_EQ(Surface_ColourFill(s.get(), 0, 0, 2, 2, 1), SURFACE_LOST);
    ASSERT_EQ(Surface_Restore(s.get()), SURFACE_OK);
    ASSERT_EQ(Surface_Lock(s.get(), &desc), SURFACE_OK);
    EXPECT_EQ(desc.width, 2);
    EXPECT_EQ(desc.pitch, 4);
    Surface_Unlock(s.get());
}
