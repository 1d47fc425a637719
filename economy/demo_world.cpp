#include "economy/demo_world.h"

#include <cstdio>
#include <string>

#include "economy/econ_tables.h"
#include "economy/ship_tables.h"
#include "economy/year_records.h"
#include "engine/files/file_library.h"
#include "runtime/text_scan.h"

const std::array<uint8_t, 5> kDemoPlaces = {21, 31, 37, 48, 75};
const char* const kDemoDeposableGovernor = "Don Rodrigo de Vera";

namespace {
struct DemoPlace {
    uint8_t town;
    uint8_t nation;
    int32_t x, y;
    uint16_t people;       // first population count in 1625; the town grows a little each year
    uint8_t producedGood;  // factor 2
    uint8_t consumedGood;  // factor 0.5
    const char* governor;
    int8_t disposition;  // the governor's disposition toward the player at the start
};

// Tortuga, where a new game of the menu's default year begins: the pirate haven is glad of a
// pirate captain in every year, so its port trades with him from the first day.
constexpr uint8_t kDemoHaven = 75;
constexpr uint8_t kDemoHavenAttitude = 4;

// A fleet landing at a town lies this far east and south of it, in the water off its beach: near
// enough to the treasure chest that a ship stopping there is offered the landing again, and out of
// the reach of the battery above the beach.
constexpr int32_t kBeachEast = 18000;
constexpr int32_t kBeachSouth = 31000;

// Port Royal's governor is well disposed: a polite word from a new captain pleases him into an
// offer, most often a letter of marque.
const DemoPlace kPlaces[] = {
    {21, 3, 180000000, 140000000, 300, 2, 6, "Pieter van Dam", 0},
    {31, 2, 60000000, 40000000, 900, 3, 13, kDemoDeposableGovernor, 0},
    {37, 1, 220000000, 110000000, 400, 2, 0, "Jean de Brissac", 0},
    {48, 0, 100000000, 80000000, 600, 1, 11, "Thomas Modyford", 2},
    {75, 6, 120000000, 60000000, 150, 11, 1, "Le Vasseur", 0},
};

std::array<TownYearRecord, kYearFileRecords> DemoTownYears(const DemoPlace& place) {
    std::array<TownYearRecord, kYearFileRecords> years{};
    for (int s = 0; s < kYearFileRecords; ++s) {
        TownYearRecord& year = years[s];
        year.population = {static_cast<uint16_t>(place.people + 5 * s), static_cast<uint16_t>(place.people / 3),
                           static_cast<uint16_t>(place.people / 2)};
        year.icon = static_cast<uint16_t>(1 + s % 3);
        year.factor.fill(1.0f);
        year.factor[place.producedGood] = 2.0f;
        year.factor[place.consumedGood] = 0.5f;
        year.nation = place.nation;
    }
    return years;
}

std::array<GovernorYearRecord, kYearFileRecords> DemoGovernors(const DemoPlace& place) {
    std::array<GovernorYearRecord, kYearFileRecords> governors{};
    for (GovernorYearRecord& governor : governors) {
        std::snprintf(governor.name, sizeof governor.name, "%s", place.governor);
        governor.nation = static_cast<int8_t>(place.nation);
        governor.kind = place.nation == 6 ? 8 : 3;
        governor.disposition = place.disposition;
        governor.term = -1;
    }
    return governors;
}

bool WriteYearFiles() {
    for (const DemoPlace& place : kPlaces) {
        const auto towns = DemoTownYears(place);
        const auto governors = DemoGovernors(place);
        const auto townBytes = Econ_EncodeTownYears(towns);
        const auto governorBytes = Econ_EncodeGovernorYears(governors);
        if (!File_Write(Econ_TownYearPath(place.town), townBytes) ||
            !File_Write(Econ_GovernorPath(place.town), governorBytes)) {
            return false;
        }
    }
    return true;
}

bool WriteMapTables() {
    std::array<TownCoordsRow, kTownCount> coords{};
    std::array<std::array<int32_t, 2>, kTownCount> beaches{};
    for (int t = 0; t < kTownCount; ++t) {
        // Places without a demo record still stand somewhere on the map, in a grid.
        coords[t] = {(t % 10) * 20000000 + 10000000, (t / 10) * 15000000 + 10000000, true, static_cast<uint8_t>(t % 4)};
    }
    for (const DemoPlace& place : kPlaces) {
        coords[place.town].x = place.x;
        coords[place.town].y = place.y;
    }
    for (int t = 0; t < kTownCount; ++t) {
        beaches[t] = {coords[t].x + kBeachEast, coords[t].y + kBeachSouth};
        // The sea map draws each town where it stands: its scenes are centred there.
        gTownIconPos[t] = {static_cast<uint32_t>(coords[t].x), static_cast<uint32_t>(coords[t].y), 0};
        for (int c = 0; c < kYearColumns; ++c) {
            gOrientationTable[t][c] = t == kDemoHaven ? kDemoHavenAttitude : static_cast<uint8_t>(1 + (t + c / 10) % 5);
        }
    }
    for (int r = 0; r < kWhichIconRows; ++r) {
        for (int t = 0; t < kTownCount; ++t) {
            gWhichIcon[r][t] = static_cast<uint8_t>((r + t) % 4);
        }
    }
    return Econ_WriteText(kTownCoordsPath, Econ_FormatTownCoords(coords)) &&
           Econ_WriteText(kBeachCoordsPath, Econ_FormatBeachCoords(beaches)) &&
           Econ_WriteText(kTownIconPosPath, Econ_FormatTownIconPos()) &&
           Econ_WriteText(kWhichIconPath, Econ_FormatWhichIcon()) &&
           Econ_WriteText(kOrientationPath, Econ_FormatOrientationTable());
}

bool WritePolitics() {
    std::vector<std::array<int32_t, kAtWarPairs>> wars;
    for (int year = 0; year < kYearColumns; ++year) {
        std::array<int32_t, kAtWarPairs> line{};
        for (int i = 0; i < kAtWarPairs; ++i) {
            line[i] = (year / 3 + i) % 6;
        }
        wars.push_back(line);
    }
    std::vector<std::vector<int32_t>> periods;
    for (int period = 0; period < 20; ++period) {
        periods.push_back({kPlaces[period % 5].town, kPlaces[(period + 2) % 5].town});
    }
    gPlayConsum = {4, 2, 2, 3};
    return Econ_WriteText(kAtWarPath, Econ_FormatAtWar(wars)) &&
           Econ_WriteText(kPortInfoPath, Econ_FormatPortInfo(periods)) &&
           Econ_WriteText(kPlayConsumPath, Econ_FormatPlayConsum());
}
}  // namespace

bool Econ_WriteDemoWorld() {
    for (const char* folder :
         {"Data", "Data/Econ", "Data/Econ/TownFilesBin", "Data/Econ/GovernorBin", "Data/Econ/NPCTables"}) {
        if (!File_CreateFolder(folder)) {
            return false;
        }
    }
    gShipTables = Npc_DefaultShipTables();
    return WriteYearFiles() && WriteMapTables() && WritePolitics() && Npc_WriteShipTables();
}
