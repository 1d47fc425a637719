/*
 * Loads the cursor sprite bank together with the animation bank at the same path, and publishes
 * both on the display device under the sprite banks' lock. The cursor picture is then taken from
 * the chosen shape's animation. Freeing resets the shape first, detaches both banks under the
 * lock, and frees them only after releasing it.
 */
#include "engine/gfx/cursor_bank.h"

#include <string>
#include <utility>

#include "engine/core/locks.h"
#include "engine/gfx/anim_bank.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/sprite_bank.h"

int gCursorShape = 0;

namespace {
AnimNode* FirstLeaf(AnimNode* node, int depth) {
    // The depth limit of 8 stops the recursion on links that form cycles.
    if (!node || depth > 8) return nullptr;
    if (Anim_Kind(*node) == ANIM_KIND_LEAF) return node;
    AnimNode* child = node->firstChild;
    // At most childCount siblings are followed along their next links, and the loop also stops at
    // a null link.
    for (int32_t i = 0; i < node->childCount && child; ++i, child = child->next)
        if (AnimNode* leaf = FirstLeaf(child, depth + 1)) return leaf;
    return nullptr;
}
}  // namespace

void Input_LoadCursors(std::string_view spriteBankPath) {
    if (!gDisplay) return;
    Input_FreeCursors();
    SpriteBank* bank = Sprite_LoadBank(spriteBankPath, true);
    std::string animPath(spriteBankPath);
    size_t dot = animPath.find_last_of('.');
    // The extension is cut only when the last dot comes after every separator. For example,
    // "a.d/CUR.SPR" gives "a.d/CUR.AnB", while "a.d/CUR" gives "a.d/CUR.AnB".
    if (dot != std::string::npos && animPath.find_first_of("/\\", dot) == std::string::npos) animPath.resize(dot);
    animPath += ".AnB";
    // No animation bank is loaded without a sprite bank.
    AnimBank* anims = bank ? Anim_LoadBank(animPath, bank) : nullptr;
    LockGuard banks(gSpriteBanks.lock);
    gDisplay->cursorBank = bank;
    gDisplay->cursorAnims = anims;
}

void Input_FreeCursors() {
    if (!gDisplay) return;
    // Shape 0 clears cursorNode before the banks it points into are freed.
    Input_SetCursor(0);
    SpriteBank* bank = nullptr;
    AnimBank* anims = nullptr;
    {
        LockGuard banks(gSpriteBanks.lock);
        std::swap(bank, gDisplay->cursorBank);
        std::swap(anims, gDisplay->cursorAnims);
    }
    if (anims) Anim_FreeBank(anims);
    if (bank) Sprite_FreeBank(bank);
}

void Input_SetCursor(int shape) {
    LockGuard lock(gUiLock);
    gCursorShape = shape;
    if (!gDisplay) return;
    LockGuard banks(gSpriteBanks.lock);
    // The picture is the first sprite leaf of the shape's first frame; it changes under
    // gSpriteBanks.lock, which the cursor's drawing holds.
    AnimBank* anims = gDisplay->cursorAnims;
    gDisplay->cursorNode = nullptr;
    // Shape 0, a negative shape and any index past the animations all leave no picture.
    if (!anims || shape <= 0 || shape >= anims->animCount || static_cast<size_t>(shape) >= anims->nodes.size()) return;
    AnimNode& anim = anims->nodes[static_cast<size_t>(shape)];
    gDisplay->cursorNode = anim.childCount > 0 ? FirstLeaf(anim.firstChild, 0) : nullptr;
}
