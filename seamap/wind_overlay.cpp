/*
 * Builds the sea map's wind arrows and blits them. Wind_OverlayArrows picks a grid by the zoom
 * flag. On the zoomed map, each wind cell from the camera's cell onward is projected through fixed
 * scale divisors. On the full map, every second cell is laid on a 49-pixel lattice. AddArrow
 * samples the wind at each point and folds its direction into a frame index plus mirror flags.
 * Wind_DrawOverlay draws those frames from gMapMarkerEntry into the locked back buffer.
 */
#include "seamap/wind_overlay.h"

#include "engine/core/flags.h"
#include "engine/core/locks.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/math.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/gfx/sprite_blit.h"
#include "engine/shell/display.h"
#include "runtime/camera.h"
#include "runtime/world_size.h"
#include "seamap/map_screen.h"
#include "ships/wind_field.h"

namespace {
constexpr int32_t kCell = 1 << kWindCellShift;
// Samples are taken at the centre of each wind cell.
constexpr int32_t kHalfCell = kCell / 2;
constexpr int32_t kZoomScaleX = 155'347;
constexpr int32_t kZoomScaleY = 155'151;

void AddArrow(std::vector<WindArrow>& arrows, int32_t worldX, int32_t worldY, int32_t screenX, int32_t screenY) {
    uint8_t direction = 0;
    uint8_t strength = 0;
    Wind_Sample(worldX, worldY, &direction, &strength);
    // Strength is bucketed in steps of 16, so 40 gives level 2. Anything below 16 gives level 0
    // and adds no arrow.
    const int32_t level = strength / 16;
    if (level == 0) return;
    const int32_t s = Math_AngleToSector(direction, 16);
    WindArrow arrow{screenX, screenY, 0, false, false};
    int32_t k = 0;
    // The 16 sectors fold onto five turn steps (k 0..4) plus mirroring. Sector 6 gives k 2
    // mirrored in y, sector 10 gives k 2 mirrored both ways, and sector 14 gives k 2 mirrored in
    // x.
    if (s <= 4) {
        k = s;
    } else if (s <= 8) {
        k = 8 - s;
        arrow.mirrorY = true;
    } else if (s <= 12) {
        k = s - 8;
        arrow.mirrorX = arrow.mirrorY = true;
    } else {
        k = 16 - s;
        arrow.mirrorX = true;
    }
    // For example, level 2 at k 2 selects frame 22.
    arrow.frame = level + 10 * k;
    arrows.push_back(arrow);
}

void ZoomedArrows(std::vector<WindArrow>& arrows, const ClipRect& view) {
    // The grid starts at the centre of the cell holding the camera, so the first row and column
    // can fall just above or left of the view.
    const int32_t firstX = (gCameraX >> kWindCellShift) * kCell + kHalfCell;
    const int32_t firstY = (gCameraY >> kWindCellShift) * kCell + kHalfCell;
    // The loops step in 64 bits. They stop only once the projected position passes 54 below the
    // view's bottom (or 53 past its right edge), so arrows straddling those edges are still
    // listed.
    for (int64_t wy = firstY;; wy += kCell) {
        const int32_t sy = view.top + static_cast<int32_t>(wy / kZoomScaleY) - gCameraY / kZoomScaleY;
        if (sy >= view.bottom + 54) break;
        for (int64_t wx = firstX;; wx += kCell) {
            const int32_t sx = view.left + static_cast<int32_t>(wx / kZoomScaleX) - gCameraX / kZoomScaleX;
            if (sx >= view.right + 53) break;
            AddArrow(arrows, static_cast<int32_t>(wx), static_cast<int32_t>(wy), sx, sy);
        }
    }
}

void FullMapArrows(std::vector<WindArrow>& arrows, const ClipRect& view) {
    // This samples every second cell centre across the whole world. For example, i = 3 samples
    // world x kHalfCell + 6 cells and draws at view.left + 171.
    for (int32_t j = 0; kHalfCell + 2 * kCell * j < kWorldHeight; ++j) {
        for (int32_t i = 0; kHalfCell + 2 * kCell * i < kWorldWidth; ++i) {
            AddArrow(arrows, kHalfCell + 2 * kCell * i, kHalfCell + 2 * kCell * j, view.left + 24 + 49 * i,
                     view.top + 24 + 49 * j);
        }
    }
}

void DrawArrow(const SurfaceDesc& desc, const ClipRect& clip, const WindArrow& arrow) {
    // Nothing is drawn when there is no marker entry or the frame index lies beyond its frames.
    if (!gMapMarkerEntry || arrow.frame >= static_cast<int32_t>(gMapMarkerEntry->frames.size())) return;
    const SpriteFrame* frame = &gMapMarkerEntry->frames[static_cast<size_t>(arrow.frame)];
    // The arrow holds a centre, so half the frame size is subtracted to get the top-left corner.
    const int32_t x = arrow.x - frame->width / 2;
    const int32_t y = arrow.y - frame->height / 2;
    if (arrow.mirrorX && arrow.mirrorY) {
        Sprite_DrawMirrorXYLocked(desc, &clip, frame, x, y);
    } else if (arrow.mirrorX) {
        Sprite_DrawMirrorXLocked(desc, &clip, frame, x, y);
    } else if (arrow.mirrorY) {
        Sprite_DrawMirrorYLocked(desc, &clip, frame, x, y);
    } else {
        Sprite_DrawLocked(desc, &clip, frame, x, y);
    }
}
}  // namespace

std::vector<WindArrow> Wind_OverlayArrows(const ClipRect& view) {
    std::vector<WindArrow> arrows;
    if (Flags_Any(FLAG_MAP_ZOOMED)) {
        ZoomedArrows(arrows, view);
    } else {
        FullMapArrows(arrows, view);
    }
    return arrows;
}

void Wind_DrawOverlay(const ClipRect& clip, const ClipRect& view) {
    if (!gBackBuffer) return;
    // Arrows are built before the display lock is taken, so wind sampling runs outside it.
    const std::vector<WindArrow> arrows = Wind_OverlayArrows(view);
    LockGuard lock(gDisplayLock);
    SurfaceDesc back{};
    // A failed surface lock returns without Surface_Unlock. The guard still releases the display
    // lock.
    if (Surface_Lock(gBackBuffer, &back) != SURFACE_OK) return;
    for (const WindArrow& arrow : arrows) DrawArrow(back, clip, arrow);
    Surface_Unlock(gBackBuffer);
}
