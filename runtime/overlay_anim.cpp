/*
 * Overlays live in a circular doubly linked ring with a head and a count. Freed nodes go to a free
 * list threaded through next, and the heap is used only when that list is empty. Starting takes a
 * node, appends it at the tail and binds it to its owner's slot. Each tick counts delays down,
 * steps players and frees ended nodes. Numbering gives 1-based ring positions that Fx_FindOverlay
 * maps back to nodes.
 */
#include "runtime/overlay_anim.h"

#include <new>

#include "engine/gfx/anim_draw.h"
#include "engine/gfx/palette.h"
#include "runtime/draw_target.h"

OverlayRing gOverlayAnims;

namespace {
OverlayAnim* TakeOverlayNode() {
    OverlayAnim* node = gOverlayAnims.freeList;
    if (node) {
        gOverlayAnims.freeList = node->next;
    } else {
        node = new (std::nothrow) OverlayAnim{};
        if (!node) return nullptr;
    }
    *node = OverlayAnim{};
    return node;
}

// The node goes in just before the head, at the tail. A ring of one links to itself.
void AppendToRing(OverlayAnim* node) {
    OverlayAnim*& head = gOverlayAnims.head;
    if (!head) {
        head = node;
        node->next = node;
        node->prev = node;
    } else {
        node->next = head;
        node->prev = head->prev;
        head->prev->next = node;
        head->prev = node;
    }
    ++gOverlayAnims.count;
}

// A waiting node counts down, a playing one steps, an ended one is freed.
void TickNode(OverlayAnim* node) {
    if (node->delay > 0) {
        --node->delay;
    } else if (node->player.flags & ANIM_PLAYER_PLAYING) {
        Anim_Step(node->player);
    } else {
        Fx_FreeOverlay(node);
    }
}
}  // namespace

OverlayAnim* Fx_StartOverlay(OverlayAnim** ownerSlot, AnimBank* bank, int32_t delay, int32_t animation,
                             int32_t startFrame) {
    OverlayAnim* node = TakeOverlayNode();
    if (!node) return nullptr;
    AppendToRing(node);
    if (ownerSlot) {
        // The slot's previous overlay is freed after the new node is already in the ring. A null
        // slot content frees nothing.
        Fx_FreeOverlay(*ownerSlot);
        node->ownerSlot = ownerSlot;
        *ownerSlot = node;
    }
    node->delay = delay;
    node->bank = bank;
    if (bank) Anim_StartAtFrame(node->player, bank, animation, startFrame);
    return node;
}

void Fx_TickOverlays() {
    OverlayAnim* node = gOverlayAnims.head;
    if (!node) return;
    // Stop at the node that was last when the tick began, whatever the walk frees on its way.
    OverlayAnim* const last = node->prev;
    // The count bounds the walk even if the ring changes shape during it.
    for (int32_t guard = gOverlayAnims.count; guard > 0; --guard) {
        // next is read before the tick, because TickNode may free the node and wipe its links.
        OverlayAnim* next = node->next;
        const bool wasLast = node == last;
        TickNode(node);
        if (wasLast || !gOverlayAnims.head) break;
        node = next;
    }
}

void Fx_DrawAnimShadowed(const OverlayAnim* overlay, int32_t screenX, int32_t screenY) {
    if (!overlay || overlay->delay > 0 || !overlay->player.frame) return;
    Anim_DrawCompositeLocked(gWorldDrawTarget.desc, &gWorldDrawTarget.clip, overlay->player.frame, screenX, screenY,
                             gBlendTable);
}

// Removing the only node empties the ring. The owner slot is cleared only while it still points
// here, so a slot that has moved on to another overlay is untouched.
void Fx_FreeOverlay(OverlayAnim* overlay) {
    if (!overlay) return;
    OverlayAnim*& head = gOverlayAnims.head;
    if (overlay->next == overlay) {
        head = nullptr;
    } else {
        overlay->prev->next = overlay->next;
        overlay->next->prev = overlay->prev;
        if (head == overlay) head = overlay->next;
    }
    if (overlay->ownerSlot && *overlay->ownerSlot == overlay) *overlay->ownerSlot = nullptr;
    --gOverlayAnims.count;
    *overlay = OverlayAnim{};
    overlay->next = gOverlayAnims.freeList;
    gOverlayAnims.freeList = overlay;
}

void Fx_ClearOverlays() {
    while (gOverlayAnims.head) Fx_FreeOverlay(gOverlayAnims.head->prev);
}

// Deletes only free-list nodes. Nodes still in the ring must be freed first to return to the heap.
void Fx_FreeOverlayPool() {
    while (OverlayAnim* node = gOverlayAnims.freeList) {
        gOverlayAnims.freeList = node->next;
        delete node;
    }
}

int32_t Fx_NumberOverlays() {
    OverlayAnim* node = gOverlayAnims.head;
    // Numbers start at 1, so 0 can mean no overlay, which Fx_FindOverlay rejects.
    for (int32_t i = 1; node && i <= gOverlayAnims.count; ++i, node = node->next) node->number = i;
    return gOverlayAnims.count;
}

OverlayAnim* Fx_FindOverlay(int32_t number) {
    if (number == 0) return nullptr;
    OverlayAnim* node = gOverlayAnims.head;
    for (int32_t i = 0; node && i < gOverlayAnims.count; ++i, node = node->next) {
        if (node->number == number) return node;
    }
    return nullptr;
}
