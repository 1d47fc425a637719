/*
 * Writes sea-map seeds: three scenery records, one of which begins with -1, and the two-row
 * landing text followed by a line of three non-numeric words.
 */
#include "fuzz/make_seeds_seamap.h"

#include <array>
#include <string>
#include <vector>

#include "fuzz/seed_file.h"
#include "seamap/beaches.h"
#include "seamap/scenery.h"

void SeamapSeeds(const std::filesystem::path& corpus) {
    const std::vector<SceneryRecord> records = {{1000, 2000, 3, 4, 16}, {-1, 5, 90, 1, 4}, {7, 8, 0, 2, 3}};
    Seed_Save(corpus / "scenery" / "list.dat", Scenery_WriteList(records));
    const std::array<std::array<int32_t, 3>, 2> rows = {{{0, 100, 200}, {3, 300, 400}}};
    const std::string text = Beach_FormatLandingText(rows) + "x y z\n";
    Seed_Save(corpus / "scenery" / "landing.txt", {text.begin(), text.end()});
}
