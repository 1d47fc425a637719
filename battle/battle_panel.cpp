/*
 * Draws the parts of the battle screen's panels and rebuilds its right-hand info window. Deck
 * icons, the condition bar and the ticker are drawn straight onto a locked surface. Under gUiLock,
 * Battle_BuildRightHandInfo destroys the client area's elements and adds new ones from the top
 * down, carrying a running y in a PanelBuild. It adds the fleet's ships, then landing rows, group
 * icons, plunder and officers, with more of these in the expanded layout. Each element that stands
 * for an object keeps an index into sPanelObjects in its value, and Battle_PanelObject turns that
 * index back into the object.
 */
#include "battle/battle_panel.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "battle/battle_windows.h"
#include "engine/core/flags.h"
#include "engine/core/locks.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/font.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/gfx/sprite_blit.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_windows.h"
#include "runtime/campaign.h"
#include "runtime/message_ticker.h"
#include "runtime/tuning.h"
#include "ships/land_panel.h"
#include "ships/ship_object.h"

namespace {
constexpr uint8_t kBarFilledColour = 188;
constexpr uint8_t kBarEmptyColour = 58;
constexpr int32_t kDeckCount = 6;
constexpr int32_t kTickerGap = 32;
// A sloop shows decks 0, 1, 4 and 5 on these base frames; its middle decks are not drawn.
constexpr int32_t kSloopBase[kDeckCount] = {8, 9, kDeckFrameNone, kDeckFrameNone, 10, 11};

bool DeckCanFire(const ShipObject& ship, const GunDeck& deck) {
    // A deck can fire only when its condition is at least gTuning.deckLimit, it has guns and
    // gunners aboard, and the ship still has munitions.
    return deck.condition >= gTuning.deckLimit && deck.guns > 0 && deck.gunners > 0 && ship.munitions > 0;
}

// 0 cannot fire, 1 ready, 2 reloading with half or less of the time left, 3 with more than half.
int32_t DeckState(const ShipObject& ship, const GunDeck& deck) {
    if (!DeckCanFire(ship, deck)) return 0;
    if (deck.reloadCountdown == 0) return 1;
    // With reloadTime 10, a countdown of 6 gives state 3 and a countdown of 5 gives state 2.
    return deck.reloadCountdown > deck.reloadTime / 2 ? 3 : 2;
}
}  // namespace

int32_t Battle_DeckFrame(const ShipObject& ship, int32_t deck) {
    // Decks outside 0 to 5, and ship classes above CLASS_SLOOP, have no icon.
    if (deck < 0 || deck >= kDeckCount || ship.shipClass > CLASS_SLOOP) return kDeckFrameNone;
    const int32_t state = DeckState(ship, ship.decks[static_cast<size_t>(deck)]);
    if (ship.shipClass == CLASS_SLOOP) {
        const int32_t base = kSloopBase[deck];
        // A sloop's frame moves 4 per state from its base, with state 2 on the base itself. Deck 4
        // (base 10) shows frame 2 when it cannot fire, 6 when ready, and 10 or 14 while reloading.
        return base == kDeckFrameNone ? kDeckFrameNone : base + (state - 2) * 4;
    }
    // Other classes lay their frames out by state, six decks per state: deck 2 reloading with more
    // than half left is frame 2 + 3 × 6 = 20.
    return deck + state * kDeckCount;
}

void Battle_DrawDeckIcons(const SurfaceDesc& desc, const ClipRect* clip, const SpriteBankEntry* decks,
                          const ShipObject& ship, int32_t x, int32_t y) {
    if (!decks) return;
    for (int32_t deck = 0; deck < kDeckCount; ++deck) {
        const int32_t frame = Battle_DeckFrame(ship, deck);
        if (frame == kDeckFrameNone) continue;
        // Each class owns kDeckFramesPerClass frames of the bank; an index past the bank's frames
        // is not drawn.
        const size_t index = static_cast<size_t>(ship.shipClass * kDeckFramesPerClass + frame);
        if (index < decks->frames.size()) Sprite_DrawLocked(desc, clip, &decks->frames[index], x, y);
    }
}

