/*
 * Draws a ship into the world view's draw target, which callers must already have locked. The
 * current screen decides what is drawn. The sailing screen shows only fleet leaders, and the
 * player's flagship even in port, with a ring around the selected fleet. The sea map draws the
 * current frame. The battle screen draws a selection silhouette, the ship's parts and, while a
 * ship sinks, a picture with the countdown beside it. The port screen draws only the parts.
 * Ship_DrawSpeedGauge fills a bar in proportion to the current speed and then draws marker lines
 * for the ordered and cruise speeds.
 */
#include "ships/ship_draw.h"

#include <algorithm>

#include "engine/gfx/anim_draw.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_blit.h"
#include "engine/shell/app_shell.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/draw_target.h"
#include "runtime/screen_state.h"
#include "ships/battle_ship_art.h"
#include "ships/ship_object.h"
#include "ships/ship_parts.h"

namespace {
constexpr uint8_t kSelectedFleetColour = 58;
constexpr uint8_t kGaugeFill = 255;
constexpr uint8_t kGaugeEmpty = 0;
constexpr int32_t kSinkingPictureShown = 135;
constexpr int32_t kSinkingFrame = 11;
constexpr int32_t kSinkingCountFirstFrame = 12;
constexpr int32_t kSinkingTicksPerPicture = 15;
constexpr int32_t kSinkingCountRight = 35;
constexpr int32_t kSinkingCountDrop = 8;

struct GaugeColours {
    uint8_t ordered;
    uint8_t cruise;
};

void DrawFrame(const WorldObject* object, int32_t x, int32_t y) {
    if (!object->anim.frame) return;
    Anim_DrawCompositeLocked(gWorldDrawTarget.desc, &gWorldDrawTarget.clip, object->anim.frame, x, y, {});
}

void DrawSelection(const ShipObject* ship, int32_t x, int32_t y) {
    if (!(ship->header.flags & OF_SELECTED)) return;
    const SpriteFrame* shape =
        Ship_IsRowingBoat(ship) ? gBattleShipArt.boatSelectionShape : gBattleShipArt.selectionShape;
    if (!shape) return;
    // The silhouette is centred on the ship, and the corner is then cleared of its low bit so it
    // lands on an even pixel. For x=101 and width 20, 91 becomes 90.
    const int32_t left = (x - shape->width / 2) & ~1;
    const int32_t top = (y - shape->height / 2) & ~1;
    Sprite_DrawSilhouetteLocked(gWorldDrawTarget.desc, &gWorldDrawTarget.clip, shape, left, top,
                                kBattleSelectionColour);
}

const SpriteFrame* SinkingFrame(int32_t index) {
    const SpriteBankEntry* entry = gBattleShipArt.sinkingPicture;
    // A missing bank or an index outside its frames gives null, and each caller then skips that
    // sprite.
    if (!entry || index < 0 || static_cast<size_t>(index) >= entry->frames.size()) return nullptr;
    return &entry->frames[static_cast<size_t>(index)];
}

// Above a sinking ship, a picture and beside it the one of the countdown's current step.
void DrawSinkingPicture(const ShipObject* ship, int32_t x, int32_t y) {
    // The picture appears only once the countdown is below 135, and only on ships flagged as
    // sinking.
    if (!(ship->header.flags & OF_SINKING) || ship->sinkingCountdown >= kSinkingPictureShown) return;
    const SpriteFrame* picture = SinkingFrame(kSinkingFrame);
    if (!picture) return;
    int32_t shipWidth = 0;
    int32_t shipHeight = 0;
    Anim_NodeSize(ship->header.anim.frame, &shipWidth, &shipHeight);
    const int32_t left = x - picture->width / 2;
    // The picture sits just above the ship's current frame: half the frame's height up from the
    // centre, then its own height higher.
    const int32_t top = y - shipHeight / 2 - picture->height;
    Sprite_DrawLocked(gWorldDrawTarget.desc, &gWorldDrawTarget.clip, picture, left, top);
    // One countdown picture per 15 ticks, starting at frame 12. A countdown of 134 shows frame 20
    // and a countdown of 0 shows frame 12. If a step frame is missing, the main picture stays
    // without it.
    const SpriteFrame* step = SinkingFrame(kSinkingCountFirstFrame + ship->sinkingCountdown / kSinkingTicksPerPicture);
    if (!step) return;
    Sprite_DrawLocked(gWorldDrawTarget.desc, &gWorldDrawTarget.clip, step, left + kSinkingCountRight - step->width / 2,
                      top + kSinkingCountDrop);
}

void DrawInBattle(ShipObject* ship, int32_t x, int32_t y) {
    DrawSelection(ship, x, y);
    Ship_DrawParts(ship, gWorldDrawTarget.desc, gWorldDrawTarget.clip, x, y);
    if (!Ship_IsRowingBoat(ship)) DrawSinkingPicture(ship, x, y);
}

bool ShownWhenSailing(const ShipObject* ship) {
    if (!(ship->header.flags & OF_FLEET_LEADER)) return false;
    // Ships in port are hidden, except the player's flagship.
    return !(ship->header.flags & OF_IN_PORT) || &ship->header == gPlayerFlagship;
}

void VerticalLine(const SurfaceDesc& desc, const ClipRect& rect, int32_t x, uint8_t colour) {
    // Columns outside the clip rectangle or the surface are skipped whole. The rows are clamped
    // below to row 0 and above to the surface height.
    if (x < rect.left || x > rect.right || x < 0 || x >= desc.width) return;
    for (int32_t y = std::max(rect.top, 0); y <= rect.bottom && y < desc.height; ++y) {
        desc.pixels[y * desc.pitch + x] = colour;
    }
}

void FillColumns(const SurfaceDesc& desc, const ClipRect& rect, int32_t from, int32_t to, uint8_t colour) {
    for (int32_t x = from; x < to; ++x) VerticalLine(desc, rect, x, colour);
}
}  // namespace

