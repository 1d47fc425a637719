/*
 * Serializes the running game into one byte vector, section by section, with the separator bytes
 * between sections: the header and new-game settings; the campaign lists; the world objects, then
 * their behaviour trees; the towns, map, damage files, camera, ticker and chart; and last the
 * screen states. Objects are numbered before anything is written, so that each link goes out as a
 * saved id, -1 for a null or destroyed object. Each record is encoded through its layout table
 * into an image, and the words the table leaves to code are then patched in place. Counts are
 * taken from the lists actually walked, so that each count agrees with the entries that follow it.
 * Save_Write encodes under the UI lock, runs the reader's own check on the result and writes only
 * a file that passes.
 */
#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "battle/battle_save_state.h"
#include "engine/core/debug_link.h"
#include "engine/core/locks.h"
#include "engine/core/wire.h"
#include "engine/files/file_library.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/shell/app_shell.h"
#include "engine/video/advisor_save.h"
#include "frontend/logbook.h"
#include "game/new_game.h"
#include "game/save_game.h"
#include "game/save_image.h"
#include "game/save_layouts.h"
#include "game/save_towns.h"
#include "landbattle/town_damage.h"
#include "portservices/gov_talk_state.h"
#include "runtime/behaviour.h"
#include "runtime/behaviour_save.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/campaign_lists.h"
#include "runtime/clock.h"
#include "runtime/message_ticker.h"
#include "runtime/mission_save.h"
#include "runtime/overlay_anim.h"
#include "runtime/port_save_state.h"
#include "runtime/radar_scale.h"
#include "runtime/save_ids.h"
#include "runtime/town_scene_state.h"
#include "runtime/treasure_list.h"
#include "runtime/world_object.h"
#include "seamap/map_panel_block.h"
#include "seamap/sea_screen_state.h"
#include "ships/attack_paths.h"
#include "ships/land_objects.h"
#include "ships/lifeboats.h"
#include "ships/nav_network.h"
#include "ships/ship_boats.h"
#include "ships/ship_object.h"
#include "ships/spoils_pool.h"
#include "ships/unit_popup.h"

