/*
 * Installs the game's routines into the engine's hook tables and performs the start-up load that
 * lasts the whole run, together with the shutdown that frees it. Game_InstallHooks must come
 * first, since it stores Screen_StartupLoad and Screen_Shutdown in gGameHooks. The load seeds the
 * random generator, reads the mission lists and shows the loading screen. It then loads the shared
 * pictures, game tables, sound and options, and world shapes, and ends by naming the menu as the
 * next screen. The shutdown stops the threads, runs the current screen's exit, and then frees the
 * same data. The display keeps a pointer into gBlendTable, which is why these steps run in order.
 */
#include "game/startup.h"

#include "battle/landing_deploy.h"
#include "battle/town_dialogs.h"
#include "economy/script_schedule.h"
#include "economy/world_setup.h"
#include "economy/year_records.h"
#include "engine/audio/effect_tables.h"
#include "engine/audio/sound_system.h"
#include "engine/audio/sound_world.h"
#include "engine/config/config_file.h"
#include "engine/core/debug_link.h"
#include "engine/core/locks.h"
#include "engine/core/random.h"
#include "engine/files/file_library.h"
#include "engine/gfx/anim_bank.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/math.h"
#include "engine/gfx/palette.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/platform/clock.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_shared_files.h"
#include "engine/video/advisor.h"
#include "frontend/logbook.h"
#include "frontend/logbook_names.h"
#include "frontend/menu_screen.h"
#include "game/game_keys.h"
#include "game/mission_land.h"
#include "game/save_game.h"
#include "landbattle/land_morale.h"
#include "landbattle/town_scene_load.h"
#include "landbattle/unit_projectiles.h"
#include "landbattle/unit_tick.h"
#include "port/port_screen.h"
#include "portservices/gov_portrait.h"
#include "portservices/gov_talk.h"
#include "runtime/building_outlines.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/campaign_map.h"
#include "runtime/campaign_names.h"
#include "runtime/clock.h"
#include "runtime/loading_screen.h"
#include "runtime/mission_lists.h"
#include "runtime/mission_save.h"
#include "runtime/overlay_anim.h"
#include "runtime/port_texts.h"
#include "runtime/render_list.h"
#include "runtime/screen_fade.h"
#include "runtime/startup_tables.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "runtime/world_hooks.h"
#include "runtime/world_object.h"
#include "seamap/beaches.h"
#include "seamap/geo_chunks.h"
#include "seamap/map_chunks.h"
#include "seamap/sail_screen.h"
#include "seamap/terrain.h"
#include "ships/attack_paths.h"
#include "ships/combat_gunnery.h"
#include "ships/fleet_campaign.h"
#include "ships/fleet_type.h"
#include "ships/land_objects.h"
#include "ships/nav_network.h"
#include "ships/ship_banks.h"
#include "ships/ship_create.h"
#include "ships/ship_hooks.h"
#include "ships/spoils_pool.h"
#include "ships/town_losses.h"
#include "ships/wind_field.h"

