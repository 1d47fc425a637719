/*
 * Draws the battle screen's land view into the ground image the runtime hooks supply, and finds
 * the pick and the ground point under the mouse. The 28 ground strips alternate with the objects
 * of both render lists, each object released once the strip limit passes its depth key. The pixel
 * under the mouse is watched throughout: a change during a strip marks that strip, and a change
 * during an object's draw makes that object the pick.
 */
#include "runtime/land_view.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/locks.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/shell/display.h"
#include "engine/shell/input.h"
#include "runtime/camera.h"
#include "runtime/draw_target.h"
#include "runtime/land_records.h"
#include "runtime/render_list.h"
#include "runtime/world_hooks.h"
#include "runtime/world_object.h"

int32_t gMouseGroundX = 0;
int32_t gMouseGroundY = 0;

namespace {
constexpr int32_t kRowHeight = 1024;
constexpr int32_t kFirstCopiedRow = 2;

// One render list's progress through a frame. drawn is sized from the list's count when the draw
// starts, so each entry is drawn exactly once: either after a strip or at the end.
struct ListProgress {
    const RenderList* list;
    std::vector<bool> drawn;
};

// A beacon is pickable only as the treasure chest. Any other object drawn over the mouse clears
// the pick rather than keeping the one beneath it.
bool Pickable(const WorldObject* object) {
    switch (object->type) {
        case OBJ_SHIP:
        case OBJ_LAND_UNIT:
        case OBJ_BUILDING:
        case OBJ_MISSION_PERSON: return true;
        case OBJ_BEACON: return Land_AsBeacon(object)->kind == kBeaconTreasureChest;
        default: return false;
    }
}

class LandViewDraw {
public:
    // mouseByte_ is set only when the mouse lies inside the view (edges inclusive) and inside the
    // image. Without it nothing is picked and no ground point is found.
    LandViewDraw(const ClipRect& view, SurfaceDesc& image) : view_(view) {
        const int32_t mx = gMouseX.load();
        const int32_t my = gMouseY.load();
        if (mx >= view.left && mx <= view.right && my >= view.top && my <= view.bottom) {
            mouseX_ = mx - view.left;
            mouseY_ = my - view.top;
            if (mouseX_ < image.width && mouseY_ < image.height) {
                mouseByte_ = image.pixels + static_cast<size_t>(mouseY_) * image.pitch + mouseX_;
            }
        }
    }

    void Run() {
        // The pick is what this frame draws under the mouse: a ship the mouse has left must not
        // stay picked over open water, where it would keep its hover box up and take the clicks.
        if (mouseByte_) gPickedObject = nullptr;
        // Floors the camera's y to a multiple of 1024, negatives included: -100 gives (-100 +
        // 1024) % 1024 = 924, so the first limit is -1024. The limit then rises by 1024 per strip.
        int32_t rowLimit = gCameraY - ((gCameraY % kRowHeight + kRowHeight) % kRowHeight);
        for (int32_t strip = 0; strip < kLandViewStrips; ++strip, rowLimit += kRowHeight) {
            DrawStrip(strip);
            DrawDue(lists_[0], false, rowLimit, true);
            DrawDue(lists_[1], true, rowLimit, true);
        }
        DrawDue(lists_[0], false, 0, false);
        DrawDue(lists_[1], true, 0, false);
        if (mouseStrip_ >= 0) FindGroundPoint();
    }

private:
    void DrawStrip(int32_t strip) {
        if (!gRuntimeHooks.drawGroundStrip) return;
        if (!mouseByte_) {
            gRuntimeHooks.drawGroundStrip(strip);
            return;
        }
        // The 255 sentinel shows whether this strip covers the mouse; the last strip that changes
        // it is the one searched for the ground point. Otherwise the real byte is put back for the
        // later draws.
        const uint8_t kept = *mouseByte_;
        *mouseByte_ = 255;
        gRuntimeHooks.drawGroundStrip(strip);
        if (*mouseByte_ != 255) {
            mouseStrip_ = strip;
        } else {
            *mouseByte_ = kept;
        }
    }

