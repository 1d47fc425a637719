#pragma once
// The economy's text tables under "Data/Econ/": wars by year, the crew's consumption, town and
// beach positions, scene positions, icons and the attitude of each place by year. Each reader
// returns 1 when the file was read, 0 when it is missing (its table stays as it was); a table
// that stops early keeps the rows read. Each writer makes a file its reader takes back.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/towns.h"
#include "runtime/world_size.h"

constexpr const char* kAtWarPath = "Data/Econ/AtWar.txt";
constexpr const char* kPortInfoPath = "Data/Econ/PortInfo.txt";
constexpr const char* kPlayConsumPath = "Data/Econ/PlayConsum.txt";
constexpr const char* kTownCoordsPath = "Data/Econ/Coords1.txt";
constexpr const char* kBeachCoordsPath = "Data/Econ/BeachCoords1.txt";
constexpr const char* kTownIconPosPath = "Data/Econ/TownIconPos.txt";
constexpr const char* kWhichIconPath = "Data/Econ/WhichIcon.txt";
constexpr const char* kOrientationPath = "Data/Econ/OrientationTable.txt";

constexpr int kYearColumns = 101;  // 1624..1724
constexpr int kWhichIconRows = 100;
constexpr int kAtWarPairs = 10;
// The world's extent in world units; positions outside it are refused.

extern std::array<uint8_t, 4> gPlayConsum;
extern std::array<std::array<uint8_t, kYearColumns>, kTownCount> gOrientationTable;
extern std::array<std::array<uint32_t, 3>, kTownCount> gTownIconPos;
extern std::array<std::array<uint8_t, kTownCount>, kWhichIconRows> gWhichIcon;

// The nation pairs of an AtWar line, in file order.
extern const std::array<std::array<uint8_t, 2>, kAtWarPairs> kAtWarPairOrder;

// The column of the yearly tables that start in 1624, kept within the table.
int Econ_OrientationColumn(int year);

int32_t Econ_ReadAtWar(std::string_view path, int year);
int32_t Econ_ReadPlayConsum(std::string_view path);
int32_t Econ_ReadTownCoords(std::string_view path);
int32_t Econ_ReadBeachCoords(std::string_view path);
int32_t Econ_ReadTownIconPos(std::string_view path);
int32_t Econ_ReadWhichIcon(std::string_view path);
int32_t Econ_ReadOrientationTable(std::string_view path);
void Econ_ClearOrientationTable();

// The texts of the files, from the given rows or from the current tables.
std::string Econ_FormatAtWar(const std::vector<std::array<int32_t, kAtWarPairs>>& years);
std::string Econ_FormatPlayConsum();
struct TownCoordsRow {
    int32_t x;
    int32_t y;
    bool set;  // a row with the flag clear leaves the place as it is
    uint8_t portPicture;
};
std::string Econ_FormatTownCoords(std::span<const TownCoordsRow> rows);
std::string Econ_FormatBeachCoords(std::span<const std::array<int32_t, 2>> rows);
std::string Econ_FormatTownIconPos();
std::string Econ_FormatWhichIcon();
std::string Econ_FormatOrientationTable();
