// The economy's seeds, apart from the other seeds because its headers and the sea map's both
// define the world's extent.
#include "fuzz/make_seeds_economy.h"

#include <cstdio>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "economy/econ_tables.h"
#include "economy/ship_tables.h"
#include "economy/year_records.h"
#include "engine/files/memory_files.h"

namespace {
void Save(const std::filesystem::path& corpus, const std::string& relative, std::span<const uint8_t> bytes) {
    std::filesystem::path path = corpus / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// An economy table's seed: the byte that picks the table in econ_tables_fuzz, then its text.
void SaveTable(const std::filesystem::path& corpus, const std::string& name, uint8_t table, const std::string& text) {
    std::vector<uint8_t> bytes{table};
    bytes.insert(bytes.end(), text.begin(), text.end());
    Save(corpus, "econ_tables/" + name, bytes);
}
}  // namespace

void EconTableSeeds(const std::filesystem::path& corpus) {
    SaveTable(corpus, "at_war.txt", 0,
              Econ_FormatAtWar({{1, 0, 1, 0, 0, 1, 0, 0, 1, 0}, {0, 0, 0, 1, 1, 0, 0, 0, 0, 1}}));
    SaveTable(corpus, "port_info.txt", 1, Econ_FormatPortInfo({{1, 2, 3}, {4, 5}}));
    gPlayConsum = {1, 2, 3, 4};
    SaveTable(corpus, "play_consum.txt", 2, Econ_FormatPlayConsum());
    const std::vector<TownCoordsRow> towns = {{1000000, 2000000, true, 3}, {5, 6, false, 0}};
    SaveTable(corpus, "coords.txt", 3, Econ_FormatTownCoords(towns));
    const std::vector<std::array<int32_t, 2>> beaches = {{{7000000, 8000000}}, {{1, 2}}};
    SaveTable(corpus, "beach_coords.txt", 4, Econ_FormatBeachCoords(beaches));
    gTownIconPos[1] = {10, 20, 1};
    SaveTable(corpus, "town_icon_pos.txt", 5, Econ_FormatTownIconPos());
    gWhichIcon[2][1] = 4;
    SaveTable(corpus, "which_icon.txt", 6, Econ_FormatWhichIcon());
    gOrientationTable[1][50] = 3;
    SaveTable(corpus, "orientation.txt", 7, Econ_FormatOrientationTable());
}

// One seed per table file of the computer ships: the byte that picks the file in
// ship_tables_fuzz, then the built-in table as the writer writes it (into held files, so that
// nothing lands in the corpus folder).
void ShipTableSeeds(const std::filesystem::path& corpus) {
    auto pathOf = [](int read) { return "Data/Econ/NPCTables/" + std::string(Npc_ShipTableFile(read)); };
    for (int read = 0; read < kShipTableReads; ++read) File_HoldInMemory(pathOf(read), {});
    gShipTables = Npc_DefaultShipTables();
    if (Npc_WriteShipTables()) {
        for (int read = 0; read < kShipTableReads; ++read) {
            std::vector<uint8_t> bytes{static_cast<uint8_t>(read)};
            const std::vector<uint8_t> text = File_HeldBytes(pathOf(read)).value_or(std::vector<uint8_t>{});
            bytes.insert(bytes.end(), text.begin(), text.end());
            Save(corpus, "ship_tables/" + std::to_string(read) + "_" + std::string(Npc_ShipTableFile(read)), bytes);
        }
    }
    File_ReleaseHeldFiles();
}

void YearRecordSeeds(const std::filesystem::path& corpus) {
    std::vector<TownYearRecord> towns(kYearFileRecords);
    std::vector<GovernorYearRecord> governors(kYearFileRecords);
    for (size_t year = 0; year < towns.size(); ++year) {
        towns[year].population = {static_cast<uint16_t>(100 + year), 50, 7};
        towns[year].factor.fill(0.5f + static_cast<float>(year) / 100);
        towns[year].nation = static_cast<uint8_t>(year % 8);
        std::snprintf(governors[year].name, sizeof governors[year].name, "Don Diego %zu", year);
        governors[year].nation = static_cast<int8_t>(year % 8);
        governors[year].kind = static_cast<uint8_t>(year % (kGovernorKindMax + 1));
        governors[year].term = static_cast<int8_t>(year % 5) - 1;
    }
    Save(corpus, "year_records/town.bin", Econ_EncodeTownYears(towns));
    Save(corpus, "year_records/governor.bin", Econ_EncodeGovernorYears(governors));
}
