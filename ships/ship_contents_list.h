#pragma once
// A list of what a ship carries, one expanded category row per kind of load with its item rows:
// the port's ship information windows and the logbook's ship page show it, each in its own style.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/ui/ui_element.h"
#include "runtime/goods.h"
#include "runtime/object_ref.h"

struct ShipObject;
struct UiWindow;

// The category rows' ids.
enum ShipContentsCategory : int32_t {
    SC_CARGO = 1,
    SC_ARMS = 2,
    SC_CREW = 3,
    SC_OFFICERS = 4,
    SC_LOOT = 5,
    SC_PASSENGERS = 6,
    SC_PRISONERS = 7,
    SC_OBJECTS = 8,
    SC_BOATS = 9,
};
constexpr int32_t kShipContentsHeaderHeight = 20;

struct ShipContentsStyle {
    int32_t font = 0;  // every row's text
    const std::array<const char*, kGoodCount>* goodNames = nullptr;
    const char* pesosFormat = "%d";
    bool objects = false;   // the mission persons carried, under "Objets", after the officers
    bool minimums = false;  // the class's minimum after "Marins", and "Officiers" asks for one when none is aboard
    SpriteRef captainMark;  // right-aligned on the captain's row
    int32_t officerRowHeight = 0;
};

// An officer's row, the child that shows the captain mark, and the officer.
struct ShipContentsOfficer {
    UiElement* row = nullptr;
    UiElement* mark = nullptr;
    ObjRef person;
};

// The line height of a font of the display's table; a fixed height when there is none.
int32_t ShipContents_LineHeight(int32_t font);
// Empties the window's list element and fills it with the ship's categories in this order: cargo,
// arms, crew, officers, (objects,) loot, passengers, prisoners, boats. The officers' rows come back
// in list order, the captain's marked.
std::vector<ShipContentsOfficer> ShipContents_Fill(UiWindow* window, int32_t listId, ShipObject* ship,
                                                   const ShipContentsStyle& style);
// Shows the mark on the captain's row and clears it on the others.
void ShipContents_MarkCaptain(std::span<const ShipContentsOfficer> officers, const WorldObject* captain,
                              SpriteRef mark);
// The list row under the mouse: the deepest row hit, or null.
UiElement* ShipContents_RowAt(UiWindow* window, int32_t x, int32_t y);
// A category row (one of the list's top rows) folds or unfolds; false for any other element.
bool ShipContents_ToggleCategory(UiElement* row);
