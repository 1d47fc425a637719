// Saved games: a file is refused with nothing changed, or it loads; a loaded game written back
// must load again and write the same bytes.
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "game/save_game.h"
#include "runtime/tuning.h"
#include "ships/land_objects.h"
#include "ships/nav_network.h"
#include "ships/ship_create.h"

namespace {
constexpr const char* kSlot = "SavedGames/00.sav";
// The seeds are saves of a world whose sea chart has three nodes.
constexpr size_t kSeedChartNodes = 3;

void PrepareWorld() {
    Fuzz_UseScratchGameFolder();
    Tune_SetDefaults();
    Ship_InstallCleanup();
    // As the game sets it up: a unit or building read again gives back the arrays it owns.
    Land_InstallObjectCleanups();
    gSeaChart.assign(kSeedChartNodes, NavNode{});
}

// The two games written from an input, kept from one input to the next so that their megabyte is
// not allocated (and, under AddressSanitizer, mapped afresh) each time.
std::vector<uint8_t> gFirst;
std::vector<uint8_t> gAgain;
}  // namespace

// A save is three quarters of a megabyte and every load enters its screen, so each input costs two
// loads and two writes, no more: the game written from the input must load and write the same bytes.
// The slot is held in memory and read without a copy.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool prepared = (PrepareWorld(), true);
    (void)prepared;
    Fuzz_HoldGameFile(kSlot, {data, size});
    if (Save_Read(kSlot) < 0) return 0;
    Save_EncodeInto(gFirst, "Fuzz", "Again");
    Fuzz_HoldGameFile(kSlot, gFirst);
    if (Save_Read(kSlot) < 0) Fuzz_Mismatch("a written save does not load");
    Save_EncodeInto(gAgain, "Fuzz", "Again");
    if (gAgain != gFirst) Fuzz_Mismatch("saved game image");
    return 0;
}