void Battle_DrawConditionBar(const SurfaceDesc& desc, const ClipRect* clip, int32_t x0, int32_t barEnd, int32_t bottom,
                             uint8_t condition) {
    // The filled part is the bar's width times condition / 256: a 100 px bar at condition 128
    // fills 50 px.
    const int32_t x1 = x0 + ((barEnd - x0) * condition >> 8);
    // The bar is two rows, 3 and 2 px above the bottom. Each line stops one pixel short of its end
    // coordinate, so the two parts meet at x1 without overlap.
    for (int32_t y = bottom - 3; y <= bottom - 2; ++y) {
        if (x1 > x0) Gfx_DrawLineLocked(&desc, clip, x0, y, x1 - 1, y, kBarFilledColour);
        if (barEnd > x1) Gfx_DrawLineLocked(&desc, clip, x1, y, barEnd - 1, y, kBarEmptyColour);
    }
}

void Battle_DrawTicker(UiElement*, const ClipRect* clip, const ClipRect* rect) {
    const FontEntry* font = gDisplay && gDisplay->fontTable ? gDisplay->fontTable : nullptr;
    const int32_t middle = (rect->top + rect->bottom) / 2;
    // The shift is the tuned speed times the steps run this frame.
    const int32_t shift = gTuning.messageSpeed * static_cast<int32_t>(gStepsPerFrame.load());
    for (MessageTickerEntry* message = gMessageTicker; message; message = message->next) {
        if (font && gBackBuffer) {
            const std::string_view text(message->text, strnlen(message->text, sizeof message->text));
            // Without a font or back buffer the messages are not drawn, but they still move.
            Font_DrawWithFont(gBackBuffer, clip, *font, FONT_CENTRE_Y, text, message->x, middle, {});
        }
        message->x -= shift;
        // The loop stops at the first message whose right end lies within 32 px of the area's
        // right edge or beyond it. Later messages are neither drawn nor moved, so each one waits
        // until the one before has cleared that gap.
        if (message->x + message->width > rect->right - kTickerGap) break;
    }
    MessageTickerEntry* first = gMessageTicker;
    // Only the first message can be removed, once its right end has passed the left edge, so at
    // most one goes per call.
    if (first && first->x + first->width < rect->left) Screen_TickerRemove(first);
}

