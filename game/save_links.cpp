// Phase 1's checks of the links between the saved objects: ids unique and of the type their
// field holds, chains without cycles or shared members, fleet and group rings closed.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/wire.h"
#include "game/save_image.h"
#include "runtime/world_object.h"
#include "ships/ship_object.h"

namespace {
constexpr size_t kNone = SIZE_MAX;

class Links {
public:
    explicit Links(const SaveImage& image) : image_(image) {}

    // Sorted (id, index) pairs; false for a negative or repeated id.
    bool Build() {
        for (size_t i = 0; i < image_.objects.size(); ++i) {
            const int32_t id = Id(i, kObjSaveId);
            if (id < 0) return false;
            ids_.emplace_back(id, i);
        }
        std::sort(ids_.begin(), ids_.end());
        return std::adjacent_find(ids_.begin(), ids_.end(), [](auto a, auto b) { return a.first == b.first; }) ==
               ids_.end();
    }

    int32_t Id(size_t object, uint32_t offset) const {
        return static_cast<int32_t>(Layout_ImageWord(image_.objects[object].record, offset));
    }

    // The record an id names; kNone for a negative id or one naming no record.
    size_t Find(int32_t id) const {
        if (id < 0) return kNone;
        const auto found = std::lower_bound(ids_.begin(), ids_.end(), std::pair<int32_t, size_t>{id, 0});
        return found != ids_.end() && found->first == id ? found->second : kNone;
    }

    uint32_t Type(size_t object) const { return image_.objects[object].type; }
    uint32_t Flags(size_t object) const { return Layout_ImageWord(image_.objects[object].record, kObjFlags); }
    size_t Count() const { return image_.objects.size(); }

private:
    const SaveImage& image_;
    std::vector<std::pair<int32_t, size_t>> ids_;
};

bool IsCarriable(uint32_t type) { return type == OBJ_LAND_UNIT || type == OBJ_MISSION_PERSON; }

// Links of one kind (each object's next, with the chain heads' first links): every target of the
// allowed types, named at most once, and every walk ending within the object count.
class Chain {
public:
    explicit Chain(const Links& links) : links_(links), next_(links.Count(), kNone), named_(links.Count(), 0) {}

    bool Link(size_t from, int32_t id, bool (*allowed)(uint32_t)) {
        const size_t to = links_.Find(id);
        if (to == kNone) return true;
        if (!allowed(links_.Type(to)) || named_[to]++ > 0) return false;
        if (from != kNone) next_[from] = to;
        return true;
    }

