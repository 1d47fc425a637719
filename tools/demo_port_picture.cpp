/*
 * Writes the demo towns' biographies. Each town of kDemoPlaces gets one file per year of
 * kDemoBiographyYears, named from gTownFileNames under data/towndata/bio. The text is the town's
 * name followed by two fixed sentences in Windows-1252 around the year, made into file bytes by
 * Port_BiographyFile.
 */
#include "tools/demo_port_picture.h"

#include "economy/demo_world.h"
#include "engine/core/text.h"
#include "engine/files/file_library.h"
#include "engine/files/game_folder.h"
#include "port/port_info_text.h"
#include "runtime/towns.h"

std::string DemoPort_BiographyPath(uint8_t town, int year) {
    return std::string("data/towndata/bio/") + gTownFileNames[town] + "_" + std::to_string(year) + ".txt";
}

std::vector<uint8_t> DemoPort_Biography(uint8_t town, int year) {
    const std::string name = gTownNames[town];
    const std::string text = name +
                             Text_ToCp1252(
                                 " s'est élevée autour de son port, où les navires viennent charger le "
                                 "sucre et le tabac des plantations.\r\nEn ") +
                             std::to_string(year) +
                             Text_ToCp1252(
                                 ", ses habitants parlent surtout des flottes de passage et des pirates "
                                 "qui rôdent au large.");
    return Port_BiographyFile(text);
}

bool DemoPort_WriteBiographies() {
    if (!File_CreateFolder("data/towndata/bio")) return false;
    for (uint8_t town : kDemoPlaces) {
        // A town with no entry in the file-name table is skipped rather than read past the table's
        // end.
        if (town >= gTownFileNames.size()) continue;
        for (int year : kDemoBiographyYears) {
            if (!File_Write(DemoPort_BiographyPath(town, year), DemoPort_Biography(town, year))) return false;
        }
    }
    return true;
}
