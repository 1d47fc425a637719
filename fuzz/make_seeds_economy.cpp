// The economy's seeds, apart from the other seeds because its headers and the sea map's both
// define the world's extent.
#include "fuzz/make_seeds_economy.h"

#include <cstdio>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "economy/econ_tables.h"
#include "economy/year_records.h"

namespace {
void Save(const std::filesystem::path& corpus, const std::string& relative, std::span<const uint8_t> bytes) {
    std::filesystem::path path = corpus / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void SaveText(const std::filesystem::path& corpus, const std::string& relative, const std::string& text) {
    Save(corpus, relative, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}
}  // namespace

void EconTableSeeds(const std::filesystem::path& corpus) {
    SaveText(corpus, "econ_tables/at_war.txt",
             Econ_FormatAtWar({{1, 0, 1, 0, 0, 1, 0, 0, 1, 0}, {0, 0, 0, 1, 1, 0, 0, 0, 0, 1}}));
    SaveText(corpus, "econ_tables/port_info.txt", Econ_FormatPortInfo({{1, 2, 3}, {4, 5}}));
    gPlayConsum = {1, 2, 3, 4};
    SaveText(corpus, "econ_tables/play_consum.txt", Econ_FormatPlayConsum());
    const std::vector<TownCoordsRow> towns = {{1000000, 2000000, true, 3}, {5, 6, false, 0}};
    SaveText(corpus, "econ_tables/coords.txt", Econ_FormatTownCoords(towns));
    const std::vector<std::array<int32_t, 2>> beaches = {{{7000000, 8000000}}, {{1, 2}}};
    SaveText(corpus, "econ_tables/beach_coords.txt", Econ_FormatBeachCoords(beaches));
    gTownIconPos[1] = {10, 20, 1};
    SaveText(corpus, "econ_tables/town_icon_pos.txt", Econ_FormatTownIconPos());
    gWhichIcon[2][1] = 4;
    SaveText(corpus, "econ_tables/which_icon.txt", Econ_FormatWhichIcon());
    gOrientationTable[1][50] = 3;
    SaveText(corpus, "econ_tables/orientation.txt", Econ_FormatOrientationTable());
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
