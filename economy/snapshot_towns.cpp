/*
 * Reads, writes and applies the fixed-size town snapshot. Each town is stored as the byte ranges
 * of kRanges, cut from its full encoded record and laid end to end. Parsing goes the other way: it
 * encodes the current town, overwrites those ranges from the file and decodes the result, so
 * fields outside the ranges keep their current values. Loading replaces the towns only after all
 * of them parse and pass the checks, and gives each town freshly drawn people.
 */
#include "economy/snapshot_towns.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "economy/recruit_pool.h"
#include "economy/town_record_io.h"
#include "engine/core/random.h"
#include "engine/core/wire.h"
#include "engine/files/file_library.h"
#include "runtime/campaign_names.h"
#include "runtime/text_scan.h"
#include "runtime/world_size.h"

namespace {
constexpr char kTownsMagic[] = "TOWNSNAP_037";
constexpr size_t kTownsMagicSize = 12;

struct Range {
    uint32_t offset;  // in the 532-byte town record
    uint32_t width;
};

// The snapshot's fields in their stored order.
constexpr Range kRanges[] = {
    {0, 4},   {4, 4},    {8, 4},     {12, 4},  {16, 1},   {24, 1},   {28, 4},   {32, 4},   {36, 1},  {37, 1},
    {38, 1},  {39, 1},   {40, 8},    {48, 8},  {102, 14}, {116, 56}, {172, 56}, {228, 56}, {284, 4}, {296, 2},
    {300, 2}, {302, 2},  {306, 2},   {308, 2}, {310, 2},  {312, 1},  {313, 1},  {320, 2},  {322, 2}, {324, 2},
    {326, 2}, {344, 26}, {370, 160}, {304, 2}, {96, 6},   {340, 4},  {298, 2},
};

// The static assert ties this sum to the 454-byte block the file size is built from, so a changed
// table fails the build instead of producing a wrong file.
constexpr size_t BlockSize() {
    size_t size = 0;
    for (const Range& range : kRanges) size += range.width;
    return size;
}
static_assert(BlockSize() == kTownSnapBlockSize);

constexpr uint8_t kTownsMaxNation = 7;
constexpr uint8_t kPirates = 6;

std::vector<uint8_t> Encoded(const TownRecord& town) {
    Writer writer;
    Town_Encode(town, writer);
    return writer.take();
}

const char* CheckTown(const TownRecord& town) {
    if (town.nation > kTownsMaxNation) return "a nation above 7";
    // The bounds are inclusive: x equal to the world width passes, one past it is refused.
    if (town.x < 0 || town.x > kWorldWidth || town.y < 0 || town.y > kWorldHeight) return "a position off the world";
    return nullptr;
}

// A zeroed candidate named "first name surname" (surname row drawn first) of the place's nation.
OfficerCandidate MakePerson(uint8_t nation, size_t count) {
    // The pirate nation takes name column 0; any other nation past the last column takes the last
    // one.
    const size_t column = nation == kPirates ? 0 : std::min<size_t>(nation, kOfficerNameColumns - 1);
    const auto& surname = gOfficerSurnames[static_cast<size_t>(Rand_Next() % kOfficerSurnameRows)][column];
    const auto& firstName = gOfficerFirstNames[static_cast<size_t>(Rand_Next() % kOfficerFirstNameRows)][column];
    OfficerCandidate person{};
    // snprintf cuts a name too long for the field and always ends it with a null.
    std::snprintf(person.name, sizeof person.name, "%s %s", firstName.data(), surname.data());
    Recruit_DrawCandidateTraits(person, count);
    return person;
}
}  // namespace

std::string Snap_TownPath(int year) { return "Data/Snaps/Town/" + std::to_string(year); }

std::optional<std::vector<TownRecord>> Snap_ParseTowns(std::span<const uint8_t> bytes, std::string_view path) {
    // The exact size lets the copy loop below read every range unchecked: 12 magic bytes plus 85
    // blocks of 454.
    if (bytes.size() != kTownSnapFileSize) {
        Econ_Diagnose(path, "refused, not 38602 bytes long");
        return std::nullopt;
    }
    if (std::memcmp(bytes.data(), kTownsMagic, kTownsMagicSize) != 0) {
        Econ_Diagnose(path, "refused, not a town snapshot");
        return std::nullopt;
    }
    // Copies the current towns so decoding has a full record to overlay; gTowns itself changes
    // only in Snap_LoadTowns.
    std::vector<TownRecord> towns(gTowns.begin(), gTowns.end());
    size_t at = kTownsMagicSize;
    for (TownRecord& town : towns) {
        std::vector<uint8_t> image = Encoded(town);
        // Ranges are taken in table order, which is file order and not record order; for example,
        // the 14-byte field at record offset 102 is the fifteenth one read.
        for (const Range& range : kRanges) {
            std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), range.width, image.begin() + range.offset);
            at += range.width;
        }
        Reader reader(image);
        Town_Decode(reader, town);
        // One bad town refuses the whole file.
        if (const char* problem = CheckTown(town)) {
            Econ_Diagnose(path, std::string("refused, ") + problem);
            return std::nullopt;
        }
    }
    return towns;
}

std::vector<uint8_t> Snap_BuildTowns() { return Snap_EncodeTowns(gTowns); }

std::vector<uint8_t> Snap_EncodeTowns(std::span<const TownRecord> towns) {
    Writer out;
    out.text(std::string_view(kTownsMagic, kTownsMagicSize));
    for (const TownRecord& town : towns) {
        const std::vector<uint8_t> image = Encoded(town);
        // Writes exactly the ranges parsing reads back, in the same order.
        for (const Range& range : kRanges) out.bytes(std::span(image).subspan(range.offset, range.width));
    }
    return out.take();
}

bool Snap_LoadTowns(int year) {
    const std::string path = Snap_TownPath(year);
    const std::optional<std::vector<uint8_t>> bytes = Econ_LoadDataFile(path);
    if (!bytes) return false;
    std::optional<std::vector<TownRecord>> towns = Snap_ParseTowns(*bytes, path);
    if (!towns) return false;
    for (size_t t = 0; t < kTownCount; ++t) {
        TownRecord& town = (*towns)[t];
        // The count comes from the decoded record; each entry is replaced by a new candidate of
        // the town's nation, and the count is passed to the trait draw.
        const size_t count = town.people.size();
        for (OfficerCandidate& person : town.people) person = MakePerson(town.nation, count);
        gTowns[t] = std::move(town);
    }
    return true;
}

// Saving with year 12 writes the path that loading with year 11 reads.
bool Snap_SaveTowns(int year) { return File_Write(Snap_TownPath(year - 1), Snap_BuildTowns()); }