namespace {
constexpr const char* kPalettePath = "data/palette.dat";
constexpr const char* kBlendTablePath = "data/trans.dat";
constexpr const char* kShadeTablePath = "data/fade.dat";
constexpr const char* kSineTablePath = "Data/SinTable.dat";

// The blend table is read, or built from the palette and written so that later runs read it.
void LoadBlendTable() {
    if (std::optional<std::vector<uint8_t>> table = Pal_ReadColourTable(kBlendTablePath)) {
        gBlendTable = std::move(*table);
    } else {
        // The table is built from gScreenPalette, so Pal_LoadGamePalette must have run before
        // this. LoadSharedPictures keeps that order.
        gBlendTable = Pal_BuildBlendTable(gScreenPalette);
        File_Write(kBlendTablePath, gBlendTable);
    }
    // The display holds a raw pointer into gBlendTable's buffer, which stays valid only until the
    // vector is reassigned or cleared. An empty table gives the display nullptr.
    if (gDisplay) gDisplay->blendTable = gBlendTable.empty() ? nullptr : gBlendTable.data();
}

// Gives the sound layer its scene from the current screen number, which is read with an atomic
// load. Sailing and battle each have a scene of their own, and every other screen maps to Other.
SoundScene CurrentSoundScene() {
    uint32_t screen = gScreenId.load();
    if (screen == SCREEN_SAILING) return SoundScene::Sailing;
    return screen == SCREEN_BATTLE ? SoundScene::Battle : SoundScene::Other;
}

// Without a display this returns false and leaves both outputs unwritten.
bool DisplaySize(int32_t* width, int32_t* height) {
    if (!gDisplay) return false;
    *width = gDisplay->width;
    *height = gDisplay->height;
    return true;
}

// There is no null check, so the caller must pass an object. The result is always true.
bool WorldPosition(const WorldObject* object, int32_t* x, int32_t* y) {
    *x = object->x;
    *y = object->y;
    return true;
}

// The sound layer hands objects over as void pointers, and every one of them is taken to be a
// WorldObject.
bool ObjectPosition(const void* object, int32_t* x, int32_t* y) {
    return WorldPosition(static_cast<const WorldObject*>(object), x, y);
}

// A damaged building's loop (a bell, a mill) falls silent.
bool ObjectSilencesLoop(const void* object) {
    const auto* record = static_cast<const WorldObject*>(object);
    // The && test checks the type first, so the cast to Building happens only for objects whose
    // type is OBJ_BUILDING.
    return record->type == OBJ_BUILDING && reinterpret_cast<const Building*>(record)->damage != 0;
}

void ForgetSoundObject(WorldObject* object) { Snd_ForgetObject(object); }

// The world hooks of the sound layer; the battle view joins them with the battle screen.
void BindSoundWorld() {
    // The lambdas read gTuning and the camera at each call, so later changes to the options or the
    // view reach the sound layer without binding again.
    gSoundWorld.audioEnabled = [] { return gTuning.audioEnabled != 0; };
    gSoundWorld.scene = CurrentSoundScene;
    gSoundWorld.displaySize = DisplaySize;
    gSoundWorld.camera = [](int32_t* x, int32_t* y) {
        *x = gCameraX;
        *y = gCameraY;
    };
    gSoundWorld.worldToScreen = [](int32_t x, int32_t y, int32_t* screenX, int32_t* screenY) {
        Render_WorldToScreen(x, y, screenX, screenY);
        return true;
    };
    gSoundWorld.objectPosition = ObjectPosition;
    gSoundWorld.objectSilencesLoop = ObjectSilencesLoop;
    // Each object that is destroyed is passed to Snd_ForgetObject, so the sound layer drops it.
    Obj_AddDestroyListener(ForgetSoundObject);
}

// Cfg_LoadConfig writes the options file's three settings straight into these gTuning fields
// through the pointers.
void BindConfigTargets() {
    gConfigTargets.scrollSpeed = &gTuning.scrollStep;
    gConfigTargets.messageSpeed = &gTuning.messageSpeed;
    gConfigTargets.soundOn = &gTuning.audioEnabled;
}

// The land battle's losses reach this year's population of the town whose scene unloads.
TownPopulation* TownYearPopulation(int32_t town) {
    // The town is not range-checked, so it must be a valid index into gTownYears. The year column
    // is the one Econ_YearSlot gives for the current gDate.year.
    return &gTownYears[static_cast<size_t>(town)][static_cast<size_t>(Econ_YearSlot(gDate.year))].population;
}

void ForgetAdvisorOwner(WorldObject* object) { Advisor_ForgetOwner(object); }

// Clips about an object stop naming it when it dies; their distance test reads its position.
void InstallAdvisorHooks() {
    gAdvisorHooks.playerFlagship = [] { return static_cast<const WorldObject*>(gPlayerFlagship); };
    gAdvisorHooks.objectPosition = WorldPosition;
    Obj_AddDestroyListener(ForgetAdvisorOwner);
}
}  // namespace

