/*
 * Draw routines for marker objects, each called with the object and its screen point. They draw
 * into gWorldDrawTarget through its clip rectangle. Flat marker pictures come from map-bank
 * frames, centred because the frames have no hot-spot of their own. Animated objects draw their
 * current composite node, either at the point or centred using the node's size.
 */
#include "seamap/map_markers.h"

#include "engine/gfx/anim_draw.h"
#include "engine/gfx/sprite_blit.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/draw_target.h"
#include "seamap/map_bank.h"
#include "seamap/map_marker.h"
#include "seamap/map_state.h"

namespace {
// Town markers may reach this far above the view, so that a town on its top edge shows whole.
constexpr int32_t kTownClipRaise = 10;

// The frame drawn with its middle on (x, y): the frames carry no hot-spot of their own.
void DrawCentredFrame(const SpriteFrame* frame, const ClipRect& clip, int32_t x, int32_t y) {
    // Integer halving: a 21x10 frame at (100, 50) is drawn from (90, 45).
    if (!frame) return;
    Sprite_DrawLocked(gWorldDrawTarget.desc, &clip, frame, x - frame->width / 2, y - frame->height / 2);
}

// Null for objects flagged as plain frames, since they have no animation node to draw.
const AnimNode* AnimFrame(const WorldObject* object) {
    if (object->anim.flags & OBJ_ANIM_PLAIN_FRAME) return nullptr;
    return object->anim.frame;
}
}  // namespace

// The arguments are ignored; the marker follows the live flagship, whose world position is
// converted to the screen here.
void Map_DrawFleetMarker(WorldObject*, int32_t, int32_t) {
    const WorldObject* flagship = Camp_LiveFlagship();
    if (!flagship || !(gCourseFlags & COURSE_UNDER_WAY)) return;
    int32_t frame = -1;
    // The cruising lookout mode comes before the anchor flag; with neither, nothing is drawn.
    if (gLookoutMode == LOOKOUT_CRUISING) {
        frame = 0;
    } else if (gCourseFlags & COURSE_AT_ANCHOR) {
        frame = 1;
    }
    if (frame < 0) return;
    int32_t sx = 0;
    int32_t sy = 0;
    Render_WorldToScreen(flagship->x, flagship->y, &sx, &sy);
    DrawCentredFrame(Map_BankFrame(MAPBANK_FLEET, frame), gWorldDrawTarget.clip, sx, sy);
}

void Map_DrawTownMarker(WorldObject* object, int32_t x, int32_t y) {
    const MapMarker* marker = Map_AsMarker(object);
    if (!marker) return;
    ClipRect clip = gWorldDrawTarget.clip;
    uint16_t entry = MAPBANK_TREASURE;
    // Treasure markers use the MAPBANK_TREASURE entry and show only while COURSE_TREASURES_SHOWN
    // is set.
    if (marker->markerFlags & MARKER_TREASURE) {
        if (!(gCourseFlags & COURSE_TREASURES_SHOWN)) return;
    } else {
        // The town whose index is kMapOwnTownPicture uses its own bank entry; every town marker's
        // clip top is raised by kTownClipRaise.
        entry = marker->index == kMapOwnTownPicture ? MAPBANK_TOWN9 : MAPBANK_TOWN;
        clip.top -= kTownClipRaise;
    }
    DrawCentredFrame(Map_BankFrame(entry, marker->frame), clip, x, y);
}

void Map_DrawComposite(WorldObject* object, int32_t x, int32_t y) {
    if (const AnimNode* frame = AnimFrame(object))
        Anim_DrawCompositeLocked(gWorldDrawTarget.desc, &gWorldDrawTarget.clip, frame, x, y, {});
}

void Map_DrawCentred(WorldObject* object, int32_t x, int32_t y) {
    if (object->anim.flags & OBJ_ANIM_PLAIN_FRAME) {
        DrawCentredFrame(object->plainFrame, gWorldDrawTarget.clip, x, y);
        return;
    }
    const AnimNode* frame = object->anim.frame;
    int32_t w = 0;
    int32_t h = 0;
    // With no node, or a node whose size is not known, nothing is drawn, because the centre cannot
    // be worked out.
    if (!frame || !Anim_NodeSize(frame, &w, &h)) return;
    Anim_DrawCompositeLocked(gWorldDrawTarget.desc, &gWorldDrawTarget.clip, frame, x - w / 2, y - h / 2, {});
}
