/*
 * These functions draw the sailing screen's five flag boxes each frame and advance them. The
 * per-box state sits in words reached through Sail_FlagBoxWord: the strip frame, width and scroll,
 * the hoist height, and the current and pending flag. Each box's animation and halyard sound live
 * in gFlagBoxLive. A pending value set elsewhere drives each box's halyard. A lower request brings
 * the flag down. No request raises the current flag to the top. A flag index first lowers the old
 * flag and then hoists the new one. Sail_ResetFlagBoxes prepares a visit, and
 * Sail_SilenceFlagBoxes fades the sounds out before clearing the flags.
 */
#include "seamap/sail_flag_boxes.h"

#include <algorithm>
#include <thread>

#include "engine/audio/effect_tables.h"
#include "engine/core/random.h"
#include "engine/gfx/anim_draw.h"
#include "engine/gfx/sprite_blit.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/ui/ui_element.h"
#include "runtime/clock.h"
#include "seamap/sail_screen.h"
#include "seamap/sea_screen_state.h"

namespace {
// Box index 4 is element 13; it gets a strip but no mast or flag.
constexpr int kStripBox = 4;  // element 13 shows only the strip
constexpr int32_t kMastX = 6;
constexpr int32_t kMastY = 11;
constexpr int32_t kFlagX = 11;
// Pixels the flag moves per drawn frame, so a full lowering from the top of 50 takes 25 frames.
constexpr int32_t kHoistStep = 2;
// The halyard volume follows the hoist height: hoisting from 48 plays at 5*(48+1) = 245, and
// lowering from 50 plays at 5*(50-3) = 235.
constexpr int32_t kVolumeScale = 5;
// The highest flag index that a pending value may name.
constexpr int32_t kLastFlag = 11;
constexpr int32_t kHalyardGroups = 3;
constexpr int32_t kFadeStep = 5;

// A frame count, bumped only when box 0 is drawn, so all boxes share one parity per frame.
uint32_t sDrawCount = 0;

// Gives null for frame numbers outside the 16-bit range. A strip frame word of 0 therefore maps to
// frame -1 and no strip is drawn.
const SpriteFrame* BankFrame(uint16_t entry, int32_t frame) {
    if (frame < 0 || frame > 0xFFFF) return nullptr;
    return Ui_ResolveSprite(SpriteRef{gSailScreenBank, entry, static_cast<uint16_t>(frame)});
}

// The strip is drawn scroll pixels left of the box. A second copy follows it when the first ends
// inside the box. When the first copy already covers the box at scroll 0, scroll wraps to width+1.
// With a width of 100 it is decremented to 100 and stored, so the next draw puts the second copy
// exactly where scroll 0 had the first.
void DrawStrip(int box, const ClipRect* clip, const ClipRect& rect) {
    const SpriteFrame* strip = BankFrame(SAILBANK_FLAG_STRIPS, Sail_FlagBoxWord(box, FLAGBOX_STRIP_FRAME) - 1);
    const int32_t width = Sail_FlagBoxWord(box, FLAGBOX_STRIP_WIDTH);
    int32_t scroll = Sail_FlagBoxWord(box, FLAGBOX_SCROLL);
    const int32_t x = rect.left - scroll;
    if (strip) Sprite_Draw(gBackBuffer, clip, strip, x, rect.top);
    if (x + width <= rect.right) {
        if (strip) Sprite_Draw(gBackBuffer, clip, strip, x + width, rect.top);
    } else if (scroll == 0) {
        scroll = width + 1;
    }
    // The strip drifts right one pixel every second frame while the world runs.
    if ((sDrawCount & 1) == 0 && !Flags_Any(FLAG_PAUSED) && gSceneMode == 2) --scroll;
    Sail_SetFlagBoxWord(box, FLAGBOX_SCROLL, scroll);
}

// Negative volumes clamp to 0: lowering from a hoist of 2 would give 5*(2-3) = -5.
void SetVolume(AmbientSound& sound, int32_t volume) {
    sound.volume = std::max(volume, 0);
    Snd_UpdateAmbientSource(&sound);
}

// The old flag's halyard is stopped before the new one starts, so no voice loops on unowned.
void HoistNext(int box, const ClipRect& rect, int32_t flag) {
    // The new flag's animation restarts from empty, and the pending request is cleared so the next
    // frames only raise it. The sound starts silent at the box's centre with one of three random
    // groups, and MoveFlag turns it up as the flag climbs.
    FlagBoxLive& live = gFlagBoxLive[static_cast<size_t>(box)];
    Snd_StopAmbientSource(&live.sound);
    live.anim = {};
    Anim_Start(live.anim, gSailFlagAnims, flag);
    Sail_SetFlagBoxWord(box, FLAGBOX_CURRENT, flag);
    Sail_SetFlagBoxPending(box, kFlagNone);
    live.sound.x = (rect.left + rect.right) / 2;
    live.sound.y = (rect.top + rect.bottom) / 2;
    live.sound.volume = 0;
    live.sound.table = gSailingSounds;
    live.sound.group = Rand_Next() % kHalyardGroups;
    Snd_StartAmbientSource(&live.sound);
}

void MoveFlag(int box, const ClipRect& rect) {
    FlagBoxLive& live = gFlagBoxLive[static_cast<size_t>(box)];
    const int32_t pending = Sail_FlagBoxPending(box);
    const int32_t hoist = Sail_FlagBoxWord(box, FLAGBOX_HOIST);
    if (pending == kFlagLower) {
        // Once the flag is at the bottom, the box has no current flag and its sound stops; until
        // then it drops by kHoistStep each frame.
        if (hoist <= 0) {
            live.anim = {};
            Sail_SetFlagBoxWord(box, FLAGBOX_CURRENT, kFlagNone);
            Snd_StopAmbientSource(&live.sound);
        } else {
            Sail_SetFlagBoxWord(box, FLAGBOX_HOIST, hoist - kHoistStep);
            SetVolume(live.sound, kVolumeScale * (hoist - 3));
        }
    } else if (pending == kFlagNone) {
        // A flag is raised only while there is a current flag and the hoist is below
        // kFlagHoistTop. Steps of 2 from 0 stop exactly at 50.
        if (hoist < kFlagHoistTop && Sail_FlagBoxWord(box, FLAGBOX_CURRENT) != kFlagNone) {
            Sail_SetFlagBoxWord(box, FLAGBOX_HOIST, hoist + kHoistStep);
            SetVolume(live.sound, kVolumeScale * (hoist + 1));
        }
    } else if (pending >= 0 && pending <= kLastFlag) {
        // A new flag waits until the old one has been lowered to 0, then HoistNext swaps it in.
        if (hoist <= 0)
            HoistNext(box, rect, pending);
        else
            Sail_SetFlagBoxWord(box, FLAGBOX_HOIST, hoist - kHoistStep);
    }
    Anim_Step(live.anim);
}
}  // namespace

