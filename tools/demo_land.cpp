#include "tools/demo_land.h"

#include <cstdio>
#include <string>
#include <vector>

#include "economy/econ_tables.h"
#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "landbattle/town_files.h"
#include "runtime/towns.h"
#include "tools/demo_terrain.h"

namespace {
struct DemoLandTown {
    uint8_t town;
    uint8_t style;       // nation look of the buildings
    uint8_t side;        // nation of the townsfolk, as in the demo world
    bool oldLayout;      // the layout in the older format, named ".sf4"
    bool alertMarkers;   // markers only in the three alert variants, none for every alert state
    int16_t garrison;    // percent of the armed groups' weights kept
    bool beachBarracks;  // the barracks above the beach beside the battery, else in the town
};

// Tortuga (the new game's start town of the default year, a pirate haven of French look), Havana
// and Port Royal. Havana, the town the README's walk raids, keeps a third of its armed men: at
// full strength its musketeers and armed townsmen killed the start fleet's fifty cutlass men
// within a minute. Its barracks stands above the beach beside the battery: halfway between them
// the start fleet's guns reach both, and the fall of the two makes the town surrender, while guns
// walked into the town die under its muskets before they reach a building worth as much.
constexpr DemoLandTown kTowns[] = {
    {75, kNationFrench, kNationPirate, false, false, 100, false},
    {31, kNationSpanish, kNationSpanish, true, true, 30, true},
    {48, kNationBritish, kNationBritish, false, false, 100, false},
};

// Facings turn clockwise in negative radians.
constexpr float kQuarterTurn = -1.5707964f;
constexpr float kHalfTurn = -3.1415927f;
constexpr float kThreeQuarterTurn = -4.712389f;

constexpr uint8_t kKeyBuilding = 1;
constexpr uint8_t kTreasury = 2;
constexpr int16_t kMusketArms = 7;
// A fort tower's five upper parts shown, and mortars facing south-east, south and south-west.
constexpr uint8_t kTowerParts = 0x1F;
constexpr uint8_t kSeawardMortars = 0x38;

enum : int16_t {
    kBarracks = 1,
    kChurch = 5,
    kGovernorHouse = 9,
    kStreetHouse1 = 12,
    kStreetHouse2 = 13,
    kStreetHouse3 = 14,
    kTavern = 15,
    kTreasuryMedium = 16,
    kShipWright = 20,
    kWareHouse = 39,
    kWallPiece = 45,
    kFortTower = 48,
    kWallEnd = 49,
    kRock = 104,
    kTree = 159,
};

enum : int16_t {
    kWatchPost = 0,
    kGuardPost = 1,
    kSteadyGuardPost = 2,
    kSpawnPoint = 4,
    kAlarmPost = 5,
    kFirstLandingPoint = 8,
    kTreasureChest = 20,
};
constexpr uint32_t kCiviliansBits = 0x20;
constexpr uint32_t kPiratesBits = 0x100;
constexpr uint32_t kSoldiersBits = 0x200;
constexpr uint8_t kMusketGroup = 7;
constexpr uint8_t kNoWeaponGroup = 9;
// The guard post's garrison by the town's alert state: unaware, aware, prepared.
constexpr uint8_t kGuardMinimum[] = {1, 3, 6};
constexpr int kAwareAlert = 1;

enum : int32_t {
    kGovernorBit = 0x8,
    kWomanBit = 0x10,
    kManBit = 0x1000,
    kSoldierBit = 0x10000,
    kOfficerBit = 0x20000,
};
constexpr int16_t kPistolCode = 6;
constexpr int16_t kMusketCode = 7;
constexpr int16_t kCutlassCode = 0;

// Positions are offsets from the town's point in world units (16 to a battle pixel across, 32
// down); the town lies north of its landing beach.
TownLayoutRecord Placed(const DemoLandTown& town, uint16_t year, int16_t type, int32_t dx, int32_t dy,
                        float angle = 0.0f) {
    TownLayoutRecord record{};
    record.ownerTown = town.town;
    record.x = gTowns[town.town].x + dx;
    record.y = gTowns[town.town].y + dy;
    record.type = type;
    record.firstYear = year;
    record.lastYear = kDemoLandLastYear;
    record.style = town.style;
    record.angle = angle;
    return record;
}

// The landward wall north of the town, running east-west: an end piece, two wall pieces and the
// other end, each finding its neighbours 1,500 units away.
std::vector<TownLayoutRecord> LandWall(const DemoLandTown& town, uint16_t year) {
    constexpr int32_t kWallY = -7000;
    return {Placed(town, year, kWallEnd, -2250, kWallY, kQuarterTurn),
            Placed(town, year, kWallPiece, -750, kWallY, kQuarterTurn),
            Placed(town, year, kWallPiece, 750, kWallY, kQuarterTurn),
            Placed(town, year, kWallEnd, 2250, kWallY, kThreeQuarterTurn)};
}

// Whole-number percents throughout, so the older format keeps them.
std::vector<TownLayoutRecord> BaseLayout(const DemoLandTown& town, uint16_t year) {
    TownLayoutRecord governor = Placed(town, year, kGovernorHouse, 0, -4000);
    governor.roleBits = kKeyBuilding;
    governor.wealthPercent = 10.0f;
    governor.jewelPercent = 20.0f;
    // The treasury keeps whatever the other buildings do not.
    TownLayoutRecord treasury = Placed(town, year, kTreasuryMedium, 2500, -3200);
    treasury.roleBits = kTreasury;
    TownLayoutRecord church = Placed(town, year, kChurch, -3000, -2500, kQuarterTurn);
    church.jewelPercent = 30.0f;
    TownLayoutRecord barracks =
        town.beachBarracks ? Placed(town, year, kBarracks, 6500, 17500) : Placed(town, year, kBarracks, 3500, 1500);
    barracks.armsCode = kMusketArms;
    barracks.armsCount = 20;
    TownLayoutRecord shipwright = Placed(town, year, kShipWright, 4500, 6000, kHalfTurn);
    shipwright.productionPercent = 15.0f;
    shipwright.stockPercent = 5.0f;
    TownLayoutRecord fort = Placed(town, year, kFortTower, -4500, 8000);
    fort.towerParts = kTowerParts;
    fort.mortarDirections = kSeawardMortars;
    // A battery above the beach: its mortars reach both landing places and the water off them.
    TownLayoutRecord battery = Placed(town, year, kFortTower, 1500, 17000);
    battery.towerParts = kTowerParts;
    battery.mortarDirections = kSeawardMortars;
    std::vector<TownLayoutRecord> records = {governor, treasury, church, barracks, shipwright, fort, battery};
    const int16_t houses[] = {kStreetHouse1, kStreetHouse2, kStreetHouse3};
    for (int k = 0; k < 3; ++k) {
        TownLayoutRecord house = Placed(town, year, houses[k], -1500 + 1500 * k, 1000 + 400 * k, k * kQuarterTurn);
        house.wealthPercent = 5.0f;
        records.push_back(house);
    }
    records.push_back(Placed(town, year, kTree, -6500, -1500));
    records.push_back(Placed(town, year, kRock, 6500, -2000));
    for (const TownLayoutRecord& wall : LandWall(town, year)) records.push_back(wall);
    return records;
}

std::vector<TownLayoutRecord> LaterLayout(const DemoLandTown& town, uint16_t year) {
    TownLayoutRecord tavern = Placed(town, year, kTavern, 0, 3500);
    tavern.wealthPercent = 5.0f;
    TownLayoutRecord warehouse = Placed(town, year, kWareHouse, 2000, 7000, kQuarterTurn);
    warehouse.stockPercent = 25.0f;
    return {tavern, warehouse};
}

BeaconRecord Marker(const DemoLandTown& town, uint16_t year, const char* name, int16_t kind, int32_t dx, int32_t dy) {
    BeaconRecord record{};
    std::snprintf(record.name, sizeof record.name, "%s", name);
    record.kind = kind;
    record.x = gTowns[town.town].x + dx;
    record.y = gTowns[town.town].y + dy;
    record.firstYear = static_cast<int16_t>(year);
    record.lastYear = kDemoLandLastYear;
    record.linkGroup = 1;
    return record;
}

// A post that sends soldiers with muskets against the landing party.
BeaconRecord SoldiersPost(const DemoLandTown& town, uint16_t year, const char* name, int16_t kind, int32_t dx,
                          int32_t dy, uint8_t minimum) {
    BeaconRecord post = Marker(town, year, name, kind, dx, dy);
    post.weaponGroup = kMusketGroup;
    post.recruitedKinds[0] = kSoldiersBits;
    post.watchedKinds[0] = kPiratesBits;
    post.minDefenders = minimum;
    post.defenderShare = 50;
    post.priority = 2;
    post.sightDiameter = 500;
    post.closeDiameter = 60;
    post.recruitDiameter = 800;
    return post;
}

std::vector<BeaconRecord> BaseMarkers(const DemoLandTown& town, uint16_t year, int alert) {
    BeaconRecord watch = Marker(town, year, "Vigie", kWatchPost, -4500, 7000);
    watch.watchedKinds[0] = kPiratesBits;
    watch.sightDiameter = 600;
    watch.viewDirection = 180;
    watch.viewArc = 120;
    std::snprintf(watch.links[0], sizeof watch.links[0], "Garde");
    BeaconRecord square = Marker(town, year, "Place", kSpawnPoint, 0, 0);
    square.recruitedKinds[0] = kCiviliansBits;
    square.minDefenders = 6;
    square.weaponGroup = kNoWeaponGroup;
    // A fleet arriving from the sea map lies off the town's beach point, 18,000 east and 31,000
    // south of the town, within reach of both landing places: the chest stands on the beach by the
    // eastern one, where a ship lying there reveals it, so that the party can bank its loot and go
    // back aboard. The landing centres the view on the chest: both places lie well inside it, so
    // that every man landed is in sight and can be dragged round.
    return {watch,
            SoldiersPost(town, year, "Garde", kGuardPost, 0, 5000, kGuardMinimum[alert]),
            square,
            Marker(town, year, "Plage", kFirstLandingPoint, 1000, 24000),
            Marker(town, year, "Crique", kFirstLandingPoint + 1, 5000, 24000),
            Marker(town, year, "Coffre", kTreasureChest, 4000, 23000)};
}

std::vector<BeaconRecord> LaterMarkers(const DemoLandTown& town, uint16_t year) {
    BeaconRecord bell = Marker(town, year, "Cloche", kAlarmPost, -3000, -2000);
    bell.recruitedKinds[0] = kCiviliansBits;
    bell.sightDiameter = 400;
    return {SoldiersPost(town, year, "Taverne", kSteadyGuardPost, 0, 3000, 2), bell};
}

TroopRecord Group(const DemoLandTown& town, const char* name, int32_t kindBit, int16_t weaponCode, int16_t percentage,
                  int32_t dx, int32_t dy) {
    TroopRecord record{};
    // Every group but the townswomen bears arms.
    if (kindBit != kWomanBit) percentage = static_cast<int16_t>(percentage * town.garrison / 100);
    record.x = gTowns[town.town].x + dx;
    record.y = gTowns[town.town].y + dy;
    std::snprintf(record.name, sizeof record.name, "%s", name);
    record.percentage = percentage;
    record.weaponCode = weaponCode;
    record.kindBit = kindBit;
    record.side = town.side;
    return record;
}

std::vector<TownLayoutRecord> Layout(const DemoLandTown& town, uint16_t year) {
    return year == kDemoLandBaseYear ? BaseLayout(town, year) : LaterLayout(town, year);
}

// The "All" file holds the aware town's markers.
std::vector<BeaconRecord> Markers(const DemoLandTown& town, uint16_t year, int alert = kAwareAlert) {
    return year == kDemoLandBaseYear ? BaseMarkers(town, year, alert) : LaterMarkers(town, year);
}

// The percentages of a year's groups add up to 100 for a full garrison; the governor's 0 makes
// exactly one of him.
std::vector<TroopRecord> Troops(const DemoLandTown& town, uint16_t year) {
    if (year == kDemoLandBaseYear)
        return {Group(town, "Garnison", kSoldierBit, kMusketCode, 50, 0, 5000),
                Group(town, "Officiers", kOfficerBit, kPistolCode, 10, 0, -3000),
                Group(town, "Habitants", kManBit, kCutlassCode, 40, 0, 500),
                Group(town, "Gouverneur", kGovernorBit, kPistolCode, 0, 0, -3600)};
    return {Group(town, "Garnison", kSoldierBit, kMusketCode, 55, 0, 5000),
            Group(town, "Officiers", kOfficerBit, kPistolCode, 10, 0, -3000),
            Group(town, "Habitants", kManBit, kCutlassCode, 20, 0, 500),
            Group(town, "Habitantes", kWomanBit, kCutlassCode, 15, 600, 300),
            Group(town, "Gouverneur", kGovernorBit, kPistolCode, 0, 0, -3600)};
}

std::string LayoutPath(const DemoLandTown& town, uint16_t year) {
    return std::string("Data/TownData/") + gTownFileNames[town.town] + "_" + std::to_string(year) +
           (town.oldLayout ? ".sf4" : ".sf5");
}

// alert -1 names the file for every alert state, 0..2 a variant.
std::string MarkerPath(const DemoLandTown& town, uint16_t year, int alert) {
    const std::string name = gTownFileNames[town.town];
    if (alert < 0) return "Data/BeaconData/All/" + name + "_" + std::to_string(year) + ".BF";
    const std::string variant = kDemoLandAlertNames[static_cast<size_t>(alert)];
    return "Data/BeaconData/" + variant + "/" + name + "_" + variant + "_" + std::to_string(year) + ".BF";
}

std::string TroopPath(const DemoLandTown& town, uint16_t year) {
    return std::string("Data/TroopData/All/") + gTownFileNames[town.town] + "_" + std::to_string(year) + ".TF3";
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    return !bytes.empty() && File_Write(path, bytes);
}

bool WriteMarkers(const DemoLandTown& town, uint16_t year) {
    if (!town.alertMarkers) return WriteBytes(MarkerPath(town, year, -1), Scene_EncodeBeacons(Markers(town, year)));
    for (int alert = 0; alert < static_cast<int>(kDemoLandAlertNames.size()); ++alert)
        if (!WriteBytes(MarkerPath(town, year, alert), Scene_EncodeBeacons(Markers(town, year, alert)))) return false;
    return true;
}

bool WriteTown(const DemoLandTown& town, uint16_t year) {
    const std::vector<TownLayoutRecord> layout = Layout(town, year);
    const std::vector<uint8_t> layoutBytes =
        town.oldLayout ? Scene_EncodeOldLayout(layout) : Scene_EncodeLayout(layout);
    return WriteBytes(LayoutPath(town, year), layoutBytes) && WriteMarkers(town, year) &&
           WriteBytes(TroopPath(town, year), Scene_EncodeTroops(Troops(town, year)));
}
}  // namespace

bool DemoLand_WriteFiles() {
    if (!Econ_ReadTownCoords(kTownCoordsPath)) return false;
    for (const char* folder : {"Data/TownData", "Data/BeaconData/All", "Data/TroopData/All"})
        if (!File_CreateFolder(folder)) return false;
    for (const char* variant : kDemoLandAlertNames)
        if (!File_CreateFolder(std::string("Data/BeaconData/") + variant)) return false;
    for (const DemoLandTown& town : kTowns) {
        if (!Demo_WriteTownGround(gTowns[town.town].x, gTowns[town.town].y)) return false;
        for (const uint16_t year : kDemoLandYears)
            if (!WriteTown(town, year)) return false;
    }
    return true;
}