void Ship_Draw(WorldObject* object, int32_t screenX, int32_t screenY) {
    const ShipObject* ship = Ship_From(object);
    switch (gScreenId.load()) {
        case SCREEN_SAILING:
            if (!ShownWhenSailing(ship)) return;
            if (gSailSelectedFleet == object) {
                // Two circles of radius 16 and 17 make a ring two pixels thick.
                for (int32_t radius : {16, 17}) {
                    Gfx_DrawCircleLocked(&gWorldDrawTarget.desc, &gWorldDrawTarget.clip, screenX, screenY, radius,
                                         kSelectedFleetColour);
                }
            }
            DrawFrame(object, screenX, screenY);
            return;
        case SCREEN_SEA_MAP: DrawFrame(object, screenX, screenY); return;
        case SCREEN_BATTLE: DrawInBattle(Ship_From(object), screenX, screenY); return;
        case SCREEN_PORT:
            Ship_DrawParts(Ship_From(object), gWorldDrawTarget.desc, gWorldDrawTarget.clip, screenX, screenY);
            return;
        default: return;
    }
}

void Ship_DrawSpeedGauge(const ShipObject* ship, const SurfaceDesc& desc, const ClipRect& rect) {
    GaugeColours colours{};
    switch (gScreenId.load()) {
        case SCREEN_SAILING: colours = {197, 162}; break;
        case SCREEN_BATTLE: colours = {191, 58}; break;
        default: return;
    }
    // The rectangle's edges are inclusive, so the width counts both end columns.
    const int32_t w = rect.right - rect.left + 1;
    const int32_t scale = Ship_IsRowingBoat(ship) ? 512 : 256;
    // A rowing boat's bar is filled at half the rate of a sailing ship's. With w=100 and a speed
    // of 128, a ship fills 50 columns and a boat 25.
    const int32_t filled = rect.left + ship->currentSpeed * w / scale;
    FillColumns(desc, rect, rect.left, filled, kGaugeFill);
    // Every column from the fill edge to the right edge is blanked, so nothing from an earlier
    // draw remains.
    FillColumns(desc, rect, filled, rect.right + 1, kGaugeEmpty);
    // Boats get no ordered or cruise markers.
    if (Ship_IsRowingBoat(ship)) return;
    if (ship->header.flags & OF_SPEED_OVERRIDE) {
        // The ordered-speed marker is drawn only while the speed override flag is set. The cruise
        // marker is drawn after it, so where the two meet the cruise colour shows.
        VerticalLine(desc, rect, rect.left + ship->orderedSpeed * w / 256, colours.ordered);
    }
    VerticalLine(desc, rect, rect.left + ship->cruiseSpeed * w / 256, colours.cruise);
}