    bool Acyclic() const {
        for (size_t start = 0; start < next_.size(); ++start) {
            size_t steps = 0;
            for (size_t at = next_[start]; at != kNone; at = next_[at]) {
                if (++steps > next_.size()) return false;
            }
        }
        return true;
    }

private:
    const Links& links_;
    std::vector<size_t> next_;
    std::vector<uint8_t> named_;
};

bool AnyType(uint32_t) { return true; }

bool CheckSelection(const Links& links, int32_t head) {
    Chain chain(links);
    if (!chain.Link(kNone, head, AnyType)) return false;
    for (size_t i = 0; i < links.Count(); ++i) {
        if (!chain.Link(i, links.Id(i, kObjNextSelected), AnyType)) return false;
    }
    return chain.Acyclic();
}

bool CheckCarriers(const Links& links) {
    Chain chain(links);
    for (size_t i = 0; i < links.Count(); ++i) {
        if (!chain.Link(kNone, links.Id(i, kObjFirstCarried), IsCarriable)) return false;
    }
    for (size_t i = 0; i < links.Count(); ++i) {
        if (IsCarriable(links.Type(i)) && !chain.Link(i, links.Id(i, kCarriableNext), IsCarriable)) return false;
    }
    return chain.Acyclic();
}

// A ring through next and prev words: each step's prev leads back, and the walk returns to its
// start within the object count; the leader word names a ship unless it holds the count.
bool CheckRing(const Links& links, size_t start, uint32_t nextWord, uint32_t prevWord) {
    size_t at = start;
    for (size_t steps = 0; steps <= links.Count(); ++steps) {
        const size_t next = links.Find(links.Id(at, nextWord));
        if (next == kNone) return at == start;
        if (links.Type(next) != OBJ_SHIP || links.Find(links.Id(next, prevWord)) != at) return false;
        if (next == start) return true;
        at = next;
    }
    return false;
}

// The quay's ids: persons in the three person lists, mission persons in the last; an id naming
// no record is dropped when the pool is read.
bool CheckPoolIds(const Links& links, const SaveImage& image) {
    for (size_t list = 0; list < image.poolIds.size(); ++list) {
        const uint32_t type = list + 1 < image.poolIds.size() ? OBJ_LAND_UNIT : OBJ_MISSION_PERSON;
        for (int32_t id : image.poolIds[list]) {
            const size_t object = links.Find(id);
            if (object != kNone && links.Type(object) != type) return false;
        }
    }
    return true;
}

// The next-unit picks name land units; an id naming no record resolves to none when read.
bool CheckUnitPicks(const Links& links, const SaveImage& image) {
    for (int32_t id : image.unitPicks) {
        const size_t object = links.Find(id);
        if (object != kNone && links.Type(object) != OBJ_LAND_UNIT) return false;
    }
    return true;
}

bool IsLandUnit(uint32_t type) { return type == OBJ_LAND_UNIT; }
bool IsBuilding(uint32_t type) { return type == OBJ_BUILDING; }
bool IsBeacon(uint32_t type) { return type == OBJ_BEACON; }
bool IsUnitTarget(uint32_t type) {
    return type == OBJ_LAND_UNIT || type == OBJ_BUILDING || type == OBJ_BEACON || type == OBJ_MISSION_PERSON;
}

using TypedWord = std::pair<uint32_t, bool (*)(uint32_t)>;

constexpr auto UnitTypedWords() {
    std::array<TypedWord, 24> words{{
        {kUnitTargetWord, IsUnitTarget},
        {kUnitNearestEnemyWord, IsLandUnit},
        {kUnitNearestEnemyWord + 4, IsLandUnit},
        {kUnitLeaderWord, IsLandUnit},
        {kUnitNextNamedWord, IsLandUnit},
        {kUnitPostBeaconWord, IsBeacon},
        {kUnitPostBeaconWord + 4, IsBeacon},
        {kUnitBuildingInWord, IsBuilding},
        {kUnitBuildingInWord + 4, IsLandUnit},
        {kUnitBuildingToEnterWord, IsBuilding},
    }};
    size_t next = 10;
    for (uint32_t k = 0; k < 6; ++k) words[next++] = {kUnitNearUnitsWord + 4 * k, IsLandUnit};
    for (uint32_t k = 0; k < 4; ++k) words[next++] = {kUnitNearBuildingsWord + 4 * k, IsBuilding};
    for (uint32_t k = 0; k < 4; ++k) words[next++] = {kUnitCrewWord + 4 * k, IsLandUnit};
    return words;
}

// A land unit's links hold the type the land battle reads them as (units, buildings, beacons;
// its target any of these or a mission person), and the ship it is aboard is its carrier. An id
// naming no record reads as none.
bool CheckLandUnits(const Links& links) {
    constexpr auto kTypedWords = UnitTypedWords();
    for (size_t i = 0; i < links.Count(); ++i) {
        if (links.Type(i) != OBJ_LAND_UNIT) continue;
        if (links.Id(i, kUnitShipWord) != links.Id(i, kCarriableCarrier)) return false;
        for (auto [word, allowed] : kTypedWords) {
            const size_t named = links.Find(links.Id(i, word));
            if (named != kNone && !allowed(links.Type(named))) return false;
        }
    }
    return true;
}

// The words of every object of the owner's type name objects of the named type; an id naming no
// record reads as none.
bool CheckWordsName(const Links& links, uint32_t ownerType, uint32_t firstWord, uint32_t wordCount,
                    uint32_t namedType) {
    for (size_t i = 0; i < links.Count(); ++i) {
        if (links.Type(i) != ownerType) continue;
        for (uint32_t word = firstWord; word < firstWord + 4 * wordCount; word += 4) {
            const size_t named = links.Find(links.Id(i, word));
            if (named != kNone && links.Type(named) != namedType) return false;
        }
    }
    return true;
}

// A town marker's links and back links name town markers.
bool CheckBeacons(const Links& links) { return CheckWordsName(links, OBJ_BEACON, kBeaconLinksWord, 8, OBJ_BEACON); }

// A building's wall neighbours are buildings.
bool CheckBuildings(const Links& links) {
    return CheckWordsName(links, OBJ_BUILDING, kBuildingWallNeighboursWord, 2, OBJ_BUILDING);
}

// The land battle's named-person words name land units, its treasury and key words buildings.
bool CheckLandBattleWords(const Links& links, const SaveImage& image) {
    if (image.landBattle.empty()) return true;
    const std::pair<uint32_t, uint32_t> words[] = {{kLandBattleLastNamedWord, OBJ_LAND_UNIT},
                                                   {kLandBattleNamedListWord, OBJ_LAND_UNIT},
                                                   {kLandBattleTreasuryWord, OBJ_BUILDING},
                                                   {kLandBattleKeyWord, OBJ_BUILDING},
                                                   {kLandBattleChestShipWord, OBJ_SHIP}};
    for (const auto& [word, type] : words) {
        const size_t named = links.Find(static_cast<int32_t>(Layout_ImageWord(image.landBattle, word)));
        if (named != kNone && links.Type(named) != type) return false;
    }
    return true;
}

// A fleet leader's word counts its fleet: more than one exactly when its ring holds other ships,
// which a leader leaving its fleet hands the fleet to.
bool LeaderCountFitsRing(const Links& links, size_t ship) {
    const size_t next = links.Find(links.Id(ship, kShipNextInFleet));
    return (links.Id(ship, kShipLeaderWord) > 1) == (next != kNone && next != ship);
}

bool CheckShips(const Links& links) {
    for (size_t i = 0; i < links.Count(); ++i) {
        if (links.Type(i) != OBJ_SHIP) continue;
        const uint32_t flags = links.Flags(i);
        for (auto [word, isCount] : {std::pair{kShipLeaderWord, (flags & OF_FLEET_LEADER) != 0},
                                     std::pair{kShipGroupLeaderWord, (flags & OF_GROUP_LEADER) != 0}}) {
            const size_t leader = links.Find(links.Id(i, word));
            if (!isCount && leader != kNone && links.Type(leader) != OBJ_SHIP) return false;
        }
        if (!CheckRing(links, i, kShipNextInFleet, kShipPrevInFleet)) return false;
        if (!CheckRing(links, i, kShipNextInGroup, kShipPrevInGroup)) return false;
        if ((flags & OF_FLEET_LEADER) && !LeaderCountFitsRing(links, i)) return false;
    }
    return true;
}
}  // namespace