namespace {
// Layout context for the encodes that need the battle animation banks; the pool head is encoded
// with an empty context instead.
const LayoutContext kContext{gBattleAnimBanks};

// Null and destroyed objects both save as -1, a negative id that the link check's Find treats as
// naming no record.
int32_t IdOf(const WorldObject* object) { return object && !(object->flags & OF_DESTROYED) ? object->saveId : -1; }

// The separator goes out as raw bytes with no length prefix, between every two sections.
void Separator(Writer& out) { out.bytes({reinterpret_cast<const uint8_t*>(kSaveSeparator), sizeof kSaveSeparator}); }

// Encodes a record alone, so that words the table leaves to the caller can be set in place. Its
// room is made once: a save encodes hundreds of records this way.
std::vector<uint8_t> EncodeImage(const RecordLayout& layout, const void* record) {
    Writer image;
    image.reserve(layout.size);
    Layout_Encode(layout, record, image, kContext);
    return image.take();
}

// The caller must keep offset + 4 within image.size(), since the word is stored through data()
// directly.
void StoreWord(std::vector<uint8_t>& image, uint32_t offset, int32_t value) {
    Wire_StoreU32(image.data() + offset, static_cast<uint32_t>(value));
}

// Visits a list that may be a ring, stopping at a null link, after count nodes, or when the next
// link returns to the head, and returns how many nodes were visited. Example: a ring of three with
// count 5 visits three nodes and returns 3; an open chain of five with count 2 visits two and
// returns 2.
template <typename Node, typename Visit>
uint32_t WalkRing(Node* head, uint32_t count, Visit visit) {
    Node* node = head;
    uint32_t walked = 0;
    for (; node && walked < count; node = node->next) {
        visit(*node);
        ++walked;
        if (node->next == head) break;
    }
    return walked;
}

// An empty text is a single zero length. Any other text is its length counting a closing zero,
// then its characters and that zero. Example: "abc" writes 4, then a, b, c and 0.
void WriteText(Writer& out, const std::string& text) {
    if (text.empty()) {
        out.u32(0);
        return;
    }
    out.u32(static_cast<uint32_t>(text.size() + 1));
    out.text(text);
    out.u8(0);
}

// Word 44 is rewritten only when the plain-frame flag is set and a frame is held, and then holds
// the frame's index. An effect's animation word holds the index of its animation's bank in
// gBattleAnimBanks, or the index given for null when it has no animation.
std::vector<uint8_t> ObjectHeaderImage(const WorldObject& object) {
    std::vector<uint8_t> image = EncodeImage(kSavedObjectHeaderLayout, &object);
    if ((object.anim.flags & OBJ_ANIM_PLAIN_FRAME) && object.plainFrame) {
        StoreWord(image, 44, Sprite_FindFrameIndex(object.plainFrame));
    }
    if (object.type == OBJ_EFFECT) {
        StoreWord(image, kObjAnimMultiplier,
                  Anim_BankTableIndex(gBattleAnimBanks, object.anim.anim ? Anim_FindBank(object.anim.anim) : nullptr));
    }
    return image;
}

void WriteShipTail(Writer& out, const ShipObject& ship, std::vector<uint8_t>& tail) {
    // The word constants are offsets in the whole record, while the tail image starts after the
    // 160-byte header, so each is rebased by subtracting 160.
    const uint32_t base = 160;
    const bool leader = ship.header.flags & OF_FLEET_LEADER;
    // A ship between fleets has no leader.
    StoreWord(tail, kShipLeaderWord - base,
              leader ? ship.memberCount : IdOf(ship.leader ? &ship.leader->header : nullptr));
    const bool groupLeader = ship.header.flags & OF_GROUP_LEADER;
    // The group word follows the same rule: a group leader stores groupCount, and any other ship
    // stores its group leader's id or -1.
    StoreWord(tail, kShipGroupLeaderWord - base,
              groupLeader ? ship.groupCount : IdOf(ship.groupLeader ? &ship.groupLeader->header : nullptr));
    // Only a rowing boat stores its mother ship's id here; every other ship stores 0.
    StoreWord(tail, kShipBoatsWord - base, Ship_IsRowingBoat(&ship) ? IdOf(Obj_Resolve(ship.motherShip)) : 0);
    StoreWord(tail, kShipAttackPathWord - base, Combat_PathIndexOrNone(ship.attackPath));
    StoreWord(tail, kShipPopupWord - base, Battle_UnitPopupKind(&ship.popup));
    std::vector<const BoatRecord*> boats;
    // The boat list is walked until a null link or boatCount entries. The count word then holds
    // how many boats were found, so the reader gets exactly the boat records written after the
    // tail.
    for (const BoatRecord* boat = ship.boats; boat && boats.size() < ship.boatCount; boat = boat->next) {
        boats.push_back(boat);
    }
    StoreWord(tail, kShipBoatCountWord - base, static_cast<int32_t>(boats.size()));
    out.bytes(tail);
    for (const BoatRecord* boat : boats) Layout_Encode(kSavedBoatLayout, boat, out, kContext);
}

// The route's points follow the record; a unit without storage writes a route of length 0.
void WriteLandUnitTail(Writer& out, const LandUnit& unit) {
    std::vector<uint8_t> tail = EncodeImage(kSavedLandUnitTailLayout, &unit);
    // A null route or a negative step count gives 0 steps. Example: routeSteps 5 with a route
    // writes 5 in the record and a 60-byte blob of twelve-byte points; routeSteps -3 writes 0 and
    // an empty blob.
    const uint16_t steps = unit.route ? static_cast<uint16_t>(std::max<int16_t>(unit.routeSteps, 0)) : 0;
    Wire_StoreU16(tail.data() + (kUnitRouteStepsWord - 160), steps);
    out.bytes(tail);
    Writer points;
    for (uint16_t i = 0; i < steps; ++i) {
        points.i32(unit.route[i].x);
        points.i32(unit.route[i].y);
        points.i32(unit.route[i].z);
    }
    Save_WriteBlob(out, points.take());
}

// Each point takes twelve bytes: x, y and the unused word. A null array gives an empty blob
// whatever the count.
void WritePoints(Writer& out, const DoorPoint* points, int32_t count) {
    Writer block;
    for (int32_t i = 0; points && i < count; ++i) {
        block.i32(points[i].x);
        block.i32(points[i].y);
        block.i32(points[i].unused);
    }
    Save_WriteBlob(out, block.take());
}

void WriteExtra(Writer& out, const uint8_t* extra, int32_t count) {
    // A null array or a count of zero or less gives an empty blob; otherwise the blob is count
    // entries of kBuildingExtraEntrySize bytes.
    const size_t size = extra && count > 0 ? static_cast<size_t>(count) * kBuildingExtraEntrySize : 0;
    Save_WriteBlob(out, {extra, size});
}

void WriteFirePoints(Writer& out, const Building& building) {
    Writer block;
    // Each fire point is packed by hand to 32 bytes, zeros filling the gaps: 2+2 stage, 4
    // progress, 2+6 delay, 12 for x, y and height, then 1+3 bearing.
    for (int16_t i = 0; building.firePoints && i < building.firePointCount; ++i) {
        const FirePoint& point = building.firePoints[i];
        block.i16(point.stage);
        block.zeros(2);
        block.f32(point.progress);
        block.i16(point.ignitionDelay);
        block.zeros(6);
        block.i32(point.x);
        block.i32(point.y);
        block.i32(point.height);
        block.u8(point.bearing);
        block.zeros(3);
    }
    Save_WriteBlob(out, block.take());
}

// The arrays follow the record, each as long as its count says; a count without storage writes 0
// in the record, so that the reader finds an empty block.
void WriteBuildingTail(Writer& out, const Building& building) {
    std::vector<uint8_t> tail = EncodeImage(kSavedBuildingTailLayout, &building);
    // A count is kept only when its array exists and is clamped at 0. Example: doors null with
    // doorCount 4 writes 0 in the record and empty point and extra blobs. The door and blocked
    // extras use the same counts as their points.
    const auto count = [](const void* storage, int32_t n) { return storage ? std::max(n, 0) : 0; };
    const int32_t doors = count(building.doors, building.doorCount);
    const int32_t blocked = count(building.blockedPolygons, building.blockedCount);
    StoreWord(tail, kBuildingDoorCountWord - 160, doors);
    StoreWord(tail, kBuildingBlockedCountWord - 160, blocked);
    // The fire count word is cleared only when the count is positive with no storage, matching the
    // empty fire blob that WriteFirePoints then writes.
    if (!building.firePoints && building.firePointCount > 0)
        Wire_StoreU16(tail.data() + (kBuildingFireCountWord - 160), 0);
    out.bytes(tail);
    WritePoints(out, building.doors, doors);
    WriteExtra(out, building.doorExtra, doors);
    WritePoints(out, building.blockedPolygons, blocked);
    WriteExtra(out, building.blockedExtra, blocked);
    WriteFirePoints(out, building);
}

void WriteObject(Writer& out, WorldObject& object) {
    // Each record starts with its fixed size, then its 160-byte header. A type with no tail of its
    // own is filled with zeros up to that size.
    const uint32_t size = Obj_RecordSize(object.type);
    out.u32(size);
    out.bytes(ObjectHeaderImage(object));
    switch (object.type) {
        case OBJ_SHIP: {
            // The ship tail is encoded here and passed on, so that WriteShipTail can patch its
            // words before they go out.
            std::vector<uint8_t> tail = EncodeImage(kSavedShipTailLayout, &object);
            WriteShipTail(out, *Ship_From(&object), tail);
            return;
        }
        case OBJ_EFFECT: Layout_Encode(kSavedEffectTailLayout, &object, out, kContext); return;
        case OBJ_LAND_UNIT: WriteLandUnitTail(out, *Land_AsUnit(&object)); return;
        case OBJ_MISSION_PERSON: Layout_Encode(kSavedCarriableTailLayout, &object, out, kContext); return;
        case OBJ_CANNONBALL: Layout_Encode(kSavedCannonballTailLayout, &object, out, kContext); return;
        case OBJ_LIFEBOAT: Layout_Encode(kLifeboatTailLayout, &object, out, kContext); return;
        case OBJ_BUILDING: WriteBuildingTail(out, *Land_AsBuilding(&object)); return;
        case OBJ_BEACON: Layout_Encode(kSavedBeaconTailLayout, &object, out, kContext); return;
        case OBJ_TOWN_PROP: Layout_Encode(kSavedTownPropTailLayout, &object, out, kContext); return;
        default: out.zeros(size - 160); return;
    }
}

template <typename Visit>
void ForEachSavedObject(Visit visit) {
    // The active list is walked first, then the carried list, each up to its count, with map
    // markers left out. Both passes in WriteWorld use this walk, so the behaviour trees come in
    // the same order as the object records.
    for (auto [head, count] : {std::pair{gActiveObjects, gActiveCount}, std::pair{gCarriedObjects, gCarriedCount}}) {
        WorldObject* object = head;
        for (int32_t i = 0; object && i < count; ++i, object = object->next) {
            if (object->type != OBJ_MAP_MARKER) visit(*object);
        }
    }
}

void WriteCampaign(Writer& out, uint32_t treasures, uint32_t letters) {
    // A copy carries the walked list lengths into the record, leaving gCampaign's own counts as
    // they are.
    CampaignState copy = gCampaign;
    copy.treasureCount = treasures;
    copy.letterCount = letters;
    Layout_Encode(kSavedCampaignLayout, &copy, out, kContext);
}

void WriteDamageFiles(Writer& out) {
    // Each damaged town gets one blob, empty when its file cannot be read or is larger than
    // kTownDamageFileLimit, so the section always holds kDamagedTownCount blobs.
    for (int town = 0; town < kDamagedTownCount; ++town) {
        const std::string path = Bldg_DamageFilePath(town);
        const auto bytes = File_ReadWhole(path);
        Save_WriteBlob(out, bytes && bytes->size() <= kTownDamageFileLimit ? std::span<const uint8_t>(*bytes)
                                                                           : std::span<const uint8_t>{});
    }
}

// The quay's head, then each role's persons and the mission persons, a destroyed one as -1. The
// counts written are the lists' lengths, so that the reader finds as many ids as they say.
void WritePool(Writer& out) {
    SpoilsPool head = gDockPool;
    std::array<std::vector<int32_t>, kSpoilsRoleCount> lists;
    for (const SpoilsPerson& entry : gDockPool.people) {
        const size_t role = static_cast<size_t>(entry.role);
        // An entry whose role is kSpoilsRoleCount or more is left out of every list, and so out of
        // the counts.
        if (role < kSpoilsRoleCount) lists[role].push_back(IdOf(Obj_Resolve(entry.person)));
    }
    // Lists 0, 1 and 2 give the officer, passenger and prisoner counts, in the order the lists are
    // then written.
    head.officers = static_cast<int32_t>(lists[0].size());
    head.passengers = static_cast<int32_t>(lists[1].size());
    head.prisoners = static_cast<int32_t>(lists[2].size());
    head.missionPersonCount = static_cast<int32_t>(gDockPool.missionPersons.size());
    Layout_Encode(kSavedPoolHeadLayout, &head, out, {});
    for (const auto& list : lists) {
        for (int32_t id : list) out.i32(id);
    }
    for (const ObjRef& ref : gDockPool.missionPersons) out.i32(IdOf(Obj_Resolve(ref)));
}

// The messages the ticker walk writes: it stops at a null link.
uint32_t TickerCount() {
    uint32_t count = 0;
    for (const MessageTickerEntry* entry = gMessageTicker; entry; entry = entry->next) ++count;
    return count;
}

void WriteHeader(Writer& out, std::string_view name, std::string_view description, uint32_t records, uint32_t tickers) {
    SaveHeader header{};
    std::memcpy(header.magic.data(), kSaveMagic, sizeof kSaveMagic);
    // The header is zero-filled and at most size - 1 bytes are copied, so a name or description as
    // long as its field is cut short and still ends in a zero.
    std::memcpy(header.name.data(), name.data(), std::min(name.size(), header.name.size() - 1));
    std::memcpy(header.description.data(), description.data(),
                std::min(description.size(), header.description.size() - 1));
    header.recordCount = records;
    header.nodeTotal = gBehaviourNodeTotal;
    header.townCount = kSavedTownCount;
    header.tickerCount = tickers;
    const LogbookState screen = Logbook_SavedScreen();
    header.screenId = screen.screenId;
    header.sceneMode = screen.sceneMode;
    header.date = gDate;
    // Only the flag bits in kSavedFlagMask are stored.
    header.flags = gFlags.load() & kSavedFlagMask;
    header.focusId = IdOf(gFocusObject);
    const uint64_t steps = gStepCounter.load();
    // The 64-bit step counter is split low word first. Example: 0x100000002 stores 2 in the low
    // word and 1 in the high word.
    header.stepCounterLow = static_cast<uint32_t>(steps);
    header.stepCounterHigh = static_cast<uint32_t>(steps >> 32);
    Layout_Encode(kSaveHeaderLayout, &header, out, kContext);
}

void WriteLists(Writer& out) {
    // The treasure and letter rings are walked before the campaign record, so that its counts
    // equal the records written after it.
    std::vector<const TreasureRecord*> treasures;
    WalkRing(gCampaign.treasureHead, gCampaign.treasureCount,
             [&](const TreasureRecord& r) { treasures.push_back(&r); });
    std::vector<const LetterOfMarque*> letters;
    WalkRing(gCampaign.letters, gCampaign.letterCount, [&](const LetterOfMarque& l) { letters.push_back(&l); });
    WriteCampaign(out, static_cast<uint32_t>(treasures.size()), static_cast<uint32_t>(letters.size()));
    Separator(out);
    for (const std::string& text : gCampaign.mission.texts) WriteText(out, text);
    Separator(out);
    for (const TreasureRecord* record : treasures) Layout_Encode(kSavedTreasureLayout, record, out, kContext);
    Separator(out);
    for (const LetterOfMarque* letter : letters) Layout_Encode(kSavedLetterLayout, letter, out, kContext);
    Separator(out);
    std::vector<const OverlayAnim*> overlays;
    // A negative overlay count is treated as 0, and the written count is how many overlays the
    // walk actually found.
    WalkRing(gOverlayAnims.head, static_cast<uint32_t>(std::max(gOverlayAnims.count, 0)),
             [&](const OverlayAnim& o) { overlays.push_back(&o); });
    out.u32(static_cast<uint32_t>(overlays.size()));
    for (const OverlayAnim* overlay : overlays) Layout_Encode(kSavedOverlayLayout, overlay, out, kContext);
    Separator(out);
}

void WriteWorld(Writer& out) {
    ForEachSavedObject([&](WorldObject& object) { WriteObject(out, object); });
    Separator(out);
    ForEachSavedObject(
        [&](WorldObject& object) { Behav_SaveTree(out, object.root.firstChild, object.root.childCount); });
    Separator(out);
    Save_WriteTowns(out);
    Separator(out);
    Save_WriteBlob(out, Map_EncodePanelBlock());
    Separator(out);
    WriteDamageFiles(out);
    Separator(out);
    // Five words in a fixed order: camera goal x and y, camera x and y, then the radar scale.
    for (int32_t word : {gCameraGoalX, gCameraGoalY, gCameraX, gCameraY, gRadarScale}) out.i32(word);
    Separator(out);
    // The walk stops at a null link, as in TickerCount, so the header's ticker count matches the
    // entries written here.
    for (const MessageTickerEntry* entry = gMessageTicker; entry; entry = entry->next) {
        Layout_Encode(kMessageTickerEntryLayout, entry, out, kContext);
    }
    Separator(out);
    // One u16 marker count is written for each chart node.
    for (const NavNode& node : gSeaChart) out.u16(node.markerCount);
    Separator(out);
}

void WriteScreens(Writer& out) {
    Save_WriteBlob(out, Advisor_SaveBlock());
    Separator(out);
    out.u8(gTownScene.alarmRaised);
    out.u8(static_cast<uint8_t>(gTownScene.bellDelay));
    Separator(out);
    out.i32(gSceneOrigin.x);
    out.i32(gSceneOrigin.y);
    out.i32(gLoadedTown);
    out.u8(gTownScene.savedByte);
    Separator(out);
    // Next-unit picks go out as ids, -1 for a gone unit; the link check requires each resolved
    // pick to be a land unit.
    for (const ObjRef& pick : gBattleSaveState.nextUnitPicks) out.i32(IdOf(Obj_Resolve(pick)));
    out.zeros(kLandingPartySize);  // the deployment windows keep nothing past their closing
    out.u32(gBattleSaveState.boatDialogWord);
    Separator(out);
    WritePool(out);
    Separator(out);
    Mission_SaveState(gCampaign.mission, out);
    Separator(out);
    Save_WriteBlob(out, EncodeImage(kSavedPortStateLayout, &gPortState));
    Separator(out);
    // The head of the selection chain is stored as an id, which the link check follows through
    // each object's next-selected word.
    out.i32(IdOf(gSelectedObjects));
    out.u8(gPhaseCounter);
    Separator(out);
    out.bytes(EncodeImage(kSavedGovTalkLayout, &gGovTalk));
    Separator(out);
    // The land battle record goes out as a length-prefixed blob, whose named-person, treasury, key
    // and chest-ship words the link check resolves by type.
    Save_WriteBlob(out, EncodeImage(kSavedLandBattleLayout, &gLandBattle));
    Separator(out);
    // Off the sailing screen the boxes are carried as they stand.
    out.bytes(gScreenId == SCREEN_SAILING ? Sail_FlagBoxSaveImage() : gSailFlagBoxes);
    Separator(out);
    out.bytes(EncodeImage(kSavedPrizeCourtLayout, &gPrizeCourt));
    Camp_WriteKeyedRecords(out);
}
}  // namespace