// The box is the element id minus 9; ids outside the five boxes are ignored. The flag is drawn its
// hoist height above the box's bottom. While paused the boxes are still drawn, but nothing moves.
void Sail_DrawFlagBoxes(UiElement* element, const ClipRect* clip, const ClipRect* rect) {
    if (!element || !rect) return;
    const int box = element->id - kFirstFlagBoxElement;
    if (box < 0 || box >= static_cast<int>(kSailFlagBoxCount)) return;
    if (box == 0) ++sDrawCount;
    DrawStrip(box, clip, *rect);
    if (box == kStripBox) return;
    if (const SpriteFrame* mast = BankFrame(SAILBANK_MAST, 0))
        Sprite_Draw(gBackBuffer, clip, mast, rect->left + kMastX, rect->top + kMastY);
    const FlagBoxLive& live = gFlagBoxLive[static_cast<size_t>(box)];
    if (live.anim.frame)
        Anim_DrawComposite(gBackBuffer, clip, live.anim.frame, rect->left + kFlagX,
                           rect->bottom - Sail_FlagBoxWord(box, FLAGBOX_HOIST), {});
    if (Flags_Any(FLAG_PAUSED)) return;
    MoveFlag(box, *rect);
}

// The hoist is set to 0 so that a later hoist starts from the bottom. The sound group of -1 marks
// that no halyard sound was picked.
void Sail_ResetFlagBoxes() {
    sDrawCount = 0;
    for (int box = 0; box < static_cast<int>(kSailFlagBoxCount); ++box) {
        FlagBoxLive& live = gFlagBoxLive[static_cast<size_t>(box)];
        live.anim = {};
        live.sound = {};
        live.sound.group = -1;
        Sail_SetFlagBoxWord(box, FLAGBOX_HOIST, 0);
        Sail_SetFlagBoxPending(box, kFlagNone);
        Sail_SetFlagBoxWord(box, FLAGBOX_CURRENT, kFlagNone);
    }
}

void Sail_SilenceFlagBoxes() {
    // Each round lowers every sounding volume by 5 and yields. A volume of 245 takes 49 rounds,
    // and the loop ends once all volumes are 0.
    for (bool sounding = true; sounding;) {
        sounding = false;
        for (FlagBoxLive& live : gFlagBoxLive) {
            if (live.sound.volume == 0) continue;
            live.sound.volume = live.sound.volume <= kFadeStep ? 0 : live.sound.volume - kFadeStep;
            Snd_UpdateAmbientSource(&live.sound);
            sounding = sounding || live.sound.volume != 0;
        }
        if (sounding) std::this_thread::yield();
    }
    // After the fade, every source is stopped and its live state is cleared. The hoist words are
    // left as they are.
    for (int box = 0; box < static_cast<int>(kSailFlagBoxCount); ++box) {
        FlagBoxLive& live = gFlagBoxLive[static_cast<size_t>(box)];
        Snd_StopAmbientSource(&live.sound);
        live = {};
        Sail_SetFlagBoxWord(box, FLAGBOX_CURRENT, kFlagNone);
        Sail_SetFlagBoxPending(box, kFlagNone);
    }
}
