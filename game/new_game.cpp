/*
 * Starts a new campaign from gNewGameSettings. Screen_NewGame tears down the old world, then
 * resets the date and campaign state. It then creates the player's fleet, clears the mission, and
 * builds the economy and governor data of the start year. Finally it marks the campaign running
 * and enters the sea map. The order matters: gCampaign is replaced wholesale before the fleet and
 * world write into it, and BuildWorld needs gPlayerFlagship for the camera.
 */
#include "game/new_game.h"

#include <algorithm>
#include <cstring>

#include "economy/player_fleet.h"
#include "economy/script_schedule.h"
#include "economy/world_setup.h"
#include "economy/year_records.h"
#include "engine/core/flags.h"
#include "engine/shell/app_shell.h"
#include "game/world_teardown.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/campaign_lists.h"
#include "runtime/clock.h"
#include "runtime/loading_screen.h"
#include "runtime/mission.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "seamap/map_panel_block.h"
#include "seamap/map_screen.h"
#include "ships/spoils_pool.h"
#include "ships/wind_field.h"

namespace {
constexpr uint16_t kFirstCampaignYear = 1624;
// Every governor receives the player from this date on.
constexpr CampaignDate kGovernorsReceiveFrom{kFirstCampaignYear, 1, 0, 1, 0, 0, 0};
constexpr std::array<uint16_t, 3> kNoArrestDate{kFirstCampaignYear, 1, 0};

// The settings' name may lack its NUL: it is cut to the field, which keeps one.
template <size_t N, size_t M>
void CopyText(char (&to)[N], const char (&from)[M]) {
    // Copies at most N - 1 characters, so the terminator always fits. For example, with a 40-byte
    // source and a 32-byte field, at most 31 characters are copied and to[31] ends the text.
    const size_t length = strnlen(from, std::min(M, N - 1));
    std::memcpy(to, from, length);
    to[length] = '\0';
}

// With no screen to leave, the loading picture stands while the world is built.
void ClearWorld() {
    if (!gScreenExit) Screen_ShowLoading();
    World_TearDown();
    Flags_Set(FLAG_INPUT_SUSPENDED);
}

void StartCampaignState(const NewGameSettings& settings) {
    // The campaign starts in month 0 of the chosen year, and the wind is started for that same
    // month.
    gDate = CampaignDate{settings.startYear, 0, 0, 1, 0, 0, 0};
    Wind_StartMonth(0);
    // Every field not set below keeps CampaignState's default value.
    gCampaign = CampaignState{};
    CopyText(gCampaign.captainName, settings.captainName);
    gCampaign.homeTown = settings.homeTown;
    gCampaign.currentTown = settings.homeTown;
    gCampaign.bounty = -1;
    gCampaign.nation = kNoNation;
    gCampaign.morale = 100;
    gCampaign.startDate = gDate;
    Map_ResetPanelBlock();
}

void BuildWorld() {
    Script_LoadSchedule(kSchedulePath);
    Econ_SetupNewWorld();
    const int slot = Econ_YearSlot(gDate.year);
    // Only the start year's slot of each governor is given the receive date.
    for (GovernorYears& years : gGovernorYears) years[static_cast<size_t>(slot)].receiveFrom = kGovernorsReceiveFrom;
    Spoils_Reset(gDockPool, 0);
    // The camera and its goal both start on the flagship, so the map opens without panning.
    gCameraX = gCameraGoalX = gPlayerFlagship->x;
    gCameraY = gCameraGoalY = gPlayerFlagship->y;
    gCampaign.infamy = static_cast<uint32_t>(gTuning.startInfamy);
    gCampaign.startGold = static_cast<float>(gTuning.startGold);
    gCampaign.arrestDate = kNoArrestDate;
}
}  // namespace

void Screen_NewGame() {
    ClearWorld();
    StartCampaignState(gNewGameSettings);
    Screen_CreatePlayerFleet(&gNewGameSettings);
    Mission_Clear(gCampaign.mission);
    // Without a flagship the world is not built, yet the campaign is still flagged running and the
    // sea map is entered.
    if (gPlayerFlagship) BuildWorld();
    Flags_Set(FLAG_CAMPAIGN_RUNNING);
    gCampaign.extraShares = 0;
    Camp_UpdateLevel();
    gCampaign.standingAdjustment = kStartStandingAdjustment;
    Map_Enter();
}
