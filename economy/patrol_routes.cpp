/*
 * Loads, keeps and hands out each town's patrol routes, and encodes and decodes their files. Each
 * slot of gPatrolRoutes holds a town's routes, a count of the usable ones (two or more points) and
 * a rotation counter. Nav_LoadPatrolRoutes fills the slot of every sized town from a ".hed" header
 * giving the route count and one ".pat" file per route. A ".pat" holds a magic word, an unused
 * int, a point count and the points, laid out by kPointFields. A route that fails to load keeps
 * its slot with no points and is passed over by the rotation and by Nav_ShipPatrolRoute, so route
 * numbers stay equal to file indices.
 */
#include "economy/patrol_routes.h"

#include <cstdio>

#include "economy/ship_tables.h"
#include "economy/town_ships.h"
#include "economy/world_seams.h"
#include "engine/core/debug_link.h"
#include "engine/core/wire.h"
#include "engine/files/file_library.h"
#include "runtime/towns.h"
#include "ships/record_fields.h"

// Indexed by town; a slot is reset whole by Nav_FreePatrolRoutes.
std::array<TownPatrolRoutes, kPatrolPlaces> gPatrolRoutes;

namespace {
constexpr uint32_t kPatrolMagic = 0x30544150;  // "PAT0"
constexpr uint32_t kPatrolTowns = 80;          // the home countries send no patrols

// Only logs the reason; each caller decides what to return.
void Refuse(std::string_view what) {
    Debug_Printf("Patrol route refused: %.*s\n", static_cast<int>(what.size()), what.data());
}

// Each row gives the field name, byte offset, byte size and element count, with a getter and
// setter. unused13 is three one-byte elements at offsets 13..15.
constexpr RecordField<PatrolPoint> kPointFields[] = {
    {"unused0", 0, 4, 1, [](const PatrolPoint& p, size_t) { return static_cast<uint32_t>(p.unused0); },
     [](PatrolPoint& p, size_t, uint32_t v) { p.unused0 = static_cast<int32_t>(v); }},
    {"x", 4, 4, 1, [](const PatrolPoint& p, size_t) { return static_cast<uint32_t>(p.x); },
     [](PatrolPoint& p, size_t, uint32_t v) { p.x = static_cast<int32_t>(v); }},
    {"y", 8, 4, 1, [](const PatrolPoint& p, size_t) { return static_cast<uint32_t>(p.y); },
     [](PatrolPoint& p, size_t, uint32_t v) { p.y = static_cast<int32_t>(v); }},
    {"flags", 12, 1, 1, [](const PatrolPoint& p, size_t) { return uint32_t{p.flags}; },
     [](PatrolPoint& p, size_t, uint32_t v) { p.flags = static_cast<uint8_t>(v); }},
    {"unused13", 13, 1, 3, [](const PatrolPoint& p, size_t i) { return uint32_t{p.unused13[i]}; },
     [](PatrolPoint& p, size_t i, uint32_t v) { p.unused13[i] = static_cast<uint8_t>(v); }},
    {"wait", 16, 1, 1, [](const PatrolPoint& p, size_t) { return uint32_t{p.wait}; },
     [](PatrolPoint& p, size_t, uint32_t v) { p.wait = static_cast<uint8_t>(v); }},
    {"attackRange", 17, 1, 1, [](const PatrolPoint& p, size_t) { return uint32_t{p.attackRange}; },
     [](PatrolPoint& p, size_t, uint32_t v) { p.attackRange = static_cast<uint8_t>(v); }},
    {"portTown", 18, 1, 1, [](const PatrolPoint& p, size_t) { return uint32_t{p.portTown}; },
     [](PatrolPoint& p, size_t, uint32_t v) { p.portTown = static_cast<uint8_t>(v); }},
    {"unused19", 19, 1, 1, [](const PatrolPoint& p, size_t) { return uint32_t{p.unused19}; },
     [](PatrolPoint& p, size_t, uint32_t v) { p.unused19 = static_cast<uint8_t>(v); }},
};

// The route count of a ".hed" file; 0 when it is missing, short or names more than 256 routes.
uint32_t ReadRouteCount(std::string_view folder, int32_t town) {
    const std::string path = Nav_PatrolHeaderPath(folder, town);
    const std::optional<std::vector<uint8_t>> bytes = File_ReadWhole(path);
    // A missing file yields 0 routes without a log line; only a bad count is refused aloud.
    if (!bytes) return 0;
    Reader reader(*bytes);
    const uint32_t count = reader.u32();
    if (!reader.ok() || count > kMaxPatrolRoutes) {
        Refuse(path + ": the route count is missing or above 256");
        return 0;
    }
    return count;
}

void LoadRoute(std::string_view folder, int32_t town, uint32_t k, PatrolRoute& route) {
    // The number is set even if the file fails, so the slot index and route number agree. Points
    // are replaced only when at least two decode.
    route.number = static_cast<uint8_t>(k);
    const std::optional<std::vector<uint8_t>> bytes = File_ReadWhole(Nav_PatrolRoutePath(folder, town, k));
    std::vector<PatrolPoint> points;
    if (!bytes || !Nav_DecodePatrolRoute(*bytes, points) || points.size() < 2) return;
    route.points = std::move(points);
}

bool IsValid(const PatrolRoute& route) { return route.points.size() >= 2; }
}  // namespace