void Game_InstallHooks() {
    gGameHooks.startupLoad = Screen_StartupLoad;
    gGameHooks.shutdown = Screen_Shutdown;
    gGameHooks.updateCamera = Terrain_UpdateCamera;
    gGameHooks.advanceClock = Clock_Advance;
    gGameHooks.resetRenderLists = Render_ResetLists;
    gGameHooks.startFade = Screen_StartFade;
    gGameHooks.waitFade = Screen_WaitFade;
    gGameHooks.stepGovernorClip = GovTalk_StepClip;
    gGameHooks.gameKeyDown = Game_KeyDown;
    gGameHooks.runPendingLoad = Save_RunPendingLoad;
    gRuntimeHooks.openLogbook = Logbook_Open;
    gRuntimeHooks.shortenName = Logbook_ShortenName;
    gRuntimeHooks.readSave = Save_Read;
    gRuntimeHooks.writeSave = Save_Write;
    // A governor reply is the entry for the topic in the kGovTextReplies text table.
    gRuntimeHooks.governorReply = [](int32_t topic) { return GovTalk_Text(kGovTextReplies, topic); };
    gTownYearPopulation = TownYearPopulation;
    gSceneHooks.spawnMissionTarget = [] { Mission_SpawnTargetUnit(gCampaign.mission); };
    gMoraleHooks.openEnvoy = Battle_OpenEnvoy;
    gMoraleHooks.openSurrenderSummary = Battle_OpenSurrenderSummary;
    gMoraleHooks.openMenAshoreQuestion = Battle_OpenMenAshoreQuestion;
    gMoraleHooks.handOverMission = [] { Mission_HandOver(gCampaign.mission); };
    // The module install routines come after the direct assignments. InstallAdvisorHooks and
    // BindSoundWorld each add a destroy listener.
    Land_InstallObjectCleanups();
    Unit_InstallSenses();
    Land_InstallKegPlacement();
    Ship_InstallCleanup();
    Ships_InstallRuntimeHooks();
    Ships_InstallCampaignRoutines();
    Terrain_InstallRuntimeHooks();
    InstallAdvisorHooks();
    Mission_InstallDestroyListener();
    BindConfigTargets();
    BindSoundWorld();
}

namespace {
// A missing start-up file is no fault: its table stays empty and the program goes on. The one
// line is for the developer, who may have forgotten to copy it.
void NoteIfMissing(const char* path) {
    // Only the note depends on the test. The loader that follows runs either way and copes with
    // the missing file itself.
    if (!File_OpenRead(path)) Debug_Printf("Start-up: %s is missing.\n", path);
}

void LoadSharedPictures() {
    NoteIfMissing(kSeaMaskPath);
    Camp_LoadExploredMask(kSeaMaskPath);
    NoteIfMissing(kSkyBankPath);
    Startup_LoadSkyBank();
    NoteIfMissing(kSharedLayoutPath);
    // Without a display the file is read and then dropped. With one, the layout moves into
    // gDisplay while gUiLock is held.
    if (std::optional<std::vector<uint8_t>> layout = File_ReadWhole(kSharedLayoutPath); layout && gDisplay) {
        LockGuard lock(gUiLock);
        gDisplay->sharedLayout = std::move(*layout);
    }
    NoteIfMissing(kSineTablePath);
    Math_LoadSineTable(kSineTablePath);
    NoteIfMissing(kShadeTablePath);
    // A missing or unreadable shade table leaves gFadeTable empty here. It can be rebuilt only
    // after Pal_LoadGamePalette, because the build reads gScreenPalette.
    gFadeTable = Pal_ReadColourTable(kShadeTablePath).value_or(std::vector<uint8_t>{});
    NoteIfMissing(kPalettePath);
    Pal_LoadGamePalette(kPalettePath);
    // The ground shading indexes the shade table, so a missing file is made up from the palette.
    if (gFadeTable.empty()) gFadeTable = Pal_BuildShadeTable(gScreenPalette);
    NoteIfMissing(kBlendTablePath);
    LoadBlendTable();
}

void LoadGameTables() {
    NoteIfMissing(kGuiBankPath);
    // Without a display the GUI bank and cursors are skipped, but their files are still checked
    // and noted.
    if (gDisplay) Ui_SetSpriteBank(kGuiBankPath);
    NoteIfMissing(kCursorBankPath);
    if (gDisplay) Input_LoadCursors(kCursorBankPath);
    NoteIfMissing(kTuningPath);
    Tune_Load(kTuningPath);
    NoteIfMissing(kFleetCompositionPath);
    Ai_LoadFleetComposition(kFleetCompositionPath);
    NoteIfMissing(kAttackPathsPath);
    Combat_LoadAttackPaths(kAttackPathsPath);
    Ship_LoadBanks();
    NoteIfMissing(kWindPath);
    // The wind maps are chosen by the month in gDate when loading happens.
    Wind_LoadMaps(gDate.month);
    NoteIfMissing(kMapYearPath);
    Geo_LoadMapYearData();
}

// Sound starts before the options are read, so that their volumes reach a running mixer.
void StartSoundAndOptions() {
    Snd_Init();
    NoteIfMissing(kConfigPath);
    Cfg_LoadConfig();
    Camp_LoadOfficerNames();
    GovTalk_LoadTexts();
    Port_InitTexts();
    Logbook_LoadResources();
    Advisor_Reset();
    Snd_LoadEffectTable(gBattleSounds);
    Snd_LoadEffectTable(gUiSounds);
}

// Every sea chart node and every town lies at sea, whatever the mask says.
void MarkChartAsSea() {
    for (const NavNode& node : gSeaChart) Camp_MarkExploredWorld(node.x, node.y);
    for (const TownRecord& town : gTowns) Camp_MarkExploredWorld(town.x, town.y);
}

void LoadWorldShapes() {
    // The marks are made only when the town map tables load. The explored mask was already read in
    // LoadSharedPictures, so these marks override it.
    if (Town_LoadMapTables()) MarkChartAsSea();
    Sail_LoadBeaches();
    Geo_FreeChunkSlots();
    NoteIfMissing(kOfficerPortraitsPath);
    Startup_ReadPortraitCount();
    Outline_LoadAll();
}
}  // namespace

