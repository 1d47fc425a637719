#include "fuzz/save_round_trip.h"

#include <string.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/wire.h"
#include "engine/files/memory_files.h"
#include "fuzz/fuzz_support.h"
#include "game/save_game.h"
#include "game/save_image.h"
#include "landbattle/town_damage.h"
#include "runtime/tuning.h"
#include "ships/land_objects.h"
#include "ships/nav_network.h"
#include "ships/ship_create.h"
#include "ships/ship_object.h"

namespace {
constexpr const char* kSlot = "SavedGames/00.sav";
// The seeds are saves of a world whose sea chart has three nodes.
constexpr size_t kSeedChartNodes = 3;
constexpr size_t kTownsSeparator = 8;
// The header's count of behaviour nodes the process took from the heap: its history, not the game's,
// and the reader skips it.
constexpr size_t kNodeTotalWord = 200;

// The two games written from an input, kept from one input to the next so that their megabyte is
// not allocated (and, under AddressSanitizer, mapped afresh) each time.
std::vector<uint8_t> gFirst;
std::vector<uint8_t> gAgain;

// Where the count-th separator starts, or the end of the file when it has fewer. The C library's
// search, which the fuzzer does not instrument: a save is searched on every input.
size_t SeparatorStart(std::span<const uint8_t> file, size_t count) {
    for (size_t at = 0, found = 0;; at += sizeof kSaveSeparator) {
        // Too short for one more: this also keeps an empty input's null data from the search.
        if (file.size() - at < sizeof kSaveSeparator) return file.size();
        const void* match = memmem(file.data() + at, file.size() - at, kSaveSeparator, sizeof kSaveSeparator);
        if (!match) return file.size();
        at = static_cast<size_t>(static_cast<const uint8_t*>(match) - file.data());
        if (++found == count) return at;
    }
}

// A load rebuilds each ship's contacts from the ships near it, in the order of the ship table,
// which follows the order the file lists the ships in. A hostile file may list a sailing ship
// among the carried ones: written back in ring order, the next load finds the same contacts in
// another order. So each list is a set to the round trip, sorted in a written file. The check
// borrows the file's bytes rather than copying its megabyte, and gives them back.
void SortContacts(std::vector<uint8_t>& file) {
    const auto bytes = std::make_shared<std::vector<uint8_t>>(std::move(file));
    std::vector<size_t> lists;
    {
        SaveImage image;
        image.file = bytes;
        std::string fault;
        if (Save_CheckFile(image, fault)) {
            for (const ObjectImage& object : image.objects) {
                if (object.type == OBJ_SHIP) lists.push_back(static_cast<size_t>(object.record.data() - bytes->data()));
            }
        }
    }
    file = std::move(*bytes);
    for (const size_t record : lists) {
        const size_t count = std::min<size_t>(file[record + kShipContactCountByte], kShipContactMax);
        uint8_t* words = file.data() + record + kShipContactsWord;
        std::vector<uint32_t> ids(count);
        for (size_t i = 0; i < count; ++i) ids[i] = Wire_LoadU32(words + 4 * i);
        std::sort(ids.begin(), ids.end());
        for (size_t i = 0; i < count; ++i) Wire_StoreU32(words + 4 * i, ids[i]);
    }
}
}  // namespace

void Fuzz_PrepareSaveWorld() {
    Fuzz_UseScratchGameFolder();
    Tune_SetDefaults();
    Ship_InstallCleanup();
    // As the game sets it up: a unit or building read again gives back the arrays it owns.
    Land_InstallObjectCleanups();
    gSeaChart.assign(kSeedChartNodes, NavNode{});
    // Every load writes or deletes each town's damage file: held in memory, they cost no scan of
    // the folder each.
    for (int town = 0; town < kDamagedTownCount; ++town) File_HoldMissing(Bldg_DamageFilePath(town));
}

// Each input costs two loads and two writes, no more. The slot is held in memory and read without a copy.
void Fuzz_SaveRoundTrip(std::span<const uint8_t> file) {
    Fuzz_HoldGameFile(kSlot, file);
    if (Save_Read(kSlot) < 0) return;
    Save_EncodeInto(gFirst, "Fuzz", "Again");
    Fuzz_HoldGameFile(kSlot, gFirst);
    if (Save_Read(kSlot) < 0) Fuzz_Mismatch("a written save does not load");
    Save_EncodeInto(gAgain, "Fuzz", "Again");
    // The loaded world goes with its input: a fault in its tear-down is the input's, and the
    // input leaves no memory behind for the fuzzer's leak check to look into.
    Save_TearDownGame();
    Wire_StoreU32(gAgain.data() + kNodeTotalWord, Wire_LoadU32(gFirst.data() + kNodeTotalWord));
    if (gAgain == gFirst) return;
    SortContacts(gFirst);
    SortContacts(gAgain);
    if (gAgain != gFirst) Fuzz_Mismatch("saved game image");
}

size_t Fuzz_SaveTownsStart(std::span<const uint8_t> file) {
    return std::min(SeparatorStart(file, kTownsSeparator) + sizeof kSaveSeparator, file.size());
}

size_t Fuzz_SaveTownsEnd(std::span<const uint8_t> file) { return SeparatorStart(file, kTownsSeparator + 1); }