namespace {
// Rows lie 2 px in from the client area's left edge and, unless said otherwise, 3 px in from its
// right (a negative coordinate counts from the far edge).
constexpr int32_t kRowLeft = 2;
constexpr int32_t kRowRight = -4;
constexpr int32_t kWideRowRight = -2;
// The running y starts 2 px above the client area's top, so the first row's +4 puts its top at 2.
constexpr int32_t kFirstY = -2;
constexpr int32_t kGroupIconWidth = 20;
constexpr int32_t kGroupIconHeight = 16;
constexpr int32_t kGroupIconStep = 24;
constexpr int32_t kGroupIconLeft = 6;
constexpr int32_t kGroupsPerRow = 6;
constexpr int32_t kPlunderHeight = 36;
constexpr int32_t kOfficerRowHeight = 18;
constexpr int32_t kBottomMargin = 3;

// The objects the last rebuild showed; an element's value word indexes them. Guarded by gUiLock.
std::vector<ObjRef> sPanelObjects;

struct PanelBuild {
    UiElement* client;
    bool expanded;
    // The bottom of what has been added so far; each Add function leaves it at the bottom of its
    // last element.
    int32_t y = kFirstY;
};

UiElement* AddElement(PanelBuild& build, int32_t id, ClipRect rect, UiDrawFn draw) {
    UiElement* element = Ui_NewChild(build.client);
    element->id = id;
    element->rect = rect;
    // Every panel element takes both left and right clicks.
    element->flags = EF_CLICKABLE | EF_RIGHT_CLICKABLE;
    Ui_InstallDrawFn(element, draw);
    return element;
}

void AddObjectElement(PanelBuild& build, WorldObject* object, ClipRect rect, UiDrawFn draw) {
    UiElement* element = AddElement(build, PANEL_SHIP, rect, draw);
    // The value is the index the reference is about to take, since it is pushed right after; this
    // keeps elements and vector in step.
    element->value = static_cast<int32_t>(sPanelObjects.size());
    sPanelObjects.push_back(Obj_MakeRef(object));
}

void AddShips(PanelBuild& build, ShipObject* flagship) {
    const bool leads = flagship->header.flags & OF_FLEET_LEADER;
    // A fleet leader shows memberCount ships, at least one, found through nextInFleet, and the
    // walk stops early at a null link. A ship that leads no fleet shows only itself.
    const int32_t count = leads ? std::max(1, flagship->memberCount) : 1;
    ShipObject* ship = flagship;
    for (int32_t i = 0; ship && i < count; ++i, ship = ship->nextInFleet) {
        const int32_t y = build.y;
        if (build.expanded) {
            AddObjectElement(build, &ship->header, {kRowLeft, y + 4, kRowRight, y + 25}, Battle_DrawShipRow);
            // In the expanded layout each ship gets a name row and a stats block for the same
            // ship, and takes 136 px. Compact rows take 26 px: from y = -2, the first row spans 2
            // to 24 and the second starts at 28.
            AddObjectElement(build, &ship->header, {kRowLeft, y + 27, kRowRight, y + 136}, Battle_DrawShipStats);
            build.y = y + 136;
        } else {
            AddObjectElement(build, &ship->header, {kRowLeft, y + 4, kRowRight, y + 26}, Battle_DrawShipRow);
            build.y = y + 26;
        }
        if (!leads) break;
    }
}

void AddLandingRows(PanelBuild& build) {
    // After a 20 px gap, each landing row is 15 px tall on a 19 px step.
    build.y += 20;
    // Expanded rows reach to 1 px from the right edge instead of 3.
    const int32_t right = build.expanded ? kWideRowRight : kRowRight;
    for (int32_t row = 0; row < kPanelLandingRows; ++row) {
        AddElement(build, PANEL_FIRST_LANDING_ROW + row, {kRowLeft, build.y + 4, right, build.y + 19},
                   Battle_LandingRowRoutine(row));
        build.y += 19;
    }
}

// Icons only for the boat groups marked for landing; the rows keep their places all the same.
void AddGroupIcons(PanelBuild& build) {
    const int32_t firstTop = build.y + 16;
    const int32_t secondTop = firstTop + kGroupIconHeight + 4;
    for (int32_t group = 0; group < kPanelGroupIcons; ++group) {
        if (!gLandBattle.boats[static_cast<size_t>(group)].landIt) continue;
        // Icons sit six to a row on a 24 px step: group 7 goes in the second row at left 6 + 1 ×
        // 24 = 30.
        const int32_t top = group < kGroupsPerRow ? firstTop : secondTop;
        const int32_t left = kGroupIconLeft + (group % kGroupsPerRow) * kGroupIconStep;
        AddElement(build, PANEL_FIRST_GROUP_ICON + group, {left, top, left + kGroupIconWidth, top + kGroupIconHeight},
                   Battle_GroupIconRoutine(group));
    }
    // The running y ends under the second row even when no group is marked.
    build.y = secondTop + kGroupIconHeight;
}

void AddPlunder(PanelBuild& build) {
    const int32_t top = build.y + 16;
    AddElement(build, PANEL_PLUNDER, {kRowLeft, top, kRowRight, top + kPlunderHeight}, Battle_DrawPlunder);
    build.y = top + kPlunderHeight;
}

// A person taken aboard takes no place; the running y ends at the bottom of the next free slot.
void AddOfficerRows(PanelBuild& build) {
    // The first slot is 16 px tall and every later one 18 px, with 4 px between slots.
    int32_t top = build.y + 16;
    int32_t bottom = build.y + 32;
    LandUnit* person = gLandBattle.namedPersons;
    const int32_t count = gLandBattle.namedPersonCount;
    // Walks at most namedPersonCount persons and stops early at a null link.
    for (int32_t i = 0; person && i < count; ++i) {
        if (!Unit_IsTakenAboard(person)) {
            // The row stands for the person's carried object, and that is what Battle_PanelObject
            // returns for it.
            AddObjectElement(build, &person->carried.header, {kRowLeft, top, kRowRight, bottom},
                             Battle_DrawOfficerName);
            top = bottom + 4;
            bottom = top + kOfficerRowHeight;
        }
        person = Land_NextNamedPerson(person);
    }
    // With no person shown, y still ends at the first slot's bottom, build.y + 32.
    build.y = bottom;
}

void AddOfficerCount(PanelBuild& build) {
    // An empty list also writes the stored count in gLandBattle back to 0.
    if (!gLandBattle.namedPersons) gLandBattle.namedPersonCount = 0;
    if (gLandBattle.namedPersonCount == 0) return;
    const int32_t top = build.y + 16;
    AddElement(build, PANEL_OFFICER_COUNT, {kRowLeft, top, kRowRight, top + kOfficerRowHeight},
               Battle_DrawOfficerCount);
    build.y = top + kOfficerRowHeight;
}

bool AnyLandingGroup(bool aboveZero) {
    return std::any_of(gLandingGroupCounts.begin(), gLandingGroupCounts.end(),
                       [aboveZero](int16_t count) { return aboveZero ? count > 0 : count != 0; });
}

void ClearPanel(UiElement* client) {
    while (client->firstChild) Ui_DestroyElement(client->firstChild);
    sPanelObjects.clear();
}

// The content reaches 3 px below the last element, and never ends above the client area's bottom.
void FitPanel(UiWindow* window, const UiElement* client, int32_t lastBottom) {
    const ClipRect shown = Ui_ResolveRect(client->rect, window->rect);
    // A last bottom of 200 in a client area 300 px tall keeps the content height at 300.
    window->contentHeight = std::max(lastBottom + kBottomMargin, shown.bottom - shown.top + 1);
    Ui_FitWindow(window);
    // Clamping comes after the fit, once the new content height is in place.
    Ui_ClampScroll(window);
    Ui_FitScrollThumbs(window);
}
}  // namespace