void Screen_StartupLoad() {
    // The seed comes from the tick count, so each run draws a different sequence.
    Rand_Seed(Sys_GetTicks());
    Startup_NumberTowns();
    NoteIfMissing(kMainMissionListPath);
    Mission_ReadMainList();
    NoteIfMissing(kMissionTownListPath);
    Mission_ReadTownList();
    // The loading screen appears after the mission lists and before the bulk of the loading.
    Screen_ShowLoading();
    LoadSharedPictures();
    // The options file is read after the tuning file, so its three settings win.
    LoadGameTables();
    StartSoundAndOptions();
    LoadWorldShapes();
    Startup_FillClassTables();
    gPortRumourSelector = -1;
    // The menu is the first screen to run once loading ends.
    gNextScreenInit = Menu_ScreenInit;
}

// Threads are joined before the screen's exit runs and before anything they read is freed.
void Screen_Shutdown() {
    Snd_FreeEffectTable(gUiSounds);
    Wind_FreeMaps();
    Snd_Shutdown();
    Input_SetCursor(3);
    Sys_StopThreads();
    if (gScreenExit) {
        // The exit is cleared before it is called, so a later shutdown or teardown does not run
        // the same exit again.
        ScreenRoutine exit = gScreenExit;
        gScreenExit = nullptr;
        exit();
    }
    Logbook_FreeResources();
    Advisor_Shutdown();
    Fx_ClearOverlays();
    Ship_FreeBanks();
    // Both spoils pools are emptied before every object is destroyed.
    Spoils_Reset(gDockPool, 0);
    Spoils_Reset(gBattleSpoils, 0);
    Obj_DestroyAll();
    Geo_FreeMapYearData();
    Outline_FreeAll();
    Startup_FreeSkyBank();
    Battle_FreeOfficerPortraits();
    Combat_FreeAttackPaths();
    Econ_FreeWorld();
    // The sea map's own tables go with the world: the economy, below the screens, leaves them here.
    Map_FreeChunkSlots();
    Map_FreeYearList();
    Beach_FreeTable();
    Script_FreeSchedule();
    Mission_FreeMainList();
    gFadeTable.clear();
    gExploredMask.bytes.clear();
    Geo_FreeChunkSlots();
    Disp_Close();
    // The display is closed first, because it holds a pointer into gBlendTable's buffer.
    gBlendTable.clear();
    Anim_FreeAllBanks();
    Sprite_FreeAllBanks();
    // The display lock is deleted last, after everything that might take it has been freed.
    Gfx_DeleteDisplayLock();
}
