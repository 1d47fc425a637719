#include "tools/demo_game_folder.h"

#include <cstdint>
#include <span>
#include <string_view>

#include "economy/demo_world.h"
#include "economy/econ_tables.h"
#include "engine/files/file_library.h"
#include "runtime/campaign_map.h"
#include "runtime/mission_lists.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "ships/fleet_type.h"
#include "ships/wind_field.h"
#include "tools/demo_battle.h"
#include "tools/demo_campaign.h"
#include "tools/demo_combat.h"
#include "tools/demo_data.h"
#include "tools/demo_economy.h"
#include "tools/demo_frontend_logbook.h"
#include "tools/demo_frontend_menu.h"
#include "tools/demo_governor_clips.h"
#include "tools/demo_governor_texts.h"
#include "tools/demo_land.h"
#include "tools/demo_nav.h"
#include "tools/demo_port.h"
#include "tools/demo_port_picture.h"
#include "tools/demo_sailing.h"
#include "tools/demo_seamap.h"
#include "tools/demo_share_out.h"
#include "tools/demo_startup.h"
#include "tools/demo_terrain.h"
#include "tools/demo_town_routes.h"
#include "tools/demo_town_scene.h"
#include "tools/demo_trial.h"
#include "tools/demo_victory.h"
#include "tools/demo_voyage.h"

namespace {
// The demo's start fleet takes the released game file's gunners and cannons (the built-in block's
// 255 gunners and 96 cannons are placeholders); its 50 sailors and 50 troops stay, for the landing.
constexpr uint8_t kDemoStartGunners = 24;
constexpr uint8_t kDemoStartGuns = 8;

// The demo's ships make their best way with the wind anywhere from the quarter to the beam, and
// lose it only close-hauled: a flagship chasing fleeing traders across the wind gains on them.
TunePolar DemoSailingPolar() {
    TunePolar polar{};
    for (auto& row : polar) {
        for (size_t column = 0; column < row.size(); ++column) {
            if (column < 5)
                row[column] = 75;
            else if (column <= 20)
                row[column] = 100;
            else if (column < 31)
                row[column] = static_cast<int8_t>(100 - 8 * (static_cast<int>(column) - 20));
            else
                row[column] = -1;
        }
    }
    return polar;
}

bool WriteTuningBlock() {
    TuningBlock block = Tune_Defaults();
    block.startGunners = kDemoStartGunners;
    block.startGuns = kDemoStartGuns;
    block.sailingPolar = DemoSailingPolar();
    return File_Write(kTuningPath, Tune_Encode(block));
}

bool WriteText(std::string_view path, std::string_view text) {
    return File_Write(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// The demo gives no missions: both lists are there, and empty.
bool WriteMissionLists() {
    return File_CreateFolder("Data/Missions") && WriteText(kMainMissionListPath, Mission_EncodeMainList({})) &&
           WriteText(kMissionTownListPath, Mission_EncodeTownList({}));
}

// The fleet composition file names its seven kinds; nothing reads their lines.
bool WriteFleetComposition() {
    return WriteText(kFleetCompositionPath, "TRADE\nGUARD\nPATROL\nPIRATE\nPIRATEHUNTER\nCONTROLLED\nMISSION\n");
}

// The sea chart keeps off the demo mask's islands and docks the demo world's towns.
bool WriteSeaChart() {
    Camp_LoadExploredMask(kSeaMaskPath);
    Econ_ReadTownCoords(kTownCoordsPath);
    std::vector<DemoChartTown> towns;
    for (uint8_t town : kDemoPlaces) towns.push_back({town, gTowns[town].x, gTowns[town].y});
    return DemoNav_WriteFiles(towns);
}

// The game's own data files, beside the engine's start-up files.
bool WriteGameFiles() {
    File_CreateFolder("data");
    return WriteTuningBlock() && WriteFleetComposition() && WriteMissionLists() &&
           Wind_WriteDemoFile("data/winds.wmp", 96, 64) && Demo_WriteTerrain() && DemoCampaign_WriteOfficerNames() &&
           DemoCampaign_WriteSeaMask() && Econ_WriteDemoWorld() && WriteSeaChart() && DemoStartup_WriteFiles() &&
           DemoCombat_WriteAttackPaths() && DemoSeamap_WriteFiles() && DemoMenu_WriteFiles() &&
           DemoLogbook_WriteFiles() && DemoEconomy_WriteFiles() && DemoSailing_WriteFiles() &&
           DemoVoyage_WriteFiles() && DemoBattle_WriteFiles() && DemoVictory_WriteFiles() && DemoLand_WriteFiles() &&
           DemoTownScene_WriteFiles() && DemoTownRoutes_WriteFiles() && DemoTrial_WriteFiles() &&
           DemoPort_WriteFiles() && DemoPort_WriteBiographies() && DemoGovernor_WriteFiles() &&
           DemoGovernorClips_WriteFiles() && DemoShareOut_WriteFiles();
}
}  // namespace

bool DemoFolder_WriteAll() {
    return DemoData_WritePalette() && DemoData_WriteColourTables() && DemoData_WriteSineTable() &&
           DemoData_WriteConfig() && DemoData_WriteGuiFiles() && WriteGameFiles();
}
