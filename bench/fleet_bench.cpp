// The fleet panel with twelve ships and a quay holding every kind (2,000 t of goods, 1,000 men,
// 40 persons): opening the panel (its slots, markers and the quay list), and loading a selection
// of every kind onto the fleet through "DockToFleet", which runs under gUiLock.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "bench/bench_screen.h"
#include "engine/core/locks.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "port/fleet_panel.h"
#include "port/port_windows.h"
#include "runtime/campaign.h"
#include "runtime/land_records.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "ships/fleet_ring.h"
#include "ships/people_aboard.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "ships/spoils_pool.h"
#include "ships/unit_kinds.h"
#include "tools/demo_port.h"

namespace {
constexpr int32_t kShips = 12;
constexpr int32_t kPersons = 40;
// 2,000 t divided by 14, about 142.9 t, is put into every goods slot of the quay.
constexpr float kTonsPerGood = 2000.0f / 14.0f;

// The constructor starts a fresh campaign in town 3, creates the port windows and stocks the quay.
// The destructor empties the quay and destroys the windows and every object.
class FleetScene {
public:
    FleetScene() {
        Tune_SetDefaults();
        Ship_InstallCleanup();
        gCampaign = CampaignState{};
        gCampaign.currentTown = 3;
        Port_CreateWindows(DemoPort_Layout(), nullptr);
        Restock();
    }
    ~FleetScene() {
        Spoils_Reset(gDockPool, 0);
        Ui_DestroyAllWindows();
        // The window pointers are cleared because the windows they point to were just destroyed.
        gPortWindows.fill(nullptr);
        Obj_DestroyAll();
        gPlayerFlagship = nullptr;
    }
    FleetScene(const FleetScene&) = delete;
    FleetScene& operator=(const FleetScene&) = delete;

    // Twelve empty ships and a full quay, made afresh.
    static void Restock() {
        Spoils_Reset(gDockPool, 0);
        Obj_DestroyAll();
        // The first galleon becomes the flagship and the other eleven join its fleet, giving
        // twelve ships in all.
        ShipObject* flagship = Ship_Create(CLASS_GALLEON, kSidePlayer);
        gPlayerFlagship = Ship_Object(flagship);
        for (int32_t n = 1; n < kShips; ++n) Fleet_Join(Ship_Create(CLASS_GALLEON, kSidePlayer), flagship);
        gDockPool.goods.fill(kTonsPerGood);
        gDockPool.cannons = 200;
        gDockPool.muskets = gDockPool.pistols = gDockPool.grenades = 300;
        gDockPool.munitions = 100.0f * 2048.0f;
        gDockPool.troops = gDockPool.gunners = 300;
        gDockPool.sailors = 400;
        gDockPool.pesos = 50000;
        gDockPool.boatCount = 12;
        // Of the 40 persons, 14 (n divisible by 3) are pirate officers and the rest are kind 50.
        // Of those, 13 are passengers and 13 are prisoners. A failed Obj_Create is skipped, so the
        // quay can end up with fewer persons.
        for (int32_t n = 0; n < kPersons; ++n) {
            WorldObject* person = Obj_Create(OBJ_LAND_UNIT);
            if (!person) continue;
            LandUnit* unit = Land_AsUnit(person);
            unit->kind = n % 3 == 0 ? kUnitPirateOfficer : 50;
            unit->secondKind = n % 3 == 1 ? kRolePassenger : n % 3 == 2 ? kRolePrisoner : 0;
            std::snprintf(unit->name, sizeof unit->name, "Personne %d", n);
            person->side = kSidePlayer;
            Spoils_AddPerson(gDockPool, person);
        }
    }

    static void Open() { Ui_OpenWindow(Port_Window(PW_FLEET), PLACE_LAYOUT); }
    static void Close() { Ui_SendEvent(Port_Window(PW_FLEET), nullptr, UIEV_CLOSE_REQUEST); }

    // Marks every cell of every slot selected and sets the second state on each cell that has a
    // row element, so the panel shows the selection.
    static void SelectEverything() {
        for (auto& cells : gFleetPanel.cells) {
            for (PanelCell& cell : cells) {
                cell.selected = 1;
                if (cell.row) Ui_SetState2(cell.row);
            }
        }
    }
};

// Only the opening is timed. The lock is held until the end of the iteration, so the untimed close
// also runs under gUiLock.
void BM_FleetPanelOpening(benchmark::State& state) {
    bench_screen::Display display;
    FleetScene scene;
    for (auto _ : state) {
        LockGuard lock(gUiLock);
        FleetScene::Open();
        state.PauseTiming();
        FleetScene::Close();
        state.ResumeTiming();
    }
    state.counters["ships"] = static_cast<double>(kShips);
}
BENCHMARK(BM_FleetPanelOpening)->Unit(benchmark::kMillisecond);

// Each iteration restocks the quay, opens the panel, selects everything, sets load mode 1 and
// opens the dock-to-fleet window, all outside the timing. Only the close request sent to that
// window, under gUiLock, is timed.
void BM_FleetPanelLoadEveryKindSelected(benchmark::State& state) {
    bench_screen::Display display;
    FleetScene scene;
    for (auto _ : state) {
        state.PauseTiming();
        FleetScene::Restock();
        FleetScene::Open();
        FleetScene::SelectEverything();
        gFleetPanel.loadMode = 1;
        UiWindow* window = Port_Window(PW_DOCK_TO_FLEET);
        Ui_OpenWindow(window, PLACE_SCREEN_CENTRE);
        state.ResumeTiming();
        {
            LockGuard lock(gUiLock);
            Ui_SendEvent(window, nullptr, UIEV_CLOSE_REQUEST);
        }
        state.PauseTiming();
        FleetScene::Close();
        state.ResumeTiming();
    }
    // These counters show what was left on the quay after the last iteration's load.
    float left = 0;
    for (float tons : gDockPool.goods) left += tons;
    state.counters["tons left"] = left;
    state.counters["persons left"] = static_cast<double>(gDockPool.people.size());
}
BENCHMARK(BM_FleetPanelLoadEveryKindSelected)->Unit(benchmark::kMillisecond);
}  // namespace
