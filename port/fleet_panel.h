#pragma once
// The fleet panel ("Fleet"): the player's first twelve ships in slots and the quay (gDockPool) as
// a list of nine categories whose items the player selects and moves, a step at a time with the
// slots' arrows or in bulk. One panel exists at a time: its state is this module's.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/surface.h"
#include "runtime/object_ref.h"

struct ShipObject;
struct UiElement;
struct UiEvent;
struct UiWindow;
struct WorldObject;

constexpr int32_t kFleetSlots = 12;

enum QuayCategory : int32_t {
    QC_CARGO = 1,
    QC_ARMS = 2,
    QC_CREW = 3,
    QC_OFFICERS = 4,
    QC_PESOS = 5,
    QC_PASSENGERS = 6,
    QC_PRISONERS = 7,
    QC_OBJECTS = 8,
    QC_BOATS = 9,
};
constexpr int32_t kQuayCategories = 9;

// Items of the arms and crew categories, in their row order.
enum QuayArm : int32_t { QA_CANNONS, QA_MUSKETS, QA_PISTOLS, QA_GRENADES, QA_MUNITIONS };
enum QuayCrew : int32_t { QM_TROOPS, QM_GUNNERS, QM_SAILORS };

// The "Fleet" window's own elements.
enum FleetPanelId : int32_t {
    FP_DESTROY = 99,
    FP_LOAD_ALL = 100,
    FP_UNLOAD_ALL = 109,
    FP_QUAY_LABEL = 1111,
    FP_MARKER = 1000,  // + slot
    FP_LIST = 10000,
    FP_EXPAND = 10001,
    FP_COLLAPSE = 10002,
    FP_QUAY_PICTURE = 11000,
    FP_FLAGSHIP_MARKER = 25001,  // + slot
};
// A slot's elements: the part + 10 x slot.
enum FleetSlotPart : int32_t {
    FS_LOAD = 101,
    FS_UNLOAD = 102,
    FS_PREVIOUS = 103,
    FS_NEXT = 104,
    FS_TITLE = 105,
    FS_AMOUNT = 106,
    FS_NAME = 107,
    FS_PICTURE = 108,
    FS_GAUGE = 110,
};
constexpr int32_t FleetMgr_SlotId(int32_t slot, int32_t part) { return part + 10 * slot; }

// Port bank entries the panel shows.
enum FleetBankEntry : uint16_t {
    FB_CLASS_SOUND = 30,
    FB_GAUGE = 33,
    FB_CLASS_WORN = 62,
    FB_ROW = 66,
    FB_QUAY = 72,
    FB_HEADER = 79,
    FB_PESOS = 80,
    FB_UNDERMANNED = 90,
};

// One selectable quay item: its row (whose first child shows the quantity) and, for the person
// categories, the person or mission person it stands for.
struct PanelCell {
    int32_t selected = 0;
    UiElement* row = nullptr;
    ObjRef object;
};

// The persons of a person category a slot shows: the person and its place among those aboard.
struct SlotPersons {
    std::array<ObjRef, kFleetSlots> person{};
    std::array<int32_t, kFleetSlots> index{};
};

struct FleetPanelState {
    std::vector<ShipObject*> ships;                             // slot order, from the flagship along the ring
    std::vector<float> loadTons;                                // each ship's load / 2048, bookkeeping only
    std::vector<int32_t> cannotSail;                            // set by the check after loading everything
    std::array<std::vector<PanelCell>, kQuayCategories> cells;  // by category - 1
    std::vector<UiElement*> expanded;                           // category rows, in opening order
    std::vector<UiElement*> selectedRows;
    // The ship information windows' officer cells, one list per slot.
    std::array<std::vector<PanelCell>, kFleetSlots> shipInfoCells;
    std::array<SlotPersons, 4> shown;  // officers, passengers, prisoners, mission persons
    std::array<int32_t, kFleetSlots> roundResults{};
    int32_t shownCategory = QC_CARGO;  // what the slots' title and amount show
    int32_t shownItem = 0;
    uint8_t currentShip = 0;
    int32_t newFlagship = -1;
    int32_t step = 1;
    int32_t repeat = 0;
    int32_t unloadMode = 0;  // 0 everything, 1 the selection
    int32_t loadMode = 0;
    int32_t selectedCount = 0;
    int32_t ladenWarned = 0;
    ObjRef toolTipOfficer;
    UiWindow* window = nullptr;
};
extern FleetPanelState gFleetPanel;

int FleetMgr_FleetPanelHandler(UiEvent* event);
// A row of the quay list under the parent row, drawn with the row background; null without a
// window or a parent. The second and fifth arguments are not used.
UiElement* FleetMgr_AddRowItem(UiWindow* window, void* unused, UiElement* parent, int32_t id, int32_t unused2,
                               const char* text);
// The draw routine of a slot's load gauge: the fill sprite shown from the bottom up in proportion
// to the ship's load.
void FleetMgr_DrawLoadGauge(UiElement* element, const ClipRect* clip, const ClipRect* rect);

// Shared by the panel's transfers.
bool FleetMgr_IsPersonCategory(int32_t category);
std::vector<PanelCell>& FleetMgr_Cells(int32_t category);
// The persons a person category's slots show.
SlotPersons& FleetMgr_Shown(int32_t category);
// The persons of a person category aboard the ship, in its people chain's order.
std::vector<WorldObject*> FleetMgr_PersonsAboard(ShipObject* ship, int32_t category);
// The ship's amount of a quantity item, or the shown person's short name, as a slot shows it.
std::string FleetMgr_ShipAmountText(int32_t slot, int32_t category, int32_t item);
// Every quantity text, header font and person row of the list brought in line with the quay;
// rows of persons gone from it (moved or dead) go, new ones come.
void FleetMgr_RefreshQuay();
// Every slot's title and amount for the item shown.
void FleetMgr_RefreshSlots();
void FleetMgr_DeselectAll();
// Every slot shows its first person of the category aboard, or none.
void FleetMgr_ShowFirstPersons(int32_t category);
void FleetMgr_ShowFirstPerson(int32_t slot, int32_t category);
void FleetMgr_ShowPersonArrows(bool show);
void FleetMgr_SelectSlot(int32_t slot);
void FleetMgr_CloseShipInfos();
// The open person category, 0 when none is expanded.
int32_t FleetMgr_OpenPersonCategory();
// The transfers: a slot's arrows and browse buttons (activation), the bulk buttons (release).
void FleetMgr_SlotArrow(UiEvent* event);
void FleetMgr_LoadAll(UiEvent* event);
void FleetMgr_UnloadAll(UiEvent* event);
