// The port picture on arrival in a town where a dozen fleets lie moored, with the demo font and a
// biography: composing the pictures from a 611 x 600 town picture, and building the information
// text into its 1,200-line surface (the rumour kept, the news drawn afresh each time). A whole
// port frame on the demo port files: the screen's step and every window drawn, the side bar over
// the picture and its information text. A port frame with the market open on a twelve-ship fleet:
// a row's slider moved, the six rows' limits refreshed and every window drawn with its gauge. A
// port frame with the shipyard's trading panel open on a twelve-ship fleet, the listed ship turning.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/bench_screen.h"
#include "engine/files/game_folder.h"
#include "engine/files/memory_files.h"
#include "engine/gfx/font.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "game/startup.h"
#include "port/port_info_text.h"
#include "port/port_picture.h"
#include "port/port_screen.h"
#include "port/port_windows.h"
#include "portservices/market.h"
#include "portservices/shipyard_panels.h"
#include "portservices/yard_trade_panel.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "ships/fleet_ring.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"
#include "tools/demo_data.h"
#include "tools/demo_pixel_font.h"
#include "tools/demo_port.h"
#include "tools/demo_port_picture.h"

namespace {
// Every scene sets currentTown to this index and writes into gTowns[kTown]; no destructor resets
// that record, so the size, nation, prices and stock set by one benchmark are still there for the
// next.
constexpr uint8_t kTown = 21;
constexpr int32_t kFleets = 12;
// The information text is built into a rectangle from 0 to kTextWidth, so its surface is made one
// pixel wider than this.
constexpr int32_t kTextWidth = 596;
constexpr const char* kFontBankPath = "bench/port_fonts.spb";

// Sets up one town with the demo font and twelve moored computer fleets; the biography and font
// bank are held in memory before anything reads their paths.
class PortScene {
public:
    PortScene() {
        Tune_SetDefaults();
        Ship_InstallCleanup();
        gCampaign = CampaignState{};
        gCampaign.currentTown = kTown;
        gDate = {1680, 6, 2, 10, 12, 0, 0};
        gTowns[kTown].size = 400;
        gTowns[kTown].nation = kNationSpanish;
        File_HoldInMemory(DemoPort_BiographyPath(kTown, 1680), DemoPort_Biography(kTown, 1680));
        File_HoldInMemory(kFontBankPath, DemoFont_GlyphBank());
        glyphs_ = Sprite_LoadBank(kFontBankPath, true);
        fonts_ = Font_ReadTable(DemoFont_Table());
        // The glyph bank is bound and the display's font table pointed into fonts_ only when the
        // table was read; the destructor clears gDisplay->fontTable before fonts_ is destroyed, so
        // the display never keeps a dangling pointer.
        if (fonts_) Font_BindBank(fonts_->entries, glyphs_, true);
        if (fonts_) gDisplay->fontTable = fonts_->entries.data();
        gPlayerFlagship = Ship_Object(Ship_Create(CLASS_GALLEON, kSidePlayer));
        // Sides come from n % 8, with 5 mapped to 0, and sizes from 1 + n % 6: n = 5 gives side 0
        // with six ships, and n = 13 gives side 0 with two.
        for (int32_t n = 0; n < kFleets; ++n) AddFleet(static_cast<uint8_t>(n % 8 == 5 ? 0 : n % 8), 1 + n % 6);
        // A one-entry bank serves as the info surface, kPortInfoLines high;
        // Port_ReleaseInfoSurface frees it in the destructor.
        gPortInfoSurface.entries = std::vector<SpriteBankEntry>(1);
        gPortInfoSurface.entries[0].surface = Surface_Create(kTextWidth + 1, kPortInfoLines);
        gPortInfoSurface.entries[0].flags = 0;
    }
    ~PortScene() {
        Port_ReleaseInfoSurface();
        Obj_DestroyAll();
        gPlayerFlagship = nullptr;
        gDisplay->fontTable = nullptr;
        Sprite_FreeBank(glyphs_);
        File_ReleaseHeldFiles();
        Surface_Release(picture);
    }
    PortScene(const PortScene&) = delete;
    PortScene& operator=(const PortScene&) = delete;

