// Phase 2 of reading a saved game: the checked image replaces the running game, in the order the
// screens' set-up needs (the set-up runs before the ticker, the advisor, the pool, the port and
// battle blocks are read over what it left).
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <list>

#include "battle/battle_banks.h"
#include "battle/battle_save_state.h"
#include "battle/battle_screen.h"
#include "battle/pillage_screen.h"
#include "engine/core/wire.h"
#include "engine/files/file_library.h"
#include "engine/gfx/palette.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_element.h"
#include "engine/video/advisor.h"
#include "engine/video/advisor_save.h"
#include "frontend/career_screens.h"
#include "frontend/credits_screen.h"
#include "game/new_game.h"
#include "game/save_game.h"
#include "game/save_image.h"
#include "game/world_teardown.h"
#include "landbattle/buildings.h"
#include "landbattle/town_damage.h"
#include "port/port_info_text.h"
#include "port/port_picture.h"
#include "port/port_screen.h"
#include "portservices/gov_talk_state.h"
#include "runtime/behaviour_save.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/campaign_lists.h"
#include "runtime/clock.h"
#include "runtime/effects.h"
#include "runtime/message_ticker.h"
#include "runtime/mission_save.h"
#include "runtime/object_select.h"
#include "runtime/overlay_anim.h"
#include "runtime/port_save_state.h"
#include "runtime/radar_scale.h"
#include "runtime/save_ids.h"
#include "runtime/screen_fade.h"
#include "runtime/screen_state.h"
#include "runtime/town_scene_state.h"
#include "runtime/treasure_list.h"
#include "runtime/world_hooks.h"
#include "runtime/world_object.h"
#include "seamap/map_panel_block.h"
#include "seamap/map_screen.h"
#include "seamap/sail_panels.h"
#include "seamap/sail_screen.h"
#include "seamap/sea_screen_state.h"
#include "seamap/terrain_refresh.h"
#include "ships/attack_paths.h"
#include "ships/land_objects.h"
#include "ships/lifeboats.h"
#include "ships/nav_network.h"
#include "ships/ship_boats.h"
#include "ships/ship_modes.h"
#include "ships/ship_object.h"
#include "ships/ship_popup.h"
#include "ships/ship_radar.h"
#include "ships/shipyard_prices.h"
#include "ships/spoils_pool.h"
#include "ships/unit_create.h"
#include "ships/wind_field.h"