// Frees every place first, so a reload keeps no old routes and sizeless towns end empty. count
// grows only for valid routes.
void Nav_LoadPatrolRoutes(std::string_view folder) {
    for (int32_t place = 0; place < kPatrolPlaces; ++place) {
        Nav_FreePatrolRoutes(place);
        if (gTowns[static_cast<size_t>(place)].size == 0) continue;
        TownPatrolRoutes& town = gPatrolRoutes[static_cast<size_t>(place)];
        town.routes.resize(ReadRouteCount(folder, place));
        for (uint32_t k = 0; k < town.routes.size(); ++k) {
            LoadRoute(folder, place, k, town.routes[k]);
            if (IsValid(town.routes[k])) ++town.count;
        }
    }
}

void Nav_FreePatrolRoutes(int32_t town) {
    if (town < 0 || town >= kPatrolPlaces) return;
    gPatrolRoutes[static_cast<size_t>(town)] = TownPatrolRoutes{};
}

void Nav_ResetPatrolRotation(int32_t town) {
    if (town >= 0 && town < kPatrolPlaces) gPatrolRoutes[static_cast<size_t>(town)].counter = 0;
}

// Tries each route at most once, moving the counter past every one tried. With 3 routes, counter 1
// and route 1 empty, it returns route 2 and leaves the counter at 0. With no routes the loop never
// runs, so there is no modulo by zero.
PatrolRoute* Nav_NextPatrolRoute(int32_t town) {
    if (town < 0 || town >= kPatrolPlaces) return nullptr;
    TownPatrolRoutes& patrols = gPatrolRoutes[static_cast<size_t>(town)];
    const size_t routes = patrols.routes.size();
    // Empty routes are passed over, so one missing file does not stop the rotation for good.
    for (size_t tried = 0; tried < routes; ++tried) {
        PatrolRoute& route = patrols.routes[patrols.counter % routes];
        patrols.counter = static_cast<uint16_t>((patrols.counter + 1) % routes);
        if (IsValid(route)) return &route;
    }
    return nullptr;
}

void Nav_RaisePatrolCounter(int32_t town) {
    if (town < 0 || town >= kPatrolPlaces) return;
    TownPatrolRoutes& patrols = gPatrolRoutes[static_cast<size_t>(town)];
    // The same step as Nav_NextPatrolRoute without choosing a route; an empty slot is left alone.
    if (!patrols.routes.empty()) patrols.counter = static_cast<uint16_t>((patrols.counter + 1) % patrols.routes.size());
}