    // Draws the entries not yet drawn, in list order; while limited, only those with drawKey below
    // rowLimit. With picks, each object whose draw changes the mouse pixel replaces the pick, so
    // the last one drawn there wins; OF_NO_PICK leaves the pick as it was. Only list B picks.
    void DrawDue(ListProgress& progress, bool picks, int32_t rowLimit, bool limited) {
        const RenderList& list = *progress.list;
        for (int32_t i = 0; i < list.count; ++i) {
            WorldObject* object = list.entries[i].object;
            if (progress.drawn[i] || (limited && object->drawKey >= rowLimit)) continue;
            progress.drawn[i] = true;
            if (!object->draw) continue;
            const int32_t before = mouseByte_ ? *mouseByte_ : -1;
            object->draw(object, list.entries[i].screenX - view_.left, list.entries[i].screenY - view_.top);
            if (!picks || !mouseByte_ || *mouseByte_ == before || (object->flags & OF_NO_PICK)) continue;
            gPickedObject = Pickable(object) ? object : nullptr;
        }
    }

    // Each view pixel spans 16 world units: mouse x 10 with the camera at 1000 gives 1160. y keeps
    // its last value when the hook is absent or declines.
    void FindGroundPoint() {
        gMouseGroundX = gCameraX + mouseX_ * 16;
        int32_t y = 0;
        if (gRuntimeHooks.groundYInStrip && gRuntimeHooks.groundYInStrip(mouseStrip_, mouseX_, mouseY_, &y)) {
            gMouseGroundY = y;
        }
    }

    const ClipRect& view_;
    uint8_t* mouseByte_ = nullptr;
    int32_t mouseX_ = 0;
    int32_t mouseY_ = 0;
    int32_t mouseStrip_ = -1;
    ListProgress lists_[2] = {{&gRenderListA, std::vector<bool>(gRenderListA.count)},
                              {&gRenderListB, std::vector<bool>(gRenderListB.count)}};
};

// Copies the view's rows of the view image, from its third row where the ground starts, to the
// back surface.
void CopyToBackSurface(const ClipRect& view, const SurfaceDesc& image) {
    if (!gBackBuffer) return;
    LockGuard lock(gDisplayLock);
    SurfaceDesc back{};
    if (Surface_Lock(gBackBuffer, &back) != SURFACE_OK) return;
    const int32_t left = std::max(view.left, 0);
    const int32_t width = std::min({kLandViewWidth, image.width, back.width - left});
    // Each bound is clamped to all three surfaces: with view.top 20 and a back surface 480 rows
    // high, at most 460 rows are copied. A negative top skips the rows above the surface.
    const int32_t rows = std::min({kLandViewHeight, image.height - kFirstCopiedRow, back.height - view.top});
    for (int32_t row = std::max(0, -view.top); width > 0 && row < rows; ++row) {
        std::memcpy(back.pixels + static_cast<size_t>(view.top + row) * back.pitch + left,
                    image.pixels + static_cast<size_t>(row + kFirstCopiedRow) * image.pitch, width);
    }
    Surface_Unlock(gBackBuffer);
}

// The ground and the lists drawn into the view image, which is returned; none while the battle
// screen provides no image.
const SurfaceDesc* DrawAndPick(const ClipRect& view) {
    // The strips and the objects share one image: the battle view image the terrain draws into.
    SurfaceDesc* image = gRuntimeHooks.groundBuffer ? gRuntimeHooks.groundBuffer() : nullptr;
    if (!image || !image->pixels) return nullptr;
    // The objects draw through gWorldDrawTarget, so it is aimed at the whole image and then
    // restored for the caller.
    const WorldDrawTarget saved = gWorldDrawTarget;
    gWorldDrawTarget = {*image, {0, 0, image->width - 1, image->height - 1}};
    LandViewDraw(view, *image).Run();
    gWorldDrawTarget = saved;
    if (!gRuntimeHooks.mouseOverWorldView || !gRuntimeHooks.mouseOverWorldView()) gPickedObject = nullptr;
    return image;
}
}  // namespace

void Render_DrawLandView(const ClipRect& view) {
    if (const SurfaceDesc* image = DrawAndPick(view)) CopyToBackSurface(view, *image);
}

void Render_PickLandView(const ClipRect& view) {
    // Holds the sprite banks' lock through the draw; the picture is not copied to the back
    // surface.
    LockGuard banks(gSpriteBanks.lock);
    DrawAndPick(view);
}
