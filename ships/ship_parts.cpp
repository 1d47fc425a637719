/*
 * Draws a ship's current animation frame one child part at a time. Anchor tags get overlay
 * animations, mast and deck parts get damage pictures, and the flag and deck animations are drawn
 * at their parts. PartDraw carries one call's state: the sink depth, the water line taken from the
 * frame's unlowered bottom edge, the anchors used per mast and the decks drawn so far. Rowing
 * boats skip sinking, anchors and damage pictures.
 */
#include "ships/ship_parts.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/core/debug_link.h"
#include "engine/core/flags.h"
#include "engine/gfx/anim_draw.h"
#include "engine/gfx/sprite_bank.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/overlay_anim.h"
#include "runtime/tuning.h"
#include "ships/battle_ship_art.h"
#include "ships/ship_banks.h"
#include "ships/ship_object.h"

namespace {
// Written over a part's tag once it is reported, so each part is reported only once.
constexpr int32_t kReportedPart = 2000;
constexpr int32_t kFlagPart = 2;
constexpr int32_t kBoatFlagAnchor = 10;
// Per-class offset of the flag animation below the flag part, indexed by class % 6.
constexpr std::array<int32_t, 6> kFlagHeights = {12, 27, 23, 21, 20, 18};
constexpr std::array<const char*, 7> kClassNames = {"Galion",  "Fr\xE9gate", "Fl\xFBte", "Brick",
                                                    "Pinasse", "Sloop",      "Canot"};

bool IsMastPart(int32_t id) { return id >= 1 && id <= 4; }
bool IsDeckPart(int32_t id) { return id >= 15 && id <= 20; }
bool IsAnchor(int32_t id) { return (id >= 51 && id <= 54) || (id >= 61 && id <= 66) || (id >= 71 && id <= 76); }

// Built once per Ship_DrawParts call; its counters accumulate across the frame's parts.
struct PartDraw {
    ShipObject* ship;
    const SurfaceDesc& desc;
    const ClipRect& clip;
    int32_t x;
    int32_t y;
    int32_t sinkDepth = 0;
    int32_t waterLine = 0;
    std::array<int32_t, 3> mastAnchorsUsed{};
    int32_t decksDrawn = 0;
};

int32_t SaturatePart(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The bottom edge of the frame's sprite parts drawn at y, where a sinking ship meets the water;
// y itself when the frame has no sprite part.
int32_t PictureBottom(const AnimNode* frame, int32_t y) {
    // Only leaf parts with a sprite count: y=100 with a part at y=-20 of height 50 gives 130.
    int64_t bottom = std::numeric_limits<int64_t>::min();
    for (int32_t i = 0; i < frame->childCount; ++i) {
        const AnimNode& part = frame->firstChild[i];
        if (Anim_Kind(part) != ANIM_KIND_LEAF || !part.sprite) continue;
        bottom = std::max(bottom, int64_t{y} + part.y + part.sprite->height);
    }
    return bottom == std::numeric_limits<int64_t>::min() ? y : SaturatePart(bottom);
}

// A sinking ship's pictures go down by its sink depth: what falls above the water line is drawn
// as it is, what falls below is drawn through the water colour table.
void DrawNode(const PartDraw& d, const AnimNode* node, int32_t x, int32_t y, bool sinks) {
    if (!sinks || d.sinkDepth <= 0) {
        Anim_DrawCompositeLocked(d.desc, &d.clip, node, x, y, {});
        return;
    }
    // Both halves are drawn lowered but split at the unlowered water line. With waterLine 130 and
    // sinkDepth 10, rows up to 129 draw plainly and rows from 130 go through the water table.
    const int32_t lowered = SaturatePart(int64_t{y} + d.sinkDepth);
    ClipRect above = d.clip;
    above.bottom = std::min(above.bottom, SaturatePart(int64_t{d.waterLine} - 1));
    ClipRect below = d.clip;
    below.top = std::max(below.top, d.waterLine);
    if (above.top <= above.bottom) Anim_DrawCompositeLocked(d.desc, &above, node, x, lowered, {});
    if (below.top <= below.bottom) {
        Anim_DrawCompositeBlended(d.desc, &below, node, x, lowered, gBattleShipArt.waterTable);
    }
}

void DrawOnePart(const PartDraw& d, AnimNode part) {
    // Wraps one part, taken by value, in a one-child frame whose links point to itself.
    AnimNode frame{};
    part.next = part.prev = &part;
    frame.firstChild = &part;
    frame.childCount = 1;
    DrawNode(d, &frame, d.x, d.y, true);
}

void DrawPlayer(const PartDraw& d, AnimPlayer& player, int32_t x, int32_t y, bool sinks) {
    if (!player.frame) return;
    DrawNode(d, player.frame, x, y, sinks);
    // Drawn in every mode but advanced only in mode 3 and when not paused.
    if (gSceneMode == 3 && !Flags_Any(FLAG_PAUSED)) Anim_Step(player);
}

void DrawAnchor(PartDraw& d, const AnimNode& part) {
    const int32_t id = part.tag;
    const int32_t px = d.x + part.x;
    const int32_t py = d.y + part.y;
    // Tags 51..54 belong to masts, and 54 shares the mast slot of 53. Each mast takes up to four
    // anchors as used goes 0, 2, 4, 6, stopping past 6.
    if (id <= 54) {
        const size_t mast = id == 54 ? 2 : static_cast<size_t>(id - 51);
        int32_t& used = d.mastAnchorsUsed[mast];
        if (used > 6) return;
        const auto& overlays = d.ship->masts[mast].overlays;
        // Each anchor of a mast takes the next pair of its overlays, the second of the pair first.
        for (size_t slot : {static_cast<size_t>(used + 1), static_cast<size_t>(used)}) {
            if (overlays[slot]) Fx_DrawAnimShadowed(overlays[slot], px, py);
        }
        used += 2;
        return;
    }
    // Deck anchors 61..66 use a deck's second overlay, and 71..76 its first.
    const size_t deck = static_cast<size_t>(id >= 71 ? id - 71 : id - 61);
    OverlayAnim* overlay = d.ship->decks[deck].overlays[id >= 71 ? 0 : 1];
    if (overlay) Fx_DrawAnimShadowed(overlay, px, py);
}

void ReportMissingPart(const ShipObject* ship, AnimNode& part) {
    if (part.tag == kReportedPart) return;
    // The message shows the animation's tag plus one, or 0 when there is none.
    const int32_t animation = ship->header.anim.anim ? ship->header.anim.anim->tag + 1 : 0;
    Debug_Printf("%s direction %d has missing identifier.\n", kClassNames[ship->shipClass % 7], animation);
    part.tag = kReportedPart;
}

void DrawSailingClassPart(PartDraw& d, AnimNode& part) {
    const int32_t id = part.tag;
    ShipObject* ship = d.ship;
    // A part that is neither mast nor deck is reported but still drawn with its own picture.
    if (!IsMastPart(id) && !IsDeckPart(id)) ReportMissingPart(ship, part);
    AnimNode shown = part;
    shown.sprite = Ship_DamageFrame(ship, part, Ship_DamageStage(ship, id));
    DrawOnePart(d, shown);
    // The flag animation sinks with the ship, placed at the class height plus the part's y.
    if (id == kFlagPart) DrawPlayer(d, ship->flagAnim, d.x, d.y + kFlagHeights[ship->shipClass % 6] + part.y, true);
    // The deck animation is drawn once, unsunk, when the deck count reaches the class's gun-deck
    // count.
    if (IsDeckPart(id) && ++d.decksDrawn == gTuning.gunDeckCount[ship->shipClass % 6]) {
        DrawPlayer(d, ship->deckAnim, d.x, d.y, false);
    }
}
}  // namespace

// Masts compare against limits[0] and [1], decks against [2] and [3]. With limits 100 and 50,
// condition 40 gives 2, 70 gives 1 and 120 gives 0. Part 4 reads mast slot 2, like part 3.
int32_t Ship_DamageStage(const ShipObject* ship, int32_t partId) {
    const auto& limits = gTuning.damageStageLimits;
    uint8_t condition = 0;
    size_t first = 0;
    if (IsMastPart(partId)) {
        condition = ship->masts[partId == 4 ? 2 : static_cast<size_t>(partId - 1)].condition;
    } else if (IsDeckPart(partId)) {
        condition = ship->decks[static_cast<size_t>(partId - 15)].condition;
        first = 2;
    } else {
        return 0;
    }
    if (condition < limits[first + 1]) return 2;
    return condition < limits[first] ? 1 : 0;
}

const SpriteFrame* Ship_DamageFrame(const ShipObject* ship, const AnimNode& part, int32_t stage) {
    if (stage == 0) return part.sprite;
    // Falls back to the part's own sprite when the bank is missing, the entry is out of range or
    // the frame index runs past the entry.
    const SpriteBank* bank = gShipBanks.sprites[ship->shipClass % 7];
    if (!bank || part.entryIndex >= bank->entries.size()) return part.sprite;
    const SpriteBankEntry& entry = bank->entries[part.entryIndex];
    const size_t index = static_cast<size_t>(part.frameIndex) + static_cast<size_t>(stage);
    return index < entry.frames.size() ? &entry.frames[index] : part.sprite;
}

void Ship_DrawParts(ShipObject* ship, const SurfaceDesc& desc, const ClipRect& clip, int32_t x, int32_t y) {
    AnimNode* frame = ship->header.anim.frame;
    if (!frame) return;
    PartDraw d{ship, desc, clip, x, y};
    // A rowing boat keeps sinkDepth 0, so its parts are never lowered.
    if (!Ship_IsRowingBoat(ship)) {
        d.sinkDepth = ship->sinkDepth;
        d.waterLine = PictureBottom(frame, y);
    }
    for (int32_t i = 0; i < frame->childCount; ++i) {
        AnimNode& part = frame->firstChild[i];
        if (IsAnchor(part.tag)) {
            if (!Ship_IsRowingBoat(ship)) DrawAnchor(d, part);
            continue;
        }
        // A rowing boat draws its flag animation at tag 10's point and its other leaf parts
        // plainly.
        if (Ship_IsRowingBoat(ship)) {
            if (part.tag == kBoatFlagAnchor) {
                DrawPlayer(d, ship->flagAnim, x + part.x, y + part.y, false);
            } else if (Anim_Kind(part) == ANIM_KIND_LEAF) {
                DrawOnePart(d, part);
            }
            continue;
        }
        // Non-leaf parts of a sailing ship are skipped.
        if (Anim_Kind(part) == ANIM_KIND_LEAF) DrawSailingClassPart(d, part);
    }
}