bool Save_CheckLinks(const SaveImage& image, std::string& fault) {
    Links links(image);
    if (!links.Build()) {
        fault = "section 8, a stored id is negative or repeated";
        return false;
    }
    const size_t flagship = links.Find(static_cast<int32_t>(Layout_ImageWord(image.campaign, 0)));
    if (flagship != kNone && links.Type(flagship) != OBJ_SHIP) {
        fault = "section 3, the flagship id names no ship";
        return false;
    }
    if (!CheckShips(links)) {
        fault =
            "section 8, a fleet or group link names no ship, its ring is open or its leader's count does not fit it";
        return false;
    }
    if (!CheckCarriers(links)) {
        fault = "section 8, a carrier chain is cyclic, shared or names an object that cannot be carried";
        return false;
    }
    if (!CheckLandUnits(links)) {
        fault = "section 8, a land unit's link names an object of another type or its ship is not its carrier";
        return false;
    }
    if (!CheckBeacons(links)) {
        fault = "section 8, a town marker's link names an object that is no town marker";
        return false;
    }
    if (!CheckBuildings(links)) {
        fault = "section 8, a building's wall neighbour is no building";
        return false;
    }
    if (!CheckLandBattleWords(links, image)) {
        fault = "section 25, an object word names an object of another type";
        return false;
    }
    if (!CheckPoolIds(links, image)) {
        fault = "section 20, a quay id names an object of another type";
        return false;
    }
    if (!CheckUnitPicks(links, image)) {
        fault = "section 19, a next-unit pick names an object that is no land unit";
        return false;
    }
    if (!CheckSelection(links, image.selectedHead)) {
        fault = "section 23, the selection chain is cyclic or shared";
        return false;
    }
    return true;
}
