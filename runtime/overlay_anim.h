#pragma once
// Overlay animations: timed animation players that ships, land units and buildings hold in slots
// of their records (fires, impact flashes) and draw at anchor points. One global ring, advanced by
// the battle screen once per frame.
#include <cstdint>

#include "engine/gfx/anim_player.h"

// Field order follows the saved 44-byte node.
struct OverlayAnim {
    OverlayAnim* next;  // ring links, or next of the free list
    OverlayAnim* prev;
    AnimPlayer player;
    OverlayAnim** ownerSlot;  // the owner's field that points here, or null
    AnimBank* bank;
    int32_t delay;   // ticks before the animation advances and is drawn
    int32_t number;  // position in the ring, given just before a save
};

struct OverlayRing {
    OverlayAnim* head = nullptr;
    int32_t count = 0;
    OverlayAnim* freeList = nullptr;
};
extern OverlayRing gOverlayAnims;

// Null when no node can be had. An owner slot first frees the overlay it holds.
OverlayAnim* Fx_StartOverlay(OverlayAnim** ownerSlot, AnimBank* bank, int32_t delay, int32_t animation,
                             int32_t startFrame);
void Fx_TickOverlays();
void Fx_DrawAnimShadowed(const OverlayAnim* overlay, int32_t screenX, int32_t screenY);
// Returns the node to the free list and clears its owner's slot; null does nothing.
void Fx_FreeOverlay(OverlayAnim* overlay);
void Fx_ClearOverlays();
void Fx_FreeOverlayPool();
int32_t Fx_NumberOverlays();
OverlayAnim* Fx_FindOverlay(int32_t number);