void Battle_BuildRightHandInfo() {
    // The panel is rebuilt only while the battle screen is current, with a live flagship that is a
    // ship and a window to fill.
    if (gScreenId.load() != SCREEN_BATTLE) return;
    WorldObject* flagship = Camp_LiveFlagship();
    UiWindow* window = gBattleWindows[BW_RIGHT_HAND_INFO];
    if (!flagship || flagship->type != OBJ_SHIP || !window) return;
    // The lock covers the whole rebuild, so a reader holding gUiLock never sees elements out of
    // step with sPanelObjects.
    LockGuard lock(gUiLock);
    UiElement* client = Ui_FindWindowElement(window, UIID_CLIENT);
    if (!client) return;
    ClearPanel(client);
    PanelBuild build{client, Flags_Any(FLAG_BATTLE_PANEL_EXPANDED)};
    AddShips(build, Ship_From(flagship));
    if (build.expanded) {
        if (AnyLandingGroup(true)) {
            AddLandingRows(build);
            AddGroupIcons(build);
            AddPlunder(build);
        }
        AddOfficerRows(build);
    } else {
        if (AnyLandingGroup(false)) {
            AddLandingRows(build);
            AddPlunder(build);
        }
        AddOfficerCount(build);
    }
    FitPanel(window, client, build.y);
}

WorldObject* Battle_PanelObject(const UiElement* element) {
    // Officer rows share the PANEL_SHIP id, so they resolve here too, to the person's carried
    // object.
    if (!element || element->id != PANEL_SHIP) return nullptr;
    LockGuard lock(gUiLock);
    // A value outside the vector gives null.
    if (element->value < 0 || static_cast<size_t>(element->value) >= sPanelObjects.size()) return nullptr;
    return Obj_Resolve(sPanelObjects[static_cast<size_t>(element->value)]);
}
