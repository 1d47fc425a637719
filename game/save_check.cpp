/*
 * Parses a save file into a SaveImage, section by section, and stops at the first fault.
 * Save_CheckFile runs the header, lists, objects, world and screens checks in that fixed order.
 * All of them read through one Checker, which wraps a Reader over the whole file, so each step
 * starts where the last one stopped. Counts read in earlier parts (the header's record and ticker
 * counts, the campaign block's treasure and letter counts) size later sections, and a separator
 * must follow each section. Once the whole file has been read, Save_CheckLinks gets the filled
 * image and the same fault string.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

#include "battle/battle_save_state.h"
#include "engine/core/wire.h"
#include "engine/video/advisor_save.h"
#include "game/new_game.h"
#include "game/save_game.h"
#include "game/save_image.h"
#include "game/save_layouts.h"
#include "landbattle/town_damage.h"
#include "portservices/gov_talk_state.h"
#include "runtime/behaviour_save.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/land_records.h"
#include "runtime/message_ticker.h"
#include "runtime/mission_save.h"
#include "runtime/port_save_state.h"
#include "runtime/radar_scale.h"
#include "runtime/town_scene_state.h"
#include "runtime/world_object.h"
#include "seamap/map_panel_block.h"
#include "seamap/sea_screen_state.h"
#include "ships/nav_network.h"
#include "ships/ship_object.h"
#include "ships/spoils_pool.h"
#include "ships/unit_popup.h"

namespace {
// CheckHeader takes 4 + kObjectHeaderSize as the least number of bytes each object record can
// need: its size word plus this header.
constexpr uint32_t kObjectHeaderSize = 160;
constexpr uint32_t kBoatRecordSize = 96;
constexpr uint32_t kOverlayRecordSize = 44;
constexpr uint32_t kLetterRecordSize = 12;
constexpr uint32_t kTreasureSize = 28;
constexpr uint32_t kTownSceneBytes = 13;
// Tons no quay holds: a share-out moves a ton at a time, so a larger amount would run it for ages.
constexpr float kPoolTonsLimit = 100'000.0f;
// Positions in the campaign block, passed to Layout_ImageWord, of the counts that size sections 5
// and 6.
constexpr uint32_t kCampaignTreasureCount = 704;
constexpr uint32_t kCampaignLetterCount = 716;
// The fame base turns into the fame, a 32-bit count, each time the fame is weighed.
constexpr uint32_t kCampaignFameBase = 124;
// 2^32 as a float, the first magnitude a 32-bit count cannot hold.
constexpr float kFameBaseLimit = 4294967296.0f;

// A parse of the file, section by section; the first fault stops it.
class Checker {
public:
    // The fault string belongs to the caller. It must arrive empty, because Refuse writes only
    // into an empty string.
    Checker(const SaveImage& image, std::string& fault) : in_(*image.file), fault_(fault) {}

    // Keeps only the first fault, prefixed with the current section, e.g. "section 7, …". It
    // always returns false, so callers can write `return c.Refuse(...)` or `ok || Refuse(...)`.
    bool Refuse(const char* what) {
        if (fault_.empty()) fault_ = "section " + std::to_string(section_) + ", " + what;
        return false;
    }

    // section_ starts at 1, so faults in the header report as section 1 without a Begin call.
    void Begin(int section) { section_ = section; }

    // Compares all six bytes of kSaveSeparator, including its terminating zero.
    bool Separator() {
        const Bytes bytes = in_.take(sizeof kSaveSeparator);
        if (!in_.ok()) return Refuse("the file ends before the separator");
        if (std::memcmp(bytes.data(), kSaveSeparator, sizeof kSaveSeparator) != 0)
            return Refuse("the separator is not CHUNK");
        return true;
    }

    // The `||` form returns true when the take stayed inside the file and refuses otherwise.
    bool Take(size_t size, Bytes& out) {
        out = in_.take(size);
        return in_.ok() || Refuse("the file ends inside the section");
    }

    bool Word(int32_t& out) {
        out = in_.i32();
        return in_.ok() || Refuse("the file ends inside the section");
    }

    // A count of records of recordSize bytes that must still fit in the file.
    bool Count(uint32_t count, size_t recordSize) {
        // Divides the remaining bytes rather than multiplying, so a huge count cannot overflow.
        // With 1,000 bytes left and 28-byte records, 35 records pass and 36 are refused.
        // recordSize must be nonzero.
        return count <= in_.remaining() / recordSize || Refuse("a count runs past the end of the file");
    }

    // A block whose length is 0 or the record's fixed size.
    bool FixedBlock(size_t size, Bytes& out) {
        // A length of 0 stands for an absent block and leaves out empty.
        const uint32_t length = in_.u32();
        if (!in_.ok()) return Refuse("the file ends before a block");
        if (length != 0 && length != size) return Refuse("a block's length is not its record's");
        return Take(length, out);
    }

    // A block of any length up to the limit.
    bool LimitedBlock(uint32_t limit, Bytes& out) {
        const uint32_t length = in_.u32();
        if (!in_.ok()) return Refuse("the file ends before a block");
        if (length > limit) return Refuse("a block is longer than its limit");
        return Take(length, out);
    }

    // Passes only when every byte of the file has been consumed.
    bool AtEnd() { return in_.remaining() == 0 || Refuse("bytes follow the last section"); }

    // Gives helpers that parse by themselves (tree and town checks, direct u16/i32 reads) the
    // shared position. Their reads do not go through Refuse, so they must be bounded by an earlier
    // Count or checked by the helper.
    Reader& In() { return in_; }

private:
    Reader in_;
    std::string& fault_;
    int section_ = 1;
};

// Month is checked as below 12 and weekday as below 7. The day is only held to 1–31, whatever the
// month.
bool ValidDate(const CampaignDate& date) {
    return date.month < 12 && date.weekday < 7 && date.day >= 1 && date.day <= 31 && date.hour < 24 &&
           date.minute < 60 && date.second < 60;
}

// Decodes the fixed-size header. It then forces the last byte of name and description to zero, so
// both end with a terminator whatever the file holds.
bool CheckHeader(Checker& c, SaveImage& image) {
    Bytes bytes;
    if (!c.Take(kSaveHeaderSize, bytes)) return false;
    Reader header(bytes);
    Layout_Decode(kSaveHeaderLayout, header, &image.header, {});
    image.header.name.back() = '\0';
    image.header.description.back() = '\0';
    if (!ValidDate(image.header.date)) return c.Refuse("the date is out of range");
    // Only scene modes 0 to 3 are accepted.
    if (image.header.sceneMode < 0 || image.header.sceneMode > 3) return c.Refuse("the scene mode is out of range");
    // Bounds both counts against the bytes left now, before sections 8 and 14 resize vectors from
    // them.
    return c.Count(image.header.recordCount, 4 + kObjectHeaderSize) &&
           c.Count(image.header.tickerCount, kTickerEntrySize);
}

// Sections 2 to 7: settings, the campaign block, mission texts, treasures, letters and overlays.
bool CheckLists(Checker& c, SaveImage& image) {
    c.Begin(2);
    if (!c.Take(kNewGameSettingsLayout.size, image.settings) || !c.Separator()) return false;
    c.Begin(3);
    if (!c.Take(kCampaignStateSize, image.campaign)) return false;
    // The campaign word is reinterpreted bit for bit as a float.
    const float fameBase = std::bit_cast<float>(Layout_ImageWord(image.campaign, kCampaignFameBase));
    // The test is negated so that NaN and infinities fail along with amounts of 2^32 or more.
    if (!(std::fabs(fameBase) < kFameBaseLimit)) return c.Refuse("the fame base is not an amount a fame can hold");
    if (!c.Separator()) return false;
    c.Begin(4);
    for (std::string& text : image.texts) {
        Bytes block;
        if (!c.LimitedBlock(kMissionTextLimit, block)) return false;
        // Keeps the bytes up to the first zero, or the whole block when it has none.
        text.assign(block.begin(), std::find(block.begin(), block.end(), uint8_t{0}));
    }
    if (!c.Separator()) return false;
    c.Begin(5);
    const uint32_t treasures = Layout_ImageWord(image.campaign, kCampaignTreasureCount);
    // Count runs before resize, so the vector never grows past what the file can still hold.
    if (!c.Count(treasures, kTreasureSize)) return false;
    image.treasures.resize(treasures);
    // The result of Take is not needed here, because Count has just proved these bytes are
    // present.
    for (Bytes& record : image.treasures) c.Take(kTreasureSize, record);
    if (!c.Separator()) return false;
    c.Begin(6);
    const uint32_t letters = Layout_ImageWord(image.campaign, kCampaignLetterCount);
    if (!c.Count(letters, kLetterRecordSize)) return false;
    image.letters.resize(letters);
    for (Bytes& record : image.letters) c.Take(kLetterRecordSize, record);
    if (!c.Separator()) return false;
    c.Begin(7);
    int32_t overlays = 0;
    // A negative count is refused before the cast. If Word or Count has already refused, that
    // earlier message is the one kept.
    if (!c.Word(overlays) || overlays < 0 || !c.Count(static_cast<uint32_t>(overlays), kOverlayRecordSize)) {
        return c.Refuse("the overlay count runs past the end of the file");
    }
    image.overlays.resize(static_cast<size_t>(overlays));
    for (Bytes& record : image.overlays) c.Take(kOverlayRecordSize, record);
    return c.Separator();
}

// Reads the size word, then the type word, then the rest of the record. The record is built from
// the type word's start with the full size, so it covers the type word and the rest read just
// after it.
bool CheckObjectRecord(Checker& c, ObjectImage& object) {
    int32_t size = 0;
    if (!c.Word(size)) return false;
    Bytes first;
    if (!c.Take(4, first)) return false;
    object.type = Wire_LoadU32(first.data());
    // Valid types run from 1 to kObjectTypeCount, and map markers are refused.
    if (object.type == OBJ_MAP_MARKER || object.type < 1 || object.type > kObjectTypeCount) {
        return c.Refuse("an object record has a bad type");
    }
    // A negative size turns into a huge unsigned value here and so never matches.
    if (static_cast<uint32_t>(size) != Obj_RecordSize(object.type))
        return c.Refuse("an object record's size is not its type's");
    Bytes rest;
    if (!c.Take(static_cast<size_t>(size) - 4, rest)) return false;
    object.record = Bytes(first.data(), static_cast<size_t>(size));
    if (object.type == OBJ_SHIP) {
        // The kind picks a container when the pop-up is opened again.
        const uint32_t popup = Layout_ImageWord(object.record, kShipPopupWord);
        // A value passes when it is below kPopupKindCount or equals kNoPopup.
        if (popup >= kPopupKindCount && popup != kNoPopup) return c.Refuse("a ship's pop-up kind is out of range");
        // The class picks the rows of the per-class tables.
        if (object.record[kShipClassByte] > CLASS_ROWING_BOAT) return c.Refuse("a ship's class is none of the classes");
        const uint32_t boats = Layout_ImageWord(object.record, kShipBoatCountWord);
        // The ship's boat records follow its object record, bounded the same way as other counts.
        if (!c.Count(boats, kBoatRecordSize)) return false;
        object.boats.resize(boats);
        for (Bytes& boat : object.boats) c.Take(kBoatRecordSize, boat);
    } else if (object.type == OBJ_LAND_UNIT) {
        const int16_t steps = static_cast<int16_t>(Wire_LoadU16(object.record.data() + kUnitRouteStepsWord));
        const int16_t step = static_cast<int16_t>(Wire_LoadU16(object.record.data() + kUnitRouteStepWord));
        // Both values are signed 16-bit. step may equal steps, the end of the route. The waypoint
        // block must be either empty or steps × point size.
        if (steps < 0 || step < 0 || step > steps) return c.Refuse("a land unit's route step is outside its route");
        if (!c.FixedBlock(static_cast<size_t>(steps) * kSavedRoutePointSize, object.waypoints)) return false;
    } else if (object.type == OBJ_BUILDING) {
        const Bytes r = object.record;
        // Held in 64 bits so the products below cannot overflow. A negative fire count is clamped
        // to 0.
        const uint64_t doors = Layout_ImageWord(r, kBuildingDoorCountWord);
        const uint64_t blocked = Layout_ImageWord(r, kBuildingBlockedCountWord);
        const uint64_t fires = static_cast<uint64_t>(
            std::max<int16_t>(0, static_cast<int16_t>(Wire_LoadU16(r.data() + kBuildingFireCountWord))));
        // The five blocks come in this order: door points, door extras, blocked points, blocked
        // extras, fires. Each length is capped at kSaveFileLimit before it is narrowed to size_t.
        const std::array<uint64_t, 5> lengths = {doors * kBuildingPointEntrySize, doors * kBuildingExtraEntrySize,
                                                 blocked * kBuildingPointEntrySize, blocked * kBuildingExtraEntrySize,
                                                 fires * kBuildingFireEntrySize};
        for (size_t i = 0; i < lengths.size(); ++i) {
            if (lengths[i] > kSaveFileLimit ||
                !c.FixedBlock(static_cast<size_t>(lengths[i]), object.buildingBlocks[i])) {
                return c.Refuse("a building block's length is not its count's");
            }
        }
    }
    return true;
}

// Sections 8 and 9. All object records come first, then one behaviour tree per object, in the same
// order.
bool CheckObjects(Checker& c, SaveImage& image) {
    c.Begin(8);
    image.objects.resize(image.header.recordCount);
    for (ObjectImage& object : image.objects) {
        if (!CheckObjectRecord(c, object)) return false;
    }
    if (!c.Separator()) return false;
    c.Begin(9);
    for (ObjectImage& object : image.objects) {
        const size_t start = c.In().position();
        const uint32_t count = Layout_ImageWord(object.record, kObjRootChildCount);
        // A negative first-child word means the object has no tree. Nothing is read for it, and
        // its tree span is empty.
        const bool hasChildren = static_cast<int32_t>(Layout_ImageWord(object.record, kObjRootFirstChild)) >= 0;
        if (hasChildren && !Behav_CheckSavedTree(c.In(), count))
            return c.Refuse("a behaviour tree is too deep, too large or cut short");
        // The tree is kept as the exact span that Behav_CheckSavedTree consumed.
        object.tree = Bytes(image.file->data() + start, c.In().position() - start);
    }
    return c.Separator();
}

bool CheckWorld(Checker& c, SaveImage& image) {
    c.Begin(10);
    std::string townFault;
    // Save_CheckTowns reads from the shared reader. Its own fault text is passed on through Refuse
    // so it gets the section prefix.
    image.towns = Save_CheckTowns(c.In(), townFault);
    if (!image.towns) return c.Refuse(townFault.c_str());
    if (!c.Separator()) return false;
    c.Begin(11);
    if (!c.FixedBlock(kSeaPanelBlockSize, image.seaPanel) || !c.Separator()) return false;
    c.Begin(12);
    // The section holds exactly kDamagedTownCount blocks, each up to its limit.
    image.damageFiles.resize(kDamagedTownCount);
    for (Bytes& file : image.damageFiles) {
        if (!c.LimitedBlock(kTownDamageFileLimit, file)) return false;
    }
    if (!c.Separator()) return false;
    c.Begin(13);
    // The number of camera words is the size of image.camera, not a count taken from the file.
    for (int32_t& word : image.camera) {
        if (!c.Word(word)) return false;
    }
    if (!Radar_ValidScale(image.camera[kSavedRadarScaleWord]))
        return c.Refuse("the radar scale is not 256, 512 or 1,024");
    if (!c.Separator()) return false;
    c.Begin(14);
    image.tickers.resize(image.header.tickerCount);
    for (Bytes& ticker : image.tickers) {
        if (!c.Take(kTickerEntrySize, ticker)) return false;
    }
    if (!c.Separator()) return false;
    c.Begin(15);
    // One u16 per entry of the running sea chart. The count comes from gSeaChart, not from the
    // file.
    image.chartMarkers.resize(gSeaChart.size());
    if (!c.Count(static_cast<uint32_t>(gSeaChart.size()), 2)) return false;
    for (uint16_t& markers : image.chartMarkers) markers = c.In().u16();
    return c.Separator();
}

// Section 18 holds the scene's origin, then the town whose scene is loaded.
bool ValidLoadedTown(const Bytes& townScene) {
    // The first two words (the origin) are skipped, and the third is the town. -1 means no town
    // scene is loaded.
    Reader scene(townScene);
    scene.i32();
    scene.i32();
    const int32_t town = scene.i32();
    return town == -1 || (town >= 0 && town < kCaribbeanTownCount);
}

// NaN and infinities fail because of the isfinite check.
bool InTonsLimit(float tons) { return std::isfinite(tons) && std::fabs(tons) <= kPoolTonsLimit; }

// Section 20: the quay's head, then four id lists (officers, passengers, prisoners, mission
// persons) whose lengths come from the head.
bool CheckPool(Checker& c, SaveImage& image) {
    if (!c.Take(kSavedPoolHeadSize, image.poolHead)) return false;
    SpoilsPool head;
    Reader in(image.poolHead);
    Layout_Decode(kSavedPoolHeadLayout, in, &head, {});
    if (head.boatCount < 0 || head.boatCount > kSpoilsBoatLimit)
        return c.Refuse("the quay's boat count is out of range");
    // Munitions are converted to tons by dividing by kLoadPerTon before the limit is applied.
    if (!InTonsLimit(head.munitions / kLoadPerTon) || !std::ranges::all_of(head.goods, InTonsLimit))
        return c.Refuse("the quay's munitions or goods are not a number of tons it can hold");
    const std::array<int32_t, 4> counts = {head.officers, head.passengers, head.prisoners, head.missionPersonCount};
    for (size_t list = 0; list < counts.size(); ++list) {
        // A negative count cast to unsigned becomes huge, and Count refuses it: -1 becomes
        // 4,294,967,295.
        if (!c.Count(static_cast<uint32_t>(counts[list]), 4)) return false;
        image.poolIds[list].resize(static_cast<uint32_t>(counts[list]));
        for (int32_t& id : image.poolIds[list]) id = c.In().i32();
    }
    return true;
}

// The audience's state and document kind name rows of their tables.
bool CheckGovTalk(Checker& c, const Bytes& bytes) {
    const auto talk = std::make_unique<GovernorTalkState>();
    Reader in(bytes);
    Layout_Decode(kSavedGovTalkLayout, in, talk.get(), {});
    if (talk->state >= kGovAudienceStateCount) return c.Refuse("the governor audience's state is out of range");
    if (!GovTalk_IsDocumentKind(talk->documentKind)) return c.Refuse("the governor's document kind is not one of his");
    return true;
}

// Sections 16 to 27. The last one runs to the end of the file.
bool CheckScreens(Checker& c, SaveImage& image) {
    c.Begin(16);
    if (!c.FixedBlock(kAdvisorBlockSize, image.advisor)) return false;
    // An empty advisor block (length 0) skips the slot-link check.
    if (!image.advisor.empty() && !Advisor_CheckBlock(image.advisor)) {
        return c.Refuse("the advisor's slot links are out of range or broken");
    }
    if (!c.Separator()) return false;
    c.Begin(17);
    if (!c.Take(2, image.alarmFlags) || !c.Separator()) return false;
    c.Begin(18);
    if (!c.Take(kTownSceneBytes, image.townScene)) return false;
    if (!ValidLoadedTown(image.townScene)) return c.Refuse("the loaded town is neither -1 nor a Caribbean town");
    if (!c.Separator()) return false;
    c.Begin(19);
    for (int32_t& pick : image.unitPicks) {
        if (!c.Word(pick)) return false;
    }
    Bytes landingParty;  // written as zeros, not read
    if (!c.Take(kLandingPartySize, landingParty)) return false;
    image.boatDialogWord = c.In().u32();
    if (!c.Separator()) return false;
    c.Begin(20);
    if (!CheckPool(c, image) || !c.Separator()) return false;
    c.Begin(21);
    if (!c.Take(kMissionSectionSize, image.mission) || !c.Separator()) return false;
    c.Begin(22);
    if (!c.FixedBlock(kPortStateSize, image.portState) || !c.Separator()) return false;
    c.Begin(23);
    if (!c.Word(image.selectedHead)) return false;
    image.phaseCounter = c.In().u8();
    if (!c.Separator()) return false;
    c.Begin(24);
    if (!c.Take(kGovTalkStateSize, image.govTalk) || !CheckGovTalk(c, image.govTalk) || !c.Separator()) return false;
    c.Begin(25);
    if (!c.FixedBlock(kLandBattleSize, image.landBattle) || !c.Separator()) return false;
    c.Begin(26);
    if (!c.Take(kSailFlagBoxSize * kSailFlagBoxCount, image.flagBoxes) || !c.Separator()) return false;
    c.Begin(27);
    if (!c.Take(kPrizeCourtSize, image.prizeCourt)) return false;
    int32_t keyed = 0;
    if (!c.Word(keyed)) return false;
    // The count must match exactly the bytes that remain: 3 keyed records need 12 bytes left.
    if (keyed < 0 || static_cast<size_t>(keyed) * 4 != c.In().remaining()) {
        return c.Refuse("the keyed-record count does not match the bytes that follow");
    }
    // The span starts 4 bytes back so that it includes the count word.
    image.keyedRecords = Bytes(image.file->data() + c.In().position() - 4, c.In().remaining() + 4);
    // Consuming the remaining bytes here is what lets AtEnd pass.
    c.In().skip(c.In().remaining());
    return c.AtEnd();
}
}  // namespace

// The && chain stops at the first failing step. Save_CheckLinks runs only after every section has
// parsed, with the same fault string.
bool Save_CheckFile(SaveImage& image, std::string& fault) {
    Checker c(image, fault);
    return CheckHeader(c, image) && CheckLists(c, image) && CheckObjects(c, image) && CheckWorld(c, image) &&
           CheckScreens(c, image) && Save_CheckLinks(image, fault);
}
