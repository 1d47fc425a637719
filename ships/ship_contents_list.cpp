/*
 * Fills a window's list element with a ship's load while holding the UI lock. The list is emptied,
 * then ListFiller adds top-level category rows, each with item rows whose quantity sits in a
 * right-aligned child. Each officer row gets a mark child and is returned to the caller, so
 * ShipContents_MarkCaptain can later show the mark on the captain and clear the rest.
 * ShipContents_RowAt and ShipContents_ToggleCategory let the window find the row under the mouse
 * and fold or unfold a category.
 */
#include "ships/ship_contents_list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/locks.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/font.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_lists.h"
#include "engine/ui/ui_windows.h"
#include "runtime/land_records.h"
#include "runtime/mission.h"
#include "runtime/tuning.h"
#include "ships/people_aboard.h"
#include "ships/ship_object.h"

namespace {
constexpr int32_t kFallbackLineHeight = 16;
constexpr size_t kMinimumCrewColumn = 1;

int32_t WholeTons(float tons) {
    // NaN shows as 0. The clamp keeps the float inside int32's range before the cast, which
    // truncates toward zero, so 12.9 tons shows 12.
    if (std::isnan(tons)) return 0;
    return static_cast<int32_t>(std::clamp(tons, -2.0e9f, 2.0e9f));
}

std::string Format(const char* format, auto value) {
    // Output longer than 63 characters is cut short by snprintf.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Any length of text: a name fills the element's own buffer, so every text goes to the heap.
void SetText(UiElement* element, std::string_view text) {
    element->flags |= EF_HEAP_TEXT;
    // One byte more than the text, for the terminator.
    Ui_AllocHeapText(element, text.size() + 1);
    Ui_SetElementText(element, std::string(text).c_str(), true);
}

// Masked to the font field, so a font number too large for the field loses its high bits.
uint32_t FontFlags(int32_t font) { return (static_cast<uint32_t>(font) << kElementFontShift) & EF_FONT; }

// The persons and mission persons carried, in chain order; a broken chain ends at the count.
template <typename Fn>
void ForEachCarried(ShipObject* ship, Fn fn) {
    int32_t guard = 0;
    // guard <= carriedCount allows at most carriedCount + 1 visits. The next link is read from p's
    // carriable links after fn returns, and a null link ends the walk.
    for (WorldObject* p = ship->header.firstCarried; p && guard <= ship->header.carriedCount; ++guard) {
        fn(p);
        CarriableObject* links = Obj_CarriableLinks(p);
        p = links ? links->nextInCarrier : nullptr;
    }
}

std::string_view NameOf(const WorldObject* object) {
    if (object->type == OBJ_LAND_UNIT) {
        const LandUnit* person = Land_AsUnit(object);
        // strnlen stops at the end of the array, so a name that fills it without a terminator
        // still gives a bounded view.
        return {person->name, strnlen(person->name, sizeof person->name)};
    }
    // Every type other than a land unit is read as a mission person.
    const auto* carried = reinterpret_cast<const MissionPerson*>(object);
    return {carried->name, strnlen(carried->name, sizeof carried->name)};
}

bool IsOfRole(const WorldObject* object, uint8_t role) {
    if (object->type != OBJ_LAND_UNIT) return false;
    const LandUnit* person = Land_AsUnit(object);
    // Either of the person's two kinds can match; a mission person never does.
    return person->kind == role || person->secondKind == role;
}

class ListFiller {
public:
    ListFiller(UiWindow* window, int32_t listId, const ShipContentsStyle& style)
        : window_(window), listId_(listId), style_(style), lineHeight_(ShipContents_LineHeight(style.font)) {}

    UiElement* Category(int32_t id, std::string_view title) {
        // A top-level row with no parent. A null return makes every Item under it return null too,
        // so a category that can't be added silently drops its items.
        UiElement* row = Ui_AddListRowById(window_, listId_, nullptr, kShipContentsHeaderHeight, 0);
        if (!row) return nullptr;
        row->id = id;
        // EF_AUTO_HEIGHT is the bit ShipContents_ToggleCategory flips to fold the category.
        row->flags |= EF_AUTO_HEIGHT | EF_CENTRE_X | EF_CENTRE_Y | FontFlags(style_.font);
        SetText(row, title);
        return row;
    }

    UiElement* Item(UiElement* category, std::string_view label, int32_t height = 0) {
        if (!category) return nullptr;
        // A height of 0 or less uses the font's line height.
        UiElement* row = Ui_AddListRowById(window_, listId_, category, height > 0 ? height : lineHeight_, 0);
        if (!row) return nullptr;
        row->flags |= EF_CENTRE_Y | FontFlags(style_.font);
        SetText(row, label);
        return row;
    }

    // An item row with its quantity right-aligned over it.
    void Counted(UiElement* category, std::string_view label, const std::string& quantity) {
        UiElement* row = Item(category, label);
        // The quantity is a child of the row, so ShipContents_RowAt climbs from a hit on it to the
        // row.
        UiElement* value = row ? Ui_NewChild(row) : nullptr;
        if (!value) return;
        value->rect = {0, 0, -1, -1};
        value->flags |= EF_RIGHT | EF_CENTRE_Y | EF_HIT_PARENT | FontFlags(style_.font);
        SetText(value, quantity);
    }

    void Officer(UiElement* category, WorldObject* person, std::vector<ShipContentsOfficer>& out) {
        UiElement* row = Item(category, NameOf(person), style_.officerRowHeight);
        UiElement* mark = row ? Ui_NewChild(row) : nullptr;
        if (!mark) return;
        const SpriteFrame* frame = Ui_ResolveSprite(style_.captainMark);
        // The mark is as wide as the captain sprite's frame, at least 1, or one line height when
        // the sprite does not resolve.
        const int32_t width = frame ? std::max(frame->width, 1) : lineHeight_;
        mark->rect = {-width, 0, -1, -1};
        mark->flags |= EF_HIT_PARENT;
        // Only rows whose mark child was created are recorded. The person is kept as a reference
        // and resolved again when marking.
        out.push_back({row, mark, Obj_MakeRef(person)});
    }

private:
    UiWindow* window_;
    int32_t listId_;
    const ShipContentsStyle& style_;
    int32_t lineHeight_;
};

void EmptyList(UiElement* list) {
    if (UiElement* container = list->firstChild) {
        while (container->firstChild) Ui_DestroyElement(container->firstChild);
        Ui_RelayoutList(container);
    }
    Ui_MakeList(list);
}

std::vector<WorldObject*> OfficersAboard(ShipObject* ship) {
    std::vector<WorldObject*> officers;
    ForEachCarried(ship, [&](WorldObject* p) {
        if (p->type == OBJ_LAND_UNIT && CountsAsOfficer(ship, Land_AsUnit(p))) officers.push_back(p);
    });
    return officers;
}

void FillGoodsArmsAndCrew(ListFiller& f, const ShipObject* ship, const ShipContentsStyle& style) {
    UiElement* cargo = f.Category(SC_CARGO, "Cargaison");
    for (size_t good = 0; good < kGoodCount; ++good) {
        // Without a name table, each goods row shows only its tonnage.
        const char* name = style.goodNames ? (*style.goodNames)[good] : "";
        f.Counted(cargo, name, Format("%d", WholeTons(ship->cargo[good])));
    }
    UiElement* arms = f.Category(SC_ARMS, "Armes");
    f.Counted(arms, "Canons", Format("%d", ship->guns));
    f.Counted(arms, "Mousquets", Format("%d", ship->muskets));
    f.Counted(arms, "Pistolets", Format("%d", ship->pistols));
    f.Counted(arms, "Grenades", Format("%d", ship->grenades));
    // Munitions are shown in tons, the load divided by kLoadPerTon, to two decimals.
    f.Counted(arms, "Munitions", Format("%.2f", static_cast<double>(ship->munitions) / kLoadPerTon));
    UiElement* crew = f.Category(SC_CREW, "Equipage");
    f.Counted(crew, "Troupes", Format("%d", ship->troops));
    f.Counted(crew, "Canonniers", Format("%d", ship->gunners));
    const int32_t minimum = gTuning.crewTable[Ship_ClassRow(ship)][kMinimumCrewColumn];
    f.Counted(crew, style.minimums ? Format("Marins (Min: %d)", minimum) : "Marins", Format("%d", ship->sailors));
}

void FillPersons(ListFiller& f, ShipObject* ship, UiElement* category, uint8_t role) {
    ForEachCarried(ship, [&](WorldObject* p) {
        if (IsOfRole(p, role)) f.Item(category, NameOf(p));
    });
}
}  // namespace

int32_t ShipContents_LineHeight(int32_t font) {
    // No display, no font table, a font outside 0..kFontCount-1 or a font without glyphs all give
    // the fixed 16; a real height is at least 1.
    if (!gDisplay || !gDisplay->fontTable || font < 0 || font >= static_cast<int32_t>(kFontCount))
        return kFallbackLineHeight;
    const SpriteBankEntry* glyphs = gDisplay->fontTable[font].glyphs;
    return glyphs ? std::max(Font_LineHeight(glyphs), 1) : kFallbackLineHeight;
}

std::vector<ShipContentsOfficer> ShipContents_Fill(UiWindow* window, int32_t listId, ShipObject* ship,
                                                   const ShipContentsStyle& style) {
    std::vector<ShipContentsOfficer> officerRows;
    UiElement* list = Ui_FindWindowElement(window, listId);
    // A missing list returns before the lock is taken; a null ship leaves the list emptied.
    if (!list) return officerRows;
    // The lock is held from the emptying through the captain marking and the final layout.
    LockGuard lock(gUiLock);
    EmptyList(list);
    if (!ship) return officerRows;
    ListFiller f(window, listId, style);
    FillGoodsArmsAndCrew(f, ship, style);
    const std::vector<WorldObject*> officers = OfficersAboard(ship);
    UiElement* officerRow =
        f.Category(SC_OFFICERS, style.minimums && officers.empty() ? "Officiers (Min: 1)" : "Officiers");
    for (WorldObject* officer : officers) f.Officer(officerRow, officer, officerRows);
    if (style.objects) {
        UiElement* objects = f.Category(SC_OBJECTS, "Objets");
        ForEachCarried(ship, [&](WorldObject* p) {
            if (p->type == OBJ_MISSION_PERSON) f.Item(objects, NameOf(p));
        });
    }
    f.Counted(f.Category(SC_LOOT, "Butin"), "Pesos", Format(style.pesosFormat, ship->pesos));
    FillPersons(f, ship, f.Category(SC_PASSENGERS, "Passagers"), kRolePassenger);
    FillPersons(f, ship, f.Category(SC_PRISONERS, "Prisonniers"), kRolePrisoner);
    f.Counted(f.Category(SC_BOATS, "Canots"), "Canots", Format("%u", ship->boatCount));
    // Each officer flagged captain re-marks every row, so with several flagged, the last in list
    // order keeps the mark.
    for (const ShipContentsOfficer& row : officerRows) {
        const WorldObject* person = Obj_Resolve(row.person);
        if (person && (person->flags & PF_CAPTAIN)) ShipContents_MarkCaptain(officerRows, person, style.captainMark);
    }
    if (list->firstChild) Ui_RelayoutList(list->firstChild);
    return officerRows;
}

void ShipContents_MarkCaptain(std::span<const ShipContentsOfficer> officers, const WorldObject* captain,
                              SpriteRef mark) {
    for (const ShipContentsOfficer& row : officers) {
        if (!row.mark) continue;
        // A null captain clears every mark.
        if (captain && Obj_Resolve(row.person) == captain) {
            Ui_SetImageKinds(row.mark, IMG_SPRITE);
            Ui_SetSprite(row.mark, mark);
        } else {
            Ui_SetImageKinds(row.mark, IMG_NONE);
            Ui_ClearImages(row.mark);
        }
    }
}

UiElement* ShipContents_RowAt(UiWindow* window, int32_t x, int32_t y) {
    if (!window || !window->firstElement) return nullptr;
    UiElement* hit = Ui_HitTestElements(window->firstElement->prev, window->elementCount, &window->rect, x, y, true);
    for (UiElement* e = hit; e; e = e->parent) {
        // Climbs from the hit element to the first list row that is not the container, so a hit on
        // a quantity or mark child gives its row.
        if ((e->flags & EF_LIST_ROW) && !(e->flags & EF_CONTAINER)) return e;
    }
    return nullptr;
}

bool ShipContents_ToggleCategory(UiElement* row) {
    UiElement* container = row ? row->parent : nullptr;
    // Only rows sitting directly in the list container qualify; an item row's parent is a category
    // row, so it returns false.
    if (!container || container->id != UIID_LIST || !(container->flags & EF_CONTAINER)) return false;
    LockGuard lock(gUiLock);
    row->flags ^= EF_AUTO_HEIGHT;
    Ui_RelayoutList(container);
    return true;
}