PatrolRoute* Nav_ShipPatrolRoute(int32_t homeTown, int32_t route) {
    if (homeTown < 0 || homeTown >= kPatrolPlaces || route < 0) return nullptr;
    TownPatrolRoutes& patrols = gPatrolRoutes[static_cast<size_t>(homeTown)];
    if (static_cast<size_t>(route) >= patrols.routes.size()) return nullptr;
    PatrolRoute& found = patrols.routes[static_cast<size_t>(route)];
    return IsValid(found) ? &found : nullptr;
}

int32_t Nav_PortCallNode(uint8_t town) { return town < kTownCount ? gTowns[town].dockNode : 0; }

// Only the first 80 towns with valid routes, size and no block spawn patrols. A bracket fires when
// the size lies in its range and has reached patrolThreshold. The threshold then becomes maxSize +
// 1. For a bracket of 10..20 and size 15, the counts spawn once and the threshold becomes 21, so
// no bracket spawns again until the town grows past 20.
void Nav_SpawnTownPatrols(int32_t town) {
    if (town < 0 || static_cast<uint32_t>(town) >= kPatrolTowns) return;
    TownRecord& record = gTowns[static_cast<size_t>(town)];
    if (gPatrolRoutes[static_cast<size_t>(town)].count == 0 || record.size == 0 || record.blocked != 0) return;
    for (const GuardShipGenRow& bracket : gShipTables.guardShipGen) {
        const uint16_t size = record.size;
        if (size < record.patrolThreshold || size < bracket.minSize || size > bracket.maxSize) continue;
        for (uint8_t kind = 0; kind < kPatrolKinds; ++kind) {
            for (uint8_t n = 0; n < bracket.counts[kind]; ++n) Npc_SpawnPatrolFleet(static_cast<uint8_t>(town), kind);
        }
        record.patrolThreshold = static_cast<uint16_t>(bracket.maxSize + 1);
    }
}

std::span<const RecordField<PatrolPoint>> Nav_PatrolPointLayout() { return kPointFields; }

// The folder is joined directly to the town's file name, so it must end in a separator; route 3
// reads "<name>_3.pat".
std::string Nav_PatrolHeaderPath(std::string_view folder, int32_t town) {
    return std::string(folder) + gTownFileNames[static_cast<size_t>(town)] + ".hed";
}

std::string Nav_PatrolRoutePath(std::string_view folder, int32_t town, uint32_t route) {
    return std::string(folder) + gTownFileNames[static_cast<size_t>(town)] + "_" + std::to_string(route) + ".pat";
}

std::vector<uint8_t> Nav_EncodePatrolHeader(uint32_t routeCount) {
    Writer writer;
    writer.u32(routeCount);
    return writer.take();
}

std::vector<uint8_t> Nav_EncodePatrolRoute(std::span<const PatrolPoint> points) {
    Writer writer;
    writer.u32(kPatrolMagic);
    // This second word is written as 0 and skipped on decode.
    writer.i32(0);
    writer.i32(static_cast<int32_t>(points.size()));
    for (const PatrolPoint& point : points) Fields_Write<PatrolPoint>(writer, kPointFields, point);
    return writer.take();
}

bool Nav_DecodePatrolRoute(std::span<const uint8_t> bytes, std::vector<PatrolPoint>& points) {
    points.clear();
    Reader reader(bytes);
    if (reader.u32() != kPatrolMagic) {
        Refuse("not a PAT0 file");
        return false;
    }
    reader.i32();
    const int32_t count = reader.i32();
    // The count is checked against the remaining bytes by division, so a huge count cannot
    // overflow the size check.
    if (!reader.ok() || count < 0 || reader.remaining() / kPatrolPointSize < static_cast<size_t>(count)) {
        Refuse("a negative point count or fewer points than it names");
        return false;
    }
    points.resize(static_cast<size_t>(count));
    for (PatrolPoint& point : points) {
        Fields_Read<PatrolPoint>(reader, kPointFields, point);
        // One bad port town clears every point, so the whole route loads as invalid.
        if (point.portTown >= kPatrolPlaces) {
            Refuse("a port call to a town that does not exist");
            points.clear();
            return false;
        }
    }
    return true;
}
