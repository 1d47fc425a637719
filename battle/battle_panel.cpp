#include "battle/battle_panel.h"

#include <cstring>
#include <string_view>

#include "engine/gfx/display_device.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/font.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/gfx/sprite_blit.h"
#include "engine/shell/app_shell.h"
#include "runtime/message_ticker.h"
#include "runtime/tuning.h"
#include "ships/ship_object.h"

namespace {
constexpr uint8_t kBarFilledColour = 188;
constexpr uint8_t kBarEmptyColour = 58;
constexpr int32_t kDeckCount = 6;
constexpr int32_t kTickerGap = 32;
// A sloop shows decks 0, 1, 4 and 5 on these base frames; its middle decks are not drawn.
constexpr int32_t kSloopBase[kDeckCount] = {8, 9, kDeckFrameNone, kDeckFrameNone, 10, 11};

bool DeckCanFire(const ShipObject& ship, const GunDeck& deck) {
    return deck.condition >= gTuning.deckLimit && deck.guns > 0 && deck.gunners > 0 && ship.munitions > 0;
}

// 0 cannot fire, 1 ready, 2 reloading with half or less of the time left, 3 with more than half.
int32_t DeckState(const ShipObject& ship, const GunDeck& deck) {
    if (!DeckCanFire(ship, deck)) return 0;
    if (deck.reloadCountdown == 0) return 1;
    return deck.reloadCountdown > deck.reloadTime / 2 ? 3 : 2;
}
}  // namespace

int32_t Battle_DeckFrame(const ShipObject& ship, int32_t deck) {
    if (deck < 0 || deck >= kDeckCount || ship.shipClass > CLASS_SLOOP) return kDeckFrameNone;
    const int32_t state = DeckState(ship, ship.decks[static_cast<size_t>(deck)]);
    if (ship.shipClass == CLASS_SLOOP) {
        const int32_t base = kSloopBase[deck];
        return base == kDeckFrameNone ? kDeckFrameNone : base + (state - 2) * 4;
    }
    return deck + state * kDeckCount;
}

void Battle_DrawDeckIcons(const SurfaceDesc& desc, const ClipRect* clip, const SpriteBankEntry* decks,
                          const ShipObject& ship, int32_t x, int32_t y) {
    if (!decks) return;
    for (int32_t deck = 0; deck < kDeckCount; ++deck) {
        const int32_t frame = Battle_DeckFrame(ship, deck);
        if (frame == kDeckFrameNone) continue;
        const size_t index = static_cast<size_t>(ship.shipClass * kDeckFramesPerClass + frame);
        if (index < decks->frames.size()) Sprite_DrawLocked(desc, clip, &decks->frames[index], x, y);
    }
}

void Battle_DrawConditionBar(const SurfaceDesc& desc, const ClipRect* clip, int32_t x0, int32_t barEnd, int32_t bottom,
                             uint8_t condition) {
    const int32_t x1 = x0 + ((barEnd - x0) * condition >> 8);
    for (int32_t y = bottom - 3; y <= bottom - 2; ++y) {
        if (x1 > x0) Gfx_DrawLineLocked(&desc, clip, x0, y, x1 - 1, y, kBarFilledColour);
        if (barEnd > x1) Gfx_DrawLineLocked(&desc, clip, x1, y, barEnd - 1, y, kBarEmptyColour);
    }
}

void Battle_DrawTicker(UiElement*, const ClipRect* clip, const ClipRect* rect) {
    const FontEntry* font = gDisplay && gDisplay->fontTable ? gDisplay->fontTable : nullptr;
    const int32_t middle = (rect->top + rect->bottom) / 2;
    const int32_t shift = gTuning.messageSpeed * static_cast<int32_t>(gStepsPerFrame.load());
    for (MessageTickerEntry* message = gMessageTicker; message; message = message->next) {
        if (font && gBackBuffer) {
            const std::string_view text(message->text, strnlen(message->text, sizeof message->text));
            Font_DrawWithFont(gBackBuffer, clip, *font, FONT_CENTRE_Y, text, message->x, middle, {});
        }
        message->x -= shift;
        if (message->x + message->width > rect->right - kTickerGap) break;
    }
    MessageTickerEntry* first = gMessageTicker;
    if (first && first->x + first->width < rect->left) Screen_TickerRemove(first);
}

void Battle_BuildRightHandInfo() {}