void Save_WriteBlob(Writer& out, std::span<const uint8_t> block) {
    // A length word, then the bytes; an empty span writes only a zero length.
    out.u32(static_cast<uint32_t>(block.size()));
    out.bytes(block);
}

std::vector<uint8_t> Save_Encode(std::string_view name, std::string_view description) {
    std::vector<uint8_t> file;
    Save_EncodeInto(file, name, description);
    return file;
}

void Save_EncodeInto(std::vector<uint8_t>& file, std::string_view name, std::string_view description) {
    // Objects and overlays must be numbered before any section writes an id. The caller's vector
    // is moved into the writer and replaced with the finished file.
    const SaveNumbering numbering = Save_NumberObjects();
    Fx_NumberOverlays();
    Writer out(std::move(file));
    // Ships dominate the objects; the towns' section is nearly 0.7 MiB; damage files come on top.
    out.reserve(numbering.recordCount * (1552 + 4) + (1u << 20));
    WriteHeader(out, name, description, numbering.recordCount, TickerCount());
    Layout_Encode(kNewGameSettingsLayout, &gNewGameSettings, out, kContext);
    Separator(out);
    WriteLists(out);
    WriteWorld(out);
    WriteScreens(out);
    file = out.take();
}

int32_t Save_Write(std::string_view path, std::string_view name, std::string_view description) {
    // gUiLock is held from numbering through the file write, and Save_Read takes the same lock to
    // apply a load.
    LockGuard lock(gUiLock);
    SaveImage image;
    image.file = std::make_shared<const std::vector<uint8_t>>(Save_Encode(name, description));
    std::string fault = image.file->size() > kSaveFileLimit ? "larger than 64 MiB" : "";
    // A save is never a file its own game cannot load: what the reader would refuse is not written.
    // The save page plays the refusal click for this as for a failed write.
    if (!fault.empty() || !Save_CheckFile(image, fault)) {
        Debug_Printf("Refused to save %s: %s\n", std::string(path).c_str(), fault.c_str());
        return -1;
    }
    // The SavedGames folder is created before each write, and a failed write returns -1 like a
    // refused save.
    File_CreateFolder("SavedGames");
    return File_Write(path, *image.file) ? 0 : -1;
}