namespace {
const LayoutContext kApplyContext{gBattleAnimBanks};
constexpr int32_t kPortInfoElement = 100;  // the port window's town information
constexpr uint32_t kApplyContactRadius = 2621440;

// The letters of marque a load made: the ring links them, this list keeps them alive.
std::list<LetterOfMarque> gLoadedLetters;

struct AnimNumbers {
    int32_t anim;
    int32_t frame;
};

AnimNumbers NumbersAt(Bytes image, uint32_t offset) {
    return {static_cast<int32_t>(Layout_ImageWord(image, offset)),
            static_cast<int32_t>(Layout_ImageWord(image, offset + 4))};
}

// Starts the player at the saved numbers from the bank, then gives it back the ticks and words it
// was saved with (decoded into it already), so that it runs on where it stood; cleared when a number
// is -1 or the bank or numbers do not serve.
void Restart(AnimPlayer& player, AnimBank* bank, AnimNumbers numbers) {
    const AnimPlayer saved = player;
    player = {};
    if (!bank || numbers.anim < 0 || numbers.frame < 0 ||
        !Anim_StartAtFrame(player, bank, numbers.anim, numbers.frame)) {
        player = {};
        return;
    }
    player.multiplier = saved.multiplier;
    player.flags = saved.flags;
    player.ticksLeft = std::max(saved.ticksLeft, 0);
}

void Decode(const RecordLayout& layout, Bytes bytes, void* record) {
    Reader in(bytes);
    Layout_Decode(layout, in, record, kApplyContext);
}

// Claims an overlay for the owner's field; a second field naming the same overlay reads as none.
void ClaimOverlay(OverlayAnim*& field) {
    if (!field) return;
    if (field->ownerSlot) {
        field = nullptr;
        return;
    }
    field->ownerSlot = &field;
}

void TearDownRunningGame() {
    // Set before the screen's exit runs, so that it frees the screen without settling it.
    Flags_Set(FLAG_RESTORING_SAVE);
    World_TearDown();
    gLoadedLetters.clear();
}

void ApplyHeader(const SaveHeader& header) {
    Flags_Clear(kSavedFlagMask & ~header.flags);
    Flags_Set((header.flags & kSavedFlagMask) | FLAG_RESTORING_SAVE);
    gScreenId = header.screenId;
    gSceneMode = header.sceneMode;
    gDate = header.date;
}

void ApplyLists(const SaveImage& image) {
    Decode(kNewGameSettingsLayout, image.settings, &gNewGameSettings);
    Decode(kSavedCampaignLayout, image.campaign, &gCampaign);
    gCampaign.mission.texts = image.texts;
    gCampaign.treasureHead = nullptr;
    gCampaign.treasureCount = 0;
    gCampaign.letters = nullptr;
    gCampaign.letterCount = 0;
    Wind_StartMonth(gDate.month);
    for (Bytes bytes : image.treasures) {
        TreasureRecord record{};
        Decode(kSavedTreasureLayout, bytes, &record);
        Treasure_AddRecord(record);
    }
    for (Bytes bytes : image.letters) {
        LetterOfMarque& letter = gLoadedLetters.emplace_back();
        Decode(kSavedLetterLayout, bytes, &letter);
        Camp_AddLetterOfMarque(&letter);
    }
}

std::vector<std::pair<OverlayAnim*, AnimNumbers>> ApplyOverlays(const SaveImage& image) {
    std::vector<std::pair<OverlayAnim*, AnimNumbers>> made;
    for (Bytes bytes : image.overlays) {
        OverlayAnim* overlay = Fx_StartOverlay(nullptr, nullptr, 0, 0, 0);
        if (!overlay) continue;
        Decode(kSavedOverlayLayout, bytes, overlay);
        made.emplace_back(overlay, NumbersAt(bytes, 8));
    }
    return made;
}

void ApplyShip(ShipObject& ship, const ObjectImage& image) {
    const Bytes r = image.record;
    const int32_t leaderWord = static_cast<int32_t>(Layout_ImageWord(r, kShipLeaderWord));
    const int32_t groupWord = static_cast<int32_t>(Layout_ImageWord(r, kShipGroupLeaderWord));
    const bool leader = ship.header.flags & OF_FLEET_LEADER;
    const bool groupLeader = ship.header.flags & OF_GROUP_LEADER;
    ship.memberCount = leader ? leaderWord : 0;
    ship.leader = leader ? nullptr : Ship_From(Save_ShipFromId(leaderWord));
    ship.groupCount = groupLeader ? groupWord : 0;
    ship.groupLeader = groupLeader ? nullptr : Ship_From(Save_ShipFromId(groupWord));
    if (Ship_IsRowingBoat(&ship))
        ship.motherShip = Obj_MakeRef(Save_ShipFromId(static_cast<int32_t>(Layout_ImageWord(r, kShipBoatsWord))));
    ship.attackPath = Combat_PathIndexOrNone(static_cast<int32_t>(Layout_ImageWord(r, kShipAttackPathWord)));
    for (MastGroup& mast : ship.masts) std::for_each(mast.overlays.begin(), mast.overlays.end(), ClaimOverlay);
    for (GunDeck& deck : ship.decks) std::for_each(deck.overlays.begin(), deck.overlays.end(), ClaimOverlay);
    const int32_t load = ship.load;
    const uint32_t boatCounter = ship.boatCounter;
    ship.boats = nullptr;
    ship.boatCount = 0;
    // Added last first, so that the chain keeps the saved order.
    for (auto boat = image.boats.rbegin(); boat != image.boats.rend(); ++boat) {
        BoatRecord* made = Ship_AddBoat(&ship);
        if (!made) break;
        BoatRecord* next = made->next;
        Decode(kSavedBoatLayout, *boat, made);
        made->next = next;
    }
    ship.load = load;
    ship.boatCounter = boatCounter;
}

// The route gets storage of its own, owned by the unit. A route whose points were left out (an
// empty block) is no route.
void ApplyRoute(LandUnit& unit, Bytes points) {
    unit.route = nullptr;
    if (points.size() != static_cast<size_t>(unit.routeSteps) * kSavedRoutePointSize) unit.routeSteps = 0;
    if (unit.routeSteps == 0) {
        unit.routeStep = 0;
        return;
    }
    unit.route = new RoutePoint[static_cast<size_t>(unit.routeSteps)];
    Reader in(points);
    for (int16_t i = 0; i < unit.routeSteps; ++i) unit.route[i] = {in.i32(), in.i32(), in.i32()};
}

// Point arrays as long as their blocks hold whole entries: a count the block does not match keeps
// no array and reads as 0.
DoorPoint* ReadPoints(Bytes block, int32_t& count) {
    if (count <= 0 || block.size() != static_cast<size_t>(count) * kBuildingPointEntrySize) {
        count = 0;
        return nullptr;
    }
    DoorPoint* points = new DoorPoint[static_cast<size_t>(count)];
    Reader in(block);
    for (int32_t i = 0; i < count; ++i) points[i] = {in.i32(), in.i32(), in.i32()};
    return points;
}

uint8_t* ReadExtra(Bytes block, int32_t count) {
    if (count <= 0) return nullptr;
    uint8_t* extra = new uint8_t[static_cast<size_t>(count) * kBuildingExtraEntrySize]{};
    if (block.size() == static_cast<size_t>(count) * kBuildingExtraEntrySize)
        std::copy(block.begin(), block.end(), extra);
    return extra;
}

FirePoint ReadFirePoint(Reader& in) {
    FirePoint point{};
    point.stage = in.i16();
    in.skip(2);
    point.progress = in.f32();
    point.ignitionDelay = in.i16();
    in.skip(6);
    point.x = in.i32();
    point.y = in.i32();
    point.height = in.i32();
    point.bearing = in.u8();
    in.skip(3);
    return point;
}

// The fire points get the one spare entry a building's own build gives them. Without a block
// they are built again when the building next burns.
void ReadFirePoints(Building& building, Bytes block) {
    building.firePoints = nullptr;
    if (building.firePointCount <= 0) return;
    const size_t count = static_cast<size_t>(building.firePointCount);
    if (block.size() != count * kBuildingFireEntrySize) {
        building.firePointCount = 0;
        return;
    }
    building.firePoints = new FirePoint[count + 1]{};
    Reader in(block);
    for (size_t i = 0; i < count; ++i) building.firePoints[i] = ReadFirePoint(in);
}

void ApplyBuilding(Building& building, const ObjectImage& image) {
    std::for_each(std::begin(building.partAnims), std::end(building.partAnims), ClaimOverlay);
    const std::array<Bytes, 5>& blocks = image.buildingBlocks;
    building.doors = ReadPoints(blocks[0], building.doorCount);
    building.doorExtra = ReadExtra(blocks[1], building.doorCount);
    building.blockedPolygons = ReadPoints(blocks[2], building.blockedCount);
    building.blockedExtra = ReadExtra(blocks[3], building.blockedCount);
    ReadFirePoints(building, blocks[4]);
}

void ApplyObject(WorldObject& object, const ObjectImage& image) {
    const uint32_t typeBit = object.typeBit;
    Decode(kSavedObjectHeaderLayout, image.record, &object);
    object.typeBit = typeBit;
    object.flags &= ~OF_DESTROYED;
    object.root.childCount = 0;
    object.root.firstChild = object.root.current = nullptr;
    const Bytes tail = image.record.subspan(160);
    switch (object.type) {
        case OBJ_SHIP:
            Decode(kSavedShipTailLayout, tail, &object);
            ApplyShip(*Ship_From(&object), image);
            break;
        case OBJ_EFFECT: Decode(kSavedEffectTailLayout, tail, &object); break;
        case OBJ_LAND_UNIT: {
            Decode(kSavedLandUnitTailLayout, tail, &object);
            LandUnit* unit = Land_AsUnit(&object);
            std::for_each(std::begin(unit->overlays), std::end(unit->overlays), ClaimOverlay);
            ApplyRoute(*unit, image.waypoints);
            break;
        }
        case OBJ_MISSION_PERSON: Decode(kSavedCarriableTailLayout, tail, &object); break;
        case OBJ_CANNONBALL: Decode(kSavedCannonballTailLayout, tail, &object); break;
        case OBJ_LIFEBOAT: Decode(kLifeboatTailLayout, tail, &object); break;
        case OBJ_BUILDING: {
            Decode(kSavedBuildingTailLayout, tail, &object);
            ApplyBuilding(*Land_AsBuilding(&object), image);
            break;
        }
        case OBJ_BEACON: Decode(kSavedBeaconTailLayout, tail, &object); break;
        case OBJ_TOWN_PROP: Decode(kSavedTownPropTailLayout, tail, &object); break;
        default: break;
    }
}

// Creates every record's object and installs the id table, then fills them: every id then names
// its object whatever the order of the records.
std::vector<WorldObject*> ApplyObjects(const SaveImage& image) {
    std::vector<WorldObject*> made;
    std::vector<std::pair<int32_t, WorldObject*>> table;
    for (const ObjectImage& record : image.objects) {
        WorldObject* object = Obj_Create(record.type);
        made.push_back(object);
        if (!object) continue;
        object->saveId = static_cast<int32_t>(Layout_ImageWord(record.record, kObjSaveId));
        table.emplace_back(object->saveId, object);
    }
    SaveIds_Install(std::move(table));
    for (size_t i = 0; i < made.size(); ++i) {
        if (made[i]) ApplyObject(*made[i], image.objects[i]);
    }
    gPlayerFlagship = Save_ShipFromId(static_cast<int32_t>(Layout_ImageWord(image.campaign, 0)));
    for (size_t i = 0; i < made.size(); ++i) {
        const ObjectImage& record = image.objects[i];
        if (!made[i] || record.tree.empty()) continue;
        Reader in(record.tree);
        Behav_LoadObjectTree(in, &made[i]->root, Layout_ImageWord(record.record, kObjRootChildCount),
                             static_cast<int32_t>(Layout_ImageWord(record.record, kObjRootCurrent)));
    }
    return made;
}

void ApplyDamageFiles(const SaveImage& image) {
    for (int town = 0; town < kDamagedTownCount; ++town) {
        const std::string path = Bldg_DamageFilePath(town);
        const Bytes bytes = image.damageFiles[static_cast<size_t>(town)];
        if (bytes.empty()) {
            File_Delete(path);
        } else {
            File_CreateFolder("data/temp");
            File_Write(path, bytes);
        }
    }
}

void EnterSavedScreen() {
    switch (gScreenId.load()) {
        case SCREEN_SEA_MAP: Map_Enter(); break;
        case SCREEN_SAILING: Sail_Enter(); break;
        case SCREEN_BATTLE: Battle_ScreenInit(); break;
        case SCREEN_PILLAGE: Pillage_ScreenInit(); break;
        case SCREEN_PORT: Port_ScreenInit(); break;
        case SCREEN_CREDITS: Credits_ScreenInit(); break;
        default: break;
    }
}

void ApplyWorld(const SaveImage& image) {
    Save_ApplyTowns(*image.towns);
    if (!image.seaPanel.empty()) Map_DecodePanelBlock(image.seaPanel.first<kSeaPanelBlockSize>());
    ApplyDamageFiles(image);
    gCameraGoalX = image.camera[0];
    gCameraGoalY = image.camera[1];
    gCameraX = image.camera[2];
    gCameraY = image.camera[3];
    gRadarScale = image.camera[kSavedRadarScaleWord];
    EnterSavedScreen();
    for (Bytes bytes : image.tickers) {
        MessageTickerEntry* entry = Screen_TickerAppend();
        Decode(kMessageTickerEntryLayout, bytes, entry);
        entry->text[sizeof entry->text - 1] = '\0';
    }
    for (size_t node = 0; node < gSeaChart.size() && node < image.chartMarkers.size(); ++node) {
        gSeaChart[node].markerCount = image.chartMarkers[node];
    }
}

// Where a ship record keeps its deck animation's numbers.
constexpr uint32_t kShipDeckAnimNumbers = 484;

void RestartShip(ShipObject& ship, const ObjectImage& image) {
    // The reopened pop-up's fill starts its icon on a spare player: the saved players come back after.
    const std::array<AnimPlayer, 2> decoded = ship.spareAnims;
    ship.popup = nullptr;
    Ship_OpenPopup(&ship, static_cast<uint8_t>(Layout_ImageWord(image.record, kShipPopupWord)), 1);
    const AnimPlayer deck = ship.deckAnim;
    ship.deckAnim = ship.flagAnim = {};
    // The sea map shows the flagship's sprite only: a ship saved there without one comes back without one.
    const bool unseen = gScreenId.load() == SCREEN_SEA_MAP && NumbersAt(image.record, kObjAnimNumbers).anim < 0;
    if (!unseen) Ship_SelectSprite(&ship);
    // The battle's deck starts at a drawn frame: it comes back at the frame it was saved at.
    if (ship.deckAnim.anim) {
        ship.deckAnim = deck;
        Restart(ship.deckAnim, Hook_BattleAnims(), NumbersAt(image.record, kShipDeckAnimNumbers));
    }
    ship.spareAnims = decoded;
    AnimBank* info = Anim_BankTableEntry(gBattleAnimBanks, kBankRowBattleInfo);
    Restart(ship.spareAnims[0], info, NumbersAt(image.record, 524));
    Restart(ship.spareAnims[1], info, NumbersAt(image.record, 544));
    std::array<WorldObject*, kShipContactMax> near{};
    const int32_t found = Obj_FindNearObject(&ship.header, OBJ_SHIP, near, kApplyContactRadius);
    ship.contacts.fill(nullptr);
    for (int32_t i = 0; i < found; ++i) ship.contacts[static_cast<size_t>(i)] = Ship_From(near[static_cast<size_t>(i)]);
    ship.contactCount = static_cast<uint8_t>(found);
}

// The third pass: animations rebuilt by type from the saved numbers.
void RestartAnimations(const SaveImage& image, const std::vector<WorldObject*>& made) {
    for (size_t i = 0; i < made.size(); ++i) {
        WorldObject* object = made[i];
        if (!object) continue;
        const ObjectImage& record = image.objects[i];
        const AnimPlayer saved = object->anim;
        object->anim = {};
        if (object->type == OBJ_SHIP) {
            RestartShip(*Ship_From(object), record);
        } else if (object->type == OBJ_LIFEBOAT) {
            Ship_PickLifeboatFrame(Lifeboat_From(object));
        } else if (object->type == OBJ_CREATURE) {
            Fx_RestartCreature(object);
        } else if (object->type == OBJ_LAND_UNIT) {
            Unit_RestoreAnimation(object);
        } else if (object->type == OBJ_BUILDING) {
            Scene_LoadObjectLook(object);
            Restart(Land_AsBuilding(object)->collapse, Anim_BankTableEntry(gBattleAnimBanks, kBankRowBuildingBlast),
                    NumbersAt(record.record, kBuildingCollapseAnim));
        } else if (object->type == OBJ_TOWN_PROP) {
            Scene_LoadObjectLook(object);
        } else if (object->type == OBJ_BEACON) {
            const AnimNumbers numbers = NumbersAt(record.record, kObjAnimNumbers);
            Marker_RestartAnimation(object, numbers.anim, numbers.frame);
        } else if (object->type == OBJ_EFFECT) {
            AnimBank* bank = Anim_BankTableEntry(
                gBattleAnimBanks, static_cast<int32_t>(Layout_ImageWord(record.record, kObjAnimMultiplier)));
            Restart(object->anim, bank, NumbersAt(record.record, kObjAnimNumbers));
            if (object->anim.anim) {
                object->anim.flags = saved.flags;
                object->anim.ticksLeft = saved.ticksLeft;
            }
        }
    }
}

// The counts come from the persons found: a -1 or unknown id drops its entry. Each person keeps
// the role of the list that named it, and is marked for the fourth pass to carry it.
void ApplyPool(const SaveImage& image) {
    SpoilsPool& pool = gDockPool;
    Reader in(image.poolHead);
    Layout_Decode(kSavedPoolHeadLayout, in, &pool, {});
    pool.officers = pool.passengers = pool.prisoners = pool.missionPersonCount = 0;
    for (size_t role = 0; role < kSpoilsRoleCount; ++role) {
        for (int32_t id : image.poolIds[role]) {
            WorldObject* person = Save_ObjectFromId(id);
            if (!person) continue;
            person->flags |= OF_CARRIED;
            Spoils_AddPersonAs(pool, person, static_cast<SpoilsRole>(role));
        }
    }
    for (int32_t id : image.poolIds[kSpoilsRoleCount]) Spoils_AddMissionPerson(pool, Save_ObjectFromId(id));
}

// An empty block leaves the defaults. A restored battle has no town dialog open, so its units
// move again (and the morale may send the envoy again). The town's set-up ended the fight ashore;
// a battle restored with men ashore fights on, its morale weighed every step as before, with the
// town's destruction weighed again from its fallen buildings.
void ApplyLandBattle(Bytes block) {
    gLandBattle = LandBattleState{};
    if (!block.empty()) Decode(kSavedLandBattleLayout, block, &gLandBattle);
    gLandBattle.frozen = 0;
    Bldg_RecountDestruction();
    if (gScreenId.load() == SCREEN_BATTLE && Land_HasLandingParty()) gLandFightActive = 1;
}

// The audience's texts end within their buffers whatever the file held.
void ApplyGovTalk(Bytes bytes) {
    Decode(kSavedGovTalkLayout, bytes, &gGovTalk);
    gGovTalk.clipPath.back() = '\0';
    gGovTalk.text.back() = '\0';
    gGovTalk.documentBody.back() = '\0';
}

void ApplyScreens(const SaveImage& image) {
    Advisor_Reset();
    if (!image.advisor.empty()) Advisor_RestoreBlock(image.advisor);
    gTownScene.alarmRaised = image.alarmFlags[0] != 0 ? 1 : 0;
    gTownScene.bellDelay = std::min<int16_t>(image.alarmFlags[1], kBellDelayMax);
    Reader scene(image.townScene);
    gSceneOrigin.x = scene.i32();
    gSceneOrigin.y = scene.i32();
    gLoadedTown = scene.i32();
    gTownScene.savedByte = scene.u8();
    gTownScene.lossesApplied = false;
    // The saved game does not carry the bombardment: a loaded town starts quiet, as a town loaded
    // afresh does, whatever was played before the load.
    gTownScene.bombarded = 0;
    for (size_t i = 0; i < image.unitPicks.size(); ++i) {
        gBattleSaveState.nextUnitPicks[i] = Obj_MakeRef(Save_ObjectFromId(image.unitPicks[i]));
    }
    gBattleSaveState.boatDialogWord = image.boatDialogWord;
    ApplyPool(image);
    Reader mission(image.mission);
    Mission_LoadState(gCampaign.mission, mission);
    Mission_ResolveIds(gCampaign.mission);
    if (!image.portState.empty()) Decode(kSavedPortStateLayout, image.portState, &gPortState);
    gSelectedObjects = Save_ObjectFromId(image.selectedHead);
    gPhaseCounter = image.phaseCounter;
    ApplyGovTalk(image.govTalk);
    ApplyLandBattle(image.landBattle);
    std::copy(image.flagBoxes.begin(), image.flagBoxes.end(), gSailFlagBoxes.begin());
}

// What the entered screen builds from the restored world rather than reads.
void FinishEnteredScreen() {
    if (gScreenId == SCREEN_SAILING) {
        Sail_RestoreFlagBoxes(gSailFlagAnims);
        Sail_UpdateWindPanel();
    }
    ClipRect info;
    if (gScreenId == SCREEN_PORT) Yard_TakeBackOffers();
    if (gScreenId == SCREEN_PORT && Ui_ElementRectById(gPortWindow, kPortInfoElement, &info)) {
        const int32_t width = info.right - info.left;
        Port_BuildInfoText({0, 0, width, kPortInfoLines - 1}, width);
    }
    if (gScreenId != SCREEN_BATTLE) return;
    WorldObject* object = gActiveObjects;
    for (int32_t i = 0; object && i < gActiveCount; ++i, object = object->next) {
        if (object->type == OBJ_SHIP && (object->flags & OF_NEAR)) Ship_BuildRadar(Ship_From(object));
    }
    Terrain_Refresh(true);
}

// The fourth pass: carried objects leave the active ring for the carried ring.
void MoveCarried(const std::vector<WorldObject*>& made) {
    for (WorldObject* object : made) {
        if (object && (object->flags & OF_CARRIED)) {
            object->flags &= ~OF_CARRIED;
            Obj_MoveToCarriedList(object);
        }
    }
}
}  // namespace

void Save_TearDownGame() {
    TearDownRunningGame();
    Flags_Clear(FLAG_RESTORING_SAVE);
}

void Save_ApplyImage(SaveImage& image) {
    TearDownRunningGame();
    ApplyHeader(image.header);
    ApplyLists(image);
    const auto overlays = ApplyOverlays(image);
    const std::vector<WorldObject*> made = ApplyObjects(image);
    Unit_RecountKinds();
    ApplyWorld(image);
    RestartAnimations(image, made);
    ApplyScreens(image);
    MoveCarried(made);
    for (const auto& [overlay, numbers] : overlays) Restart(overlay->player, overlay->bank, numbers);
    FinishEnteredScreen();
    Decode(kSavedPrizeCourtLayout, image.prizeCourt, &gPrizeCourt);
    Reader keyed(image.keyedRecords);
    Camp_ReadKeyedRecords(keyed);
    SaveIds_Clear();
    Flags_Clear(FLAG_RESTORING_SAVE);
    Pal_SetFadeTarget(gScreenPalette);
    Screen_StartFade(15);
}