    // Created during member initialisation, before the constructor body runs, and released last in
    // the destructor.
    Surface* picture = Surface_Create(kPortPictureWidth, kPortPictureHeight);

private:
    // Builds a leader plus size - 1 sloops, then marks the leader as an in-port fleet leader bound
    // for kTown at berth 1, which is what makes it count as moored here.
    static void AddFleet(uint8_t side, int32_t size) {
        ShipObject* leader = Fleet_MakeLeader(Ship_Create(CLASS_FLUYTE, side));
        for (int32_t n = 1; n < size; ++n) Fleet_Join(Ship_Create(CLASS_SLOOP, side), leader);
        leader->header.side = side;
        leader->header.flags |= OF_IN_PORT | OF_FLEET_LEADER;
        leader->destinationTown = kTown;
        leader->berth = 1;
    }

    SpriteBank* glyphs_ = nullptr;
    std::unique_ptr<FontTable> fonts_;
};

void BM_PortPictureAndInfoText(benchmark::State& state) {
    bench_screen::Display display;
    PortScene scene;
    int32_t height = 0;
    for (auto _ : state) {
        Port_ComposePicture(scene.picture);
        // The rectangle's bottom is kPortInfoLines - 1 so the text stays inside the surface; the
        // last height returned is reported as a counter.
        height = Port_BuildInfoText({0, 0, kTextWidth, kPortInfoLines - 1}, kTextWidth);
        benchmark::DoNotOptimize(height);
    }
    state.counters["text height"] = height;
}
BENCHMARK(BM_PortPictureAndInfoText)->Unit(benchmark::kMillisecond);

// The budget of one frame at 60 frames a second, in milliseconds.
constexpr double kFrameMs = 1000.0 / 60.0;

bool WritePortFolder() {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "brinemark_port_screen_bench";
    std::filesystem::create_directories(folder);
    File_SetGameFolder(folder);
    // The && stops at a failed palette write, so the port files are then never written and the
    // benchmark is skipped.
    return DemoData_WritePalette() && DemoPort_WriteFiles();
}

void BM_PortScreenFrame(benchmark::State& state) {
    if (!WritePortFolder()) {
        state.SkipWithError("the demo port files could not be written");
        return;
    }
    Game_InstallHooks();
    bench_screen::Display display;
    PortScene scene;
    bench_screen::EnterEndingFadesAtOnce(Port_ScreenInit);
    // SkipWithError does not return, but a skipped state runs no iterations, so the loop is passed
    // over and gScreenExit still runs.
    if (!Port_Window(PW_SIDE_BAR)) state.SkipWithError("the port screen made no side bar");
    double frameMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        gScreenStep();
        Ui_ForgetUncovered();
        benchmark::DoNotOptimize(Ui_DrawAllWindows());
        // Only the step and the drawing are timed, not the benchmark's own loop overhead.
        frameMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    // The mean frame time as a percentage of the budget: 4.17 ms a frame gives about 25%.
    state.counters["share_of_16.7ms_%"] = 100.0 * frameMs / static_cast<double>(state.iterations()) / kFrameMs;
    gScreenExit();
}
BENCHMARK(BM_PortScreenFrame)->Unit(benchmark::kMillisecond);

constexpr const char* kPortBankPath = "bench/port_fp.spb";
constexpr int32_t kMarketShips = 12;

void BM_PortFrameWithTheMarket(benchmark::State& state) {
    bench_screen::Display display;
    PortScene scene;
    File_HoldInMemory(kPortBankPath, DemoPort_Bank());
    gPortBank = Sprite_LoadBank(kPortBankPath, true);
    // Removes the scene's fleets and flagship, so only the market fleet of a galleon and eleven
    // brigs exists.
    Obj_DestroyAll();
    ShipObject* flagship = Ship_Create(CLASS_GALLEON, kSidePlayer);
    gPlayerFlagship = Ship_Object(flagship);
    flagship->pesos = 50000;
    for (int32_t n = 1; n < kMarketShips; ++n) Fleet_Join(Ship_Create(CLASS_BRIG, kSidePlayer), flagship);
    gTowns[kTown].attitudeBase = 4;
    gTowns[kTown].wealth = 100000;
    gTowns[kTown].price.fill(60.0f);
    gTowns[kTown].stock.fill(300.0f);
    Port_CreateWindows(DemoPort_Layout(), gPortBank);
    UiWindow* market = Port_Window(PW_TRADE);
    Ui_OpenWindow(market, PLACE_LAYOUT);
    UiElement* slider = Ui_FindWindowElement(market, MK_SLIDER + 2);
    int32_t value = 0;
    for (auto _ : state) {
        // The slider value cycles through 0, 7, 14, 21, 28, 35, 2, 9, and so on, always below 40,
        // so each frame moves it to a new position.
        value = (value + 7) % 40;
        Ui_SendEvent(market, slider, UIEV_ACTIVATED, value);
        Ui_ForgetUncovered();
        benchmark::DoNotOptimize(Ui_DrawAllWindows());
    }
    // The windows and the port bank are torn down here, before the scene's destructor runs;
    // gPortWindows is emptied so no stale window pointer outlives its window.
    Ui_DestroyAllWindows();
    gPortWindows.fill(nullptr);
    Sprite_FreeBankRef(&gPortBank);
}
BENCHMARK(BM_PortFrameWithTheMarket)->Unit(benchmark::kMillisecond);

// Sets up a shipyard with six of each ship in stock and a player fleet of a galleon and eleven
// frigates; the ships for sale are filled before the windows are created.
class YardScene {
public:
    YardScene() {
        Tune_SetDefaults();
        Ship_InstallCleanup();
        gCampaign = CampaignState{};
        gCampaign.currentTown = kTown;
        TownRecord& town = gTowns[kTown];
        town.attitudeBase = 5;
        town.wealth = 20000;
        town.shipyardCash = 50000;
        for (size_t row = 0; row < town.shipyardStock.size(); ++row) town.shipyardStock[row] = 6;
        ShipObject* flagship = Ship_Create(CLASS_GALLEON, kSidePlayer);
        flagship->pesos = 100000;
        gPlayerFlagship = Ship_Object(flagship);
        for (int32_t n = 1; n < kFleets; ++n) Fleet_Join(Ship_Create(CLASS_FRIGATE, kSidePlayer), flagship);
        Yard_FillShipsForSale();
        Port_CreateWindows(DemoPort_Layout(), nullptr);
        Ui_OpenWindow(Port_Window(PW_REPAIR_SHIP), PLACE_LAYOUT);
        // Sends a release event to element 1 of the repair window before any frame is drawn.
        Ui_SendEvent(Port_Window(PW_REPAIR_SHIP), Ui_FindWindowElement(Port_Window(PW_REPAIR_SHIP), 1), UIEV_RELEASED);
    }
    // The windows are destroyed before the yard lists and ship objects they show.
    ~YardScene() {
        Ui_DestroyAllWindows();
        gPortWindows.fill(nullptr);
        gYardFleet.clear();
        Yard_FreeOffers();
        Obj_DestroyAll();
        gPlayerFlagship = nullptr;
    }
    YardScene(const YardScene&) = delete;
    YardScene& operator=(const YardScene&) = delete;
};

void BM_YardTradingPanelFrame(benchmark::State& state) {
    bench_screen::Display display;
    YardScene scene;
    uint8_t heading = 0;
    for (auto _ : state) {
        // The heading wraps as a uint8_t, so a step of 4 takes the listed ship through a full turn
        // every 64 frames.
        heading = static_cast<uint8_t>(heading + 4);
        // Guarded, since the yard fleet list can be empty.
        if (!gYardFleet.empty()) Yard_SetShipSprite(0, heading, gYardFleet.front().Object());
        Ui_DrawAllWindows();
    }
    state.counters["fleet entries"] = static_cast<double>(gYardFleet.size());
    state.counters["offers"] = static_cast<double>(gYardOffers.size());
}
BENCHMARK(BM_YardTradingPanelFrame)->Unit(benchmark::kMillisecond);
}  // namespace
