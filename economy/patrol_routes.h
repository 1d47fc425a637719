#pragma once
// The towns' patrol routes: closed circuits of points read from "Data/Routes/" (".hed" holds a
// town's route count, "_k.pat" route k), handed out round robin to new patrol fleets, and the
// spawning of a town's patrol fleets as it grows through the GuardShipGen brackets.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ships/record_fields.h"

constexpr const char* kPatrolRoutesFolder = "Data/Routes/";
constexpr int kPatrolPlaces = 85;
// Route numbers are bytes.
constexpr uint32_t kMaxPatrolRoutes = 256;
constexpr size_t kPatrolPointSize = 20;
constexpr size_t kPatrolHeaderSize = 12;

// Point flags.
constexpr uint8_t kPatrolPointWait = 0x2;
constexpr uint8_t kPatrolPointStop = 0x4;  // wait and lie in wait for the player

// One record of a ".pat" file; the bytes the game does not use are carried as read.
struct PatrolPoint {
    int32_t unused0 = 0;
    int32_t x = 0;
    int32_t y = 0;
    uint8_t flags = 0;
    std::array<uint8_t, 3> unused13{};
    uint8_t wait = 0;         // hours to wait at the point
    uint8_t attackRange = 0;  // miles of 81,920 units, at a patrol stop
    uint8_t portTown = 0;     // town of the port call at the end of the route
    uint8_t unused19 = 0;
};

struct PatrolRoute {
    std::vector<PatrolPoint> points;  // empty unless the file held at least two points
    uint8_t number = 0;               // the k of its file name
};

struct TownPatrolRoutes {
    std::vector<PatrolRoute> routes;  // R headers, invalid ones included
    uint16_t count = 0;               // routes with at least two points
    uint16_t counter = 0;             // round robin, kept below R
};

extern std::array<TownPatrolRoutes, kPatrolPlaces> gPatrolRoutes;

// Reloads every inhabited place's routes from the folder; refused files leave routes empty.
void Nav_LoadPatrolRoutes(std::string_view folder);
void Nav_FreePatrolRoutes(int32_t town);
void Nav_ResetPatrolRotation(int32_t town);
// The next valid route of the town in round robin, or null when the town has none.
PatrolRoute* Nav_NextPatrolRoute(int32_t town);
// Moves the town's round robin on by one route, below the route count.
void Nav_RaisePatrolCounter(int32_t town);
// The route and point a ship's fields name in its home town's routes; null when out of range.
PatrolRoute* Nav_ShipPatrolRoute(int32_t homeTown, int32_t route);
// The docking node (sea-chart node) of a port-call town; 0 for none.
int32_t Nav_PortCallNode(uint8_t town);
// Spawns the town's patrol fleets of every GuardShipGen bracket it has grown into.
void Nav_SpawnTownPatrols(int32_t town);

// The 20-byte point record of a ".pat" file, field by field.
std::span<const RecordField<PatrolPoint>> Nav_PatrolPointLayout();
std::string Nav_PatrolHeaderPath(std::string_view folder, int32_t town);
std::string Nav_PatrolRoutePath(std::string_view folder, int32_t town, uint32_t route);
// The ".hed" and ".pat" bytes (the writers beside the readers).
std::vector<uint8_t> Nav_EncodePatrolHeader(uint32_t routeCount);
std::vector<uint8_t> Nav_EncodePatrolRoute(std::span<const PatrolPoint> points);
// Decodes a ".pat" file; false (one diagnostic line) for a bad magic, a negative count, a short
// file or a port-call town of 85 or more.
bool Nav_DecodePatrolRoute(std::span<const uint8_t> bytes, std::vector<PatrolPoint>& points);
