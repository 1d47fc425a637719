// The draw routines of the right-hand panel's elements: ship rows and statistics, the landing
// party's rows, group icons and plunder, and the officers ashore.
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "battle/battle_dialogs.h"
#include "battle/battle_panel.h"
#include "engine/core/flags.h"
#include "engine/core/locks.h"
#include "engine/core/text.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/font.h"
#include "engine/gfx/palette.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/gfx/sprite_blit.h"
#include "engine/ui/ui_draw.h"
#include "ships/land_panel.h"
#include "ships/people_aboard.h"
#include "ships/ship_draw.h"
#include "ships/ship_object.h"

namespace {
// Entry 0 of the screen bank holds the order icons and entry 25 the deck frames. Entry 2 serves
// twice: frame 1 is the value box and frame 8 the group icon. The follow frame uses palette index
// 58, the same as the empty part of the condition bar.
constexpr uint16_t kOrderIconEntry = 0;
constexpr uint16_t kBoxEntry = 2;
constexpr uint16_t kDeckEntry = 25;
constexpr size_t kBoxFrame = 1;
constexpr size_t kGroupIconFrame = 8;
constexpr uint8_t kFollowFrameColour = 58;
constexpr int32_t kBarEndInset = 11;
constexpr int32_t kDeckInset = 10;
constexpr int32_t kOfficerBoxShift = 20;
constexpr size_t kLabelFont = 0;
constexpr size_t kNumberFont = 1;

// Gives null for a missing entry or a frame past the entry's count. Callers then draw nothing and
// measure the sprite as 0 wide and high.
const SpriteFrame* EntryFrame(const SpriteBankEntry* entry, size_t frame) {
    return entry && frame < entry->frames.size() ? &entry->frames[frame] : nullptr;
}

// Null unless the display, its font table and the back buffer all exist, so DrawText then draws
// nothing.
const FontEntry* PanelFont(size_t index) {
    return gDisplay && gDisplay->fontTable && gBackBuffer ? &gDisplay->fontTable[index] : nullptr;
}

void DrawText(const ClipRect* clip, size_t font, int32_t flags, std::string_view text, int32_t x, int32_t y) {
    if (const FontEntry* entry = PanelFont(font)) Font_DrawWithFont(gBackBuffer, clip, *entry, flags, text, x, y, {});
}

// Name fields are fixed-size and need not end in a NUL. strnlen caps the view at size, so a full
// 10-byte field yields 10 characters.
std::string_view NameOf(const char* name, size_t size) { return std::string_view(name, strnlen(name, size)); }

// The box of a labelled value with its right edge at right; its height, 0 without the sprite.
int32_t DrawBoxRow(const ClipRect* clip, int32_t left, int32_t right, int32_t top, const char* label,
                   const char* value) {
    // The box is right-aligned: a 40-px box with right 199 gets boxLeft 160 and spans 160..199.
    // Both texts are centred on the box's half height. The label sits 2 px inside left and goes
    // through Text_ToCp1252 because labels carry accents. The value is digits and is drawn as is.
    const SpriteFrame* box = EntryFrame(Battle_ScreenBankEntry(kBoxEntry), kBoxFrame);
    const int32_t width = box ? box->width : 0;
    const int32_t height = box ? box->height : 0;
    const int32_t boxLeft = right - width + 1;
    if (box && gBackBuffer) Sprite_Draw(gBackBuffer, clip, box, boxLeft, top);
    DrawText(clip, kLabelFont, FONT_CENTRE_Y, Text_ToCp1252(label), left + 2, top + height / 2);
    DrawText(clip, kNumberFont, FONT_CENTRE_X | FONT_CENTRE_Y, value, boxLeft + width / 2, top + height / 2);
    // Callers stack rows by adding this height plus a 2-px gap. Without the sprite it is 0, so
    // stacked rows fall on one line.
    return height;
}

std::string Number(int32_t value) {
    // 16 bytes hold any int32 in decimal: at most 11 characters plus the NUL.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// The bar (and the name above it) start 2 px right of the order icons' frame 0, whichever icon shows.
int32_t BarStart(const ClipRect& rect, const SpriteBankEntry* icons) {
    // Frame 0 fixes the offset whatever frame the row's order icon shows, so bars and names line
    // up across rows. With rect.left 100 and a 16-px frame 0, the bar starts at 118.
    const SpriteFrame* first = EntryFrame(icons, 0);
    return rect.left + (first ? first->width : 0) + 2;
}

ShipObject* RowShip(const UiElement* element) {
    // Gives null for non-ships and for ships flagged destroyed, so a row whose ship is gone draws
    // nothing.
    WorldObject* object = Battle_PanelObject(element);
    if (!object || object->type != OBJ_SHIP || (object->flags & OF_DESTROYED)) return nullptr;
    return Ship_From(object);
}

// Locks the back buffer for the routine; nothing when it cannot be locked.
template <typename Fn>
void WithBackBuffer(Fn fn) {
    // gDisplayLock is held for the whole span of the surface lock. fn runs only when Surface_Lock
    // returns SURFACE_OK, and the surface is unlocked before the guard releases the display lock.
    if (!gBackBuffer) return;
    LockGuard lock(gDisplayLock);
    SurfaceDesc desc;
    if (Surface_Lock(gBackBuffer, &desc) != SURFACE_OK) return;
    fn(desc);
    Surface_Unlock(gBackBuffer);
}

// kind selects the value in LandingValue and the label in LandingLabel. The table's order is the
// order of the row elements, ids 1..10. Kinds 8..10 have no row.
struct LandingRow {
    int32_t kind;
    const char* label;
};
constexpr std::array<LandingRow, kPanelLandingRows> kLandingRows = {{
    {0, "Coutelas"},
    {1, "Mousquets"},
    {2, "Grenades"},
    {3, "Pistolets"},
    {4, "Canons"},
    {5, "Poudre noire"},
    {6, "Avec butin"},
    {7, "Sans butin"},
    {11, "Avec prisonnier"},
    {12, "Sans prisonnier"},
}};

int32_t LandingValue(int32_t kind) {
    // Kinds 6, 7, 11 and 12 read the land battle's tallies. Other kinds in 0..kLandingGroupCount -
    // 1 index gLandingGroupCounts, and anything else reads 0.
    switch (kind) {
        case 6: return gLandBattle.menWithLoot;
        case 7: return gLandBattle.menWithoutLoot;
        case 11: return gLandBattle.menWithPrisoner;
        case 12: return gLandBattle.menWithoutPrisoner;
        default: return kind >= 0 && kind < kLandingGroupCount ? gLandingGroupCounts[static_cast<size_t>(kind)] : 0;
    }
}

const char* LandingLabel(int32_t kind) {
    // A linear search: a kind without a row gets an empty label.
    for (const LandingRow& row : kLandingRows)
        if (row.kind == kind) return row.label;
    return "";
}

// The row is a template argument, so each instance matches the UiDrawFn signature and still knows
// which row it draws.
template <int32_t Row>
void DrawLandingRowEntry(UiElement*, const ClipRect* clip, const ClipRect* rect) {
    Battle_DrawLandingRow(clip, rect, kLandingRows[Row].kind);
}

template <int32_t Group>
void DrawGroupIconEntry(UiElement*, const ClipRect* clip, const ClipRect* rect) {
    Battle_DrawGroupIcon(clip, rect, Group);
}

// The pack expansion builds one routine per index 0..N-1, in index order.
template <int32_t... Rows>
constexpr std::array<UiDrawFn, sizeof...(Rows)> LandingRoutines(std::integer_sequence<int32_t, Rows...>) {
    return {DrawLandingRowEntry<Rows>...};
}

template <int32_t... Groups>
constexpr std::array<UiDrawFn, sizeof...(Groups)> GroupRoutines(std::integer_sequence<int32_t, Groups...>) {
    return {DrawGroupIconEntry<Groups>...};
}

// Built at compile time: kLandingRoutines[i] draws kLandingRows[i], and kGroupRoutines[g] draws
// group g.
constexpr auto kLandingRoutines = LandingRoutines(std::make_integer_sequence<int32_t, kPanelLandingRows>{});
constexpr auto kGroupRoutines = GroupRoutines(std::make_integer_sequence<int32_t, kPanelGroupIcons>{});
}  // namespace

const SpriteBankEntry* Battle_ScreenBankEntry(uint16_t index) {
    // The entry is loaded on demand. The result is null when there is no bank, when the index is
    // past the entries, or when Sprite_LoadEntry fails.
    if (!gBattleScreenBank || index >= gBattleScreenBank->entries.size()) return nullptr;
    SpriteBankEntry* entry = &gBattleScreenBank->entries[index];
    return Sprite_LoadEntry(entry) ? entry : nullptr;
}

void Battle_DrawShipRowBar(const SurfaceDesc& desc, const ClipRect* clip, const ClipRect& rect, const ShipObject& ship,
                           const SpriteBankEntry* icons) {
    // ShipObject::statusText selects the order icon frame. A value past the icons' count draws no
    // icon, but the bar and gauge still draw.
    if (const SpriteFrame* icon = EntryFrame(icons, ship.statusText))
        Sprite_DrawLocked(desc, clip, icon, rect.left, rect.top);
    const int32_t x0 = BarStart(rect, icons);
    const int32_t barEnd = rect.right - kBarEndInset;
    Battle_DrawConditionBar(desc, clip, x0, barEnd, rect.bottom, ship.condition);
    // The gauge spans the bottom two rows from x0 to barEnd - 1. With right 200 and x0 118, barEnd
    // is 189 and the gauge ends at 188. It is skipped when the bar has no width or lies outside
    // the clip, and it is narrowed to the clip otherwise.
    ClipRect gauge{x0, rect.bottom - 1, barEnd - 1, rect.bottom};
    if (barEnd > x0 && (!clip || Ui_Intersect(gauge, *clip, &gauge))) Ship_DrawSpeedGauge(&ship, desc, gauge);
}

void Battle_DrawShipRowMarks(const SurfaceDesc& desc, const ClipRect* clip, const ClipRect& rect,
                             const ShipObject& ship, const SpriteBankEntry* icons, const SpriteBankEntry* decks) {
    const SpriteFrame* first = EntryFrame(icons, 0);
    // The frame sits one pixel outside frame 0's box on every side, from (left - 1, top - 1) to
    // (left + width, top + height). It only shows while the view follows this very ship.
    if (first && Flags_Any(FLAG_FOLLOW_FOCUS) && gFocusObject == &ship.header) {
        const int32_t left = rect.left - 1;
        const int32_t top = rect.top - 1;
        const int32_t right = rect.left + first->width;
        const int32_t bottom = rect.top + first->height;
        Gfx_DrawLineLocked(&desc, clip, left, top, right, top, kFollowFrameColour);
        Gfx_DrawLineLocked(&desc, clip, right, top, right, bottom, kFollowFrameColour);
        Gfx_DrawLineLocked(&desc, clip, right, bottom, left, bottom, kFollowFrameColour);
        Gfx_DrawLineLocked(&desc, clip, left, bottom, left, top, kFollowFrameColour);
    }
    Battle_DrawDeckIcons(desc, clip, decks, ship, rect.right - kDeckInset, rect.top);
}

void Battle_DrawShipRow(UiElement* element, const ClipRect* clip, const ClipRect* rect) {
    // Draws in three passes. The bar is drawn under one surface lock and the marks under a second.
    // The name between them uses the routines that take the back buffer itself rather than a
    // locked description.
    ShipObject* ship = rect ? RowShip(element) : nullptr;
    if (!ship) return;
    const SpriteBankEntry* icons = Battle_ScreenBankEntry(kOrderIconEntry);
    const SpriteBankEntry* decks = Battle_ScreenBankEntry(kDeckEntry);
    WithBackBuffer([&](const SurfaceDesc& desc) { Battle_DrawShipRowBar(desc, clip, *rect, *ship, icons); });
    // Selected ships show their names solid, the others through the blend table.
    const int32_t x = BarStart(*rect, icons) + 2;
    const std::string_view name = NameOf(ship->name.data(), ship->name.size());
    // An unselected name needs the blend table; without one it is not drawn at all.
    if (ship->header.flags & OF_SELECTED)
        DrawText(clip, kLabelFont, FONT_BOTTOM, name, x, rect->bottom - 3);
    else if (gDisplay && gDisplay->blendTable)
        if (const FontEntry* font = PanelFont(kLabelFont))
            Font_DrawWithFont(gBackBuffer, clip, *font, FONT_BOTTOM | FONT_MAIN_TABLE, name, x, rect->bottom - 3,
                              {gDisplay->blendTable, kColourTableSize});
    WithBackBuffer([&](const SurfaceDesc& desc) { Battle_DrawShipRowMarks(desc, clip, *rect, *ship, icons, decks); });
}

void Battle_DrawShipStats(UiElement* element, const ClipRect* clip, const ClipRect* rect) {
    ShipObject* ship = rect ? RowShip(element) : nullptr;
    if (!ship) return;
    char munitions[24];
    // munitions is shown in tonnes at 2048 units per tonne: 3072 prints "1.5".
    std::snprintf(munitions, sizeof munitions, "%.1f", ship->munitions / 2048.0);
    const std::array<std::pair<const char*, std::string>, 5> rows = {{
        {"Canons", Number(ship->guns)},
        {"Munitions (t.)", munitions},
        {"Marins", Number(ship->sailors)},
        {"Troupes", Number(ship->troops)},
        {"Canonniers", Number(ship->gunners)},
    }};
    // Each row moves down by its box's height plus 2. The captain's name goes under the last box,
    // centred on the element.
    int32_t top = rect->top;
    for (const auto& [label, value] : rows)
        top += DrawBoxRow(clip, rect->left, rect->right, top, label, value.c_str()) + 2;
    const WorldObject* captain = Ship_FindCaptain(ship);
    // A captain that is not a land unit counts as none and gets "Pas de capitaine". Only that
    // fallback passes through Text_ToCp1252.
    const bool named = captain && captain->type == OBJ_LAND_UNIT;
    const std::string name =
        named ? std::string(NameOf(Land_AsUnit(captain)->name, kLandUnitNameBytes)) : Text_ToCp1252("Pas de capitaine");
    DrawText(clip, kLabelFont, FONT_CENTRE_X, name, (rect->left + rect->right) / 2, top);
}

void Battle_DrawLandingRow(const ClipRect* clip, const ClipRect* rect, int32_t rowKind) {
    if (!rect) return;
    DrawBoxRow(clip, rect->left, rect->right, rect->top, LandingLabel(rowKind), Number(LandingValue(rowKind)).c_str());
}

UiDrawFn Battle_LandingRowRoutine(int32_t row) {
    // Gives null for rows outside 0..9.
    return row >= 0 && row < kPanelLandingRows ? kLandingRoutines[static_cast<size_t>(row)] : nullptr;
}

void Battle_DrawGroupIcon(const ClipRect* clip, const ClipRect* rect, int32_t group) {
    const SpriteFrame* icon = EntryFrame(Battle_ScreenBankEntry(kBoxEntry), kGroupIconFrame);
    if (!rect || !icon || !gBackBuffer) return;
    Sprite_Draw(gBackBuffer, clip, icon, rect->left, rect->top);
    // Groups 0..11 are labelled 1..12. The number sits at the icon's centre, 1 px higher.
    DrawText(clip, kNumberFont, FONT_CENTRE_X | FONT_CENTRE_Y, Number(group + 1), rect->left + icon->width / 2,
             rect->top + icon->height / 2 - 1);
}

UiDrawFn Battle_GroupIconRoutine(int32_t group) {
    return group >= 0 && group < kPanelGroupIcons ? kGroupRoutines[static_cast<size_t>(group)] : nullptr;
}

void Battle_DrawPlunder(UiElement*, const ClipRect* clip, const ClipRect* rect) {
    if (!rect) return;
    // The jewel box goes 2 px below the money box. If the box sprite is missing, both share the
    // top row.
    const int32_t height = DrawBoxRow(clip, rect->left, rect->right, rect->top, "Argent détroussé",
                                      Number(gLandBattle.moneyTaken).c_str());
    DrawBoxRow(clip, rect->left, rect->right, rect->top + height + 2, "Bijoux détroussés",
               Number(gLandBattle.jewelsTaken).c_str());
}

void Battle_DrawOfficerName(UiElement* element, const ClipRect* clip, const ClipRect* rect) {
    // The name is centred both ways in the element and drawn only for a land unit.
    WorldObject* person = rect ? Battle_PanelObject(element) : nullptr;
    if (!person || person->type != OBJ_LAND_UNIT) return;
    DrawText(clip, kLabelFont, FONT_CENTRE_X | FONT_CENTRE_Y, NameOf(Land_AsUnit(person)->name, kLandUnitNameBytes),
             (rect->left + rect->right) / 2, (rect->top + rect->bottom) / 2);
}

void Battle_DrawOfficerCount(UiElement*, const ClipRect* clip, const ClipRect* rect) {
    if (!rect) return;
    // The box's right edge sits 20 px inside the element's right edge.
    DrawBoxRow(clip, rect->left, rect->right - kOfficerBoxShift, rect->top, "Officiers",
               Number(gLandBattle.namedPersonCount).c_str());
}
