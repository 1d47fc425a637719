/*
 * Holds each place's yearly town and governor records, one per year slot counted from 1625, and
 * moves them between file bytes and memory. Town and governor files are accepted only whole: exact
 * record counts, nations and governor kinds in range, and finite factors. Otherwise the file is
 * refused with a diagnosis and the arrays keep what they held. The current slot's records feed the
 * live town table (size, factors, nation, wealth, intelligence), and Town_UpdateGovernor carries
 * the governor's term into next year's slot. Port info names, per five-slot period, the towns
 * whose intelligence is filled and marked valid.
 */
#include "economy/year_records.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "economy/deposed_governors.h"
#include "economy/econ_tables.h"
#include "economy/town_record_io.h"
#include "engine/core/random.h"
#include "engine/core/wire.h"
#include "runtime/campaign_names.h"
#include "runtime/text_scan.h"

// Value-initialised until Town_LoadYearFiles fills them; indexed by place, then year slot.
std::array<TownYears, kTownCount> gTownYears{};
std::array<GovernorYears, kTownCount> gGovernorYears{};

// These places are never loaded, so their year records stay as initialised.
const std::array<uint8_t, 12> kPlacesWithoutYearFiles = {6, 7, 12, 24, 27, 28, 33, 39, 43, 53, 65, 78};

namespace {
// Slot 0 is 1625; see Econ_YearSlot.
constexpr int kFirstSlotYear = 1625;
// Each line of the port info file covers five year slots.
constexpr int kPortInfoPeriod = 5;
// Where a governor record holds the fields its checks read.
constexpr size_t kGovernorNationOffset = 64;
constexpr size_t kGovernorKindOffset = 66;

// A 68-byte record: three u16 population counts, the u16 icon, fourteen f32 factors, the nation
// byte and three reserved bytes.
constexpr FieldSpec kTownYearFields[] = {
    {"population", 0, 6, FieldKind::U16, offsetof(TownYearRecord, population)},
    {"icon", 6, 2, FieldKind::U16, offsetof(TownYearRecord, icon)},
    {"factor", 8, 56, FieldKind::F32, offsetof(TownYearRecord, factor)},
    {"nation", 64, 1, FieldKind::U8, offsetof(TownYearRecord, nation)},
    {"reserved", 65, 3, FieldKind::Bytes, offsetof(TownYearRecord, reserved)},
};
constexpr RecordLayout kTownYearLayout = {"TownYearRecord", kTownYearRecordSize, kTownYearFields};

// The 64-byte name is decoded as raw bytes and may lack a terminator; DecodeGovernors forces one.
constexpr FieldSpec kGovernorYearFields[] = {
    {"name", 0, 64, FieldKind::Bytes, offsetof(GovernorYearRecord, name)},
    {"nation", kGovernorNationOffset, 1, FieldKind::I8, offsetof(GovernorYearRecord, nation)},
    {"disposition", 65, 1, FieldKind::I8, offsetof(GovernorYearRecord, disposition)},
    {"kind", kGovernorKindOffset, 1, FieldKind::U8, offsetof(GovernorYearRecord, kind)},
    {"leader", 67, 1, FieldKind::I8, offsetof(GovernorYearRecord, leader)},
    {"audience", 68, 1, FieldKind::U8, offsetof(GovernorYearRecord, audience)},
    {"receiveFrom.year", 69, 2, FieldKind::U16, offsetof(GovernorYearRecord, receiveFrom.year)},
    {"receiveFrom.monthToSecond", 71, 6, FieldKind::U8, offsetof(GovernorYearRecord, receiveFrom.month)},
    {"term", 77, 1, FieldKind::I8, offsetof(GovernorYearRecord, term)},
    {"flags", 78, 1, FieldKind::U8, offsetof(GovernorYearRecord, flags)},
};
constexpr RecordLayout kGovernorYearLayout = {"GovernorYearRecord", kGovernorYearRecordSize, kGovernorYearFields};

void EncodeTownYear(const TownYearRecord& record, Writer& writer) {
    Layout_Encode(kTownYearLayout, &record, writer, {});
}

TownYearRecord DecodeTownYear(Reader& reader) {
    TownYearRecord record{};
    Layout_Decode(kTownYearLayout, reader, &record, {});
    return record;
}

// Decodes records.size() records; false when one holds a nation or kind out of range.
bool DecodeGovernors(std::span<const uint8_t> bytes, std::span<GovernorYearRecord> records) {
    // Every record is decoded before any is checked, so on failure records holds a partial decode;
    // each caller passes a copy or checks the bytes first.
    Reader reader(bytes);
    Layout_DecodeTable(kGovernorYearLayout, reader, records.data(), records.size(), sizeof(GovernorYearRecord), {});
    for (GovernorYearRecord& record : records) {
        // A full 64-byte name loses its final character to the terminator.
        record.name[sizeof record.name - 1] = '\0';
        // The nation is read as unsigned, so a stored -1 counts as 255 and is refused.
        if (static_cast<uint8_t>(record.nation) >= kNationCount || record.kind > kGovernorKindMax) return false;
    }
    return reader.ok();
}

bool HasExactRecords(std::span<const uint8_t> bytes, size_t recordSize, std::string_view path) {
    // The size must match exactly; for example, one extra trailing byte refuses the whole file.
    if (bytes.size() == recordSize * kYearFileRecords) {
        return true;
    }
    Econ_Diagnose(path, "refused, it does not hold exactly 100 records");
    return false;
}

bool IsPlaceWithoutFiles(int town) {
    return std::find(kPlacesWithoutYearFiles.begin(), kPlacesWithoutYearFiles.end(), town) !=
           kPlacesWithoutYearFiles.end();
}

void LoadPlaceYears(uint8_t town) {
    // The governor file is read only once the town file has decoded. A missing governor file is
    // passed over silently, and either failure leaves the old records.
    const std::string townPath = Econ_TownYearPath(town);
    const auto townBytes = Econ_LoadDataFile(townPath);
    if (!townBytes || !Econ_DecodeTownYears(*townBytes, townPath, gTownYears[town])) {
        return;
    }
    const std::string governorPath = Econ_GovernorPath(town);
    if (const auto governorBytes = Econ_LoadDataFile(governorPath)) {
        Econ_DecodeGovernorYears(*governorBytes, governorPath, gGovernorYears[town]);
    }
}

void ReplaceGovernor(GovernorYearRecord& next) {
    // Builds the name as first name, a space, then surname, each cut to kOfficerNameBytes; the
    // buffer's size bounds the whole.
    const int surnameRow = Rand_Next() % kOfficerSurnameRows;
    const int firstNameRow = Rand_Next() % kOfficerFirstNameRows;
    char name[sizeof next.name] = {};
    std::snprintf(name, sizeof name, "%.*s %.*s", static_cast<int>(kOfficerNameBytes),
                  gOfficerFirstNames[firstNameRow][0].data(), static_cast<int>(kOfficerNameBytes),
                  gOfficerSurnames[surnameRow][0].data());
    std::memcpy(next.name, name, sizeof name);
    // Two draws of 0..5 plus 1 give a term of 1..11; for example, 3 and 4 give 8. Clearing flags
    // also drops kGovernorKeepsNation, so that slot takes the year's nation. Nation, kind and the
    // rest of next are kept.
    int term = Rand_Next() % 6;
    term += Rand_Next() % 6;
    next.term = static_cast<int8_t>(term + 1);
    next.flags = 0;
}

void ApplyPortInfoTown(int32_t town) {
    // Town numbers outside 0..84 from the file are ignored.
    if (town < 0 || town >= kTownCount) {
        return;
    }
    Town_FillIntel(static_cast<uint8_t>(town));
    gTowns[town].flags |= kTownFlagIntelValid;
}
}  // namespace

// For example, 1625 gives 0 and 1630 gives 5. Years before 1625 give 0, and years past the last
// slot give kYearSlots - 1.
int Econ_YearSlot(int year) { return std::clamp(year - kFirstSlotYear, 0, kYearSlots - 1); }

// Records are written back to back with no header, the form Econ_DecodeTownYears reads.
std::vector<uint8_t> Econ_EncodeTownYears(std::span<const TownYearRecord> records) {
    Writer writer;
    for (const TownYearRecord& record : records) {
        EncodeTownYear(record, writer);
    }
    return writer.take();
}

std::vector<uint8_t> Econ_EncodeGovernorYears(std::span<const GovernorYearRecord> records) {
    Writer writer;
    Econ_WriteGovernorYears(records, writer);
    return writer.take();
}

void Econ_WriteGovernorYears(std::span<const GovernorYearRecord> records, Writer& writer) {
    Layout_EncodeTable(kGovernorYearLayout, records.data(), records.size(), sizeof(GovernorYearRecord), writer, {});
}

bool Econ_DecodeTownYears(std::span<const uint8_t> bytes, std::string_view path, TownYears& out) {
    if (!HasExactRecords(bytes, kTownYearRecordSize, path)) {
        return false;
    }
    Reader reader(bytes);
    // Decoded into a local array first, so out is untouched on any refusal.
    std::array<TownYearRecord, kYearFileRecords> records;
    for (TownYearRecord& record : records) {
        record = DecodeTownYear(reader);
        const bool finite =
            std::all_of(record.factor.begin(), record.factor.end(), [](float f) { return std::isfinite(f); });
        // A nation of kNationCount or more, or any NaN or infinite factor, refuses the whole file.
        if (record.nation >= kNationCount || !finite) {
            Econ_Diagnose(path, "refused, a record holds a nation above 7 or a factor that is not finite");
            return false;
        }
    }
    std::copy(records.begin(), records.end(), out.begin());
    return true;
}

bool Econ_DecodeGovernorYears(std::span<const uint8_t> bytes, std::string_view path, GovernorYears& out) {
    if (!HasExactRecords(bytes, kGovernorYearRecordSize, path)) {
        return false;
    }
    // Works on a copy of out so a refusal leaves it untouched. Only the first kYearFileRecords
    // entries are replaced; any slots beyond keep their values.
    GovernorYears records = out;
    if (!DecodeGovernors(bytes, {records.data(), kYearFileRecords})) {
        Econ_Diagnose(path, "refused, a record holds a nation above 7 or a governor kind above 8");
        return false;
    }
    std::copy(records.begin(), records.begin() + kYearFileRecords, out.begin());
    return true;
}

bool Econ_CheckGovernorSlots(std::span<const uint8_t> bytes) {
    // Checks the raw bytes before any decoding: there must be exactly kYearSlots records, each
    // with its nation byte at 64 and kind byte at 66 in range.
    if (bytes.size() != kGovernorYearRecordSize * kYearSlots) return false;
    for (size_t at = 0; at < bytes.size(); at += kGovernorYearRecordSize) {
        if (bytes[at + kGovernorNationOffset] >= kNationCount || bytes[at + kGovernorKindOffset] > kGovernorKindMax)
            return false;
    }
    return true;
}

bool Econ_DecodeGovernorSlots(std::span<const uint8_t> bytes, GovernorYears& out) {
    // Decodes straight into out, but only after the byte check has passed.
    return Econ_CheckGovernorSlots(bytes) && DecodeGovernors(bytes, out);
}

std::string Econ_TownYearPath(uint8_t town) {
    // gTownFileNames supplies the per-place file stem; the town index is not range-checked here.
    return std::string("Data/Econ/TownFilesBin/") + gTownFileNames[town] + ".bin";
}

std::string Econ_GovernorPath(uint8_t town) {
    return std::string("Data/Econ/GovernorBin/") + gTownFileNames[town] + ".bin";
}

// Returns 1 even when files were missing or refused.
int32_t Town_LoadYearFiles() {
    for (int town = 0; town < kTownCount; ++town) {
        if (!IsPlaceWithoutFiles(town)) {
            LoadPlaceYears(static_cast<uint8_t>(town));
        }
    }
    return 1;
}

int32_t Town_ApplyYearRecord(uint8_t town) {
    const int slot = Econ_YearSlot(gDate.year);
    // Uses the slot for gDate's year, clamped to the table's ends.
    const TownYearRecord& year = gTownYears[town][slot];
    TownRecord& record = gTowns[town];
    record.factor = year.factor;
    // Size is the sum of the three population counts; for example, 300, 150 and 50 give 500. A sum
    // above 65,535 keeps only its low 16 bits.
    record.size = static_cast<uint16_t>(year.population[0] + year.population[1] + year.population[2]);
    // A governor flagged to keep his nation leaves the town's nation as it is.
    if ((gGovernorYears[town][slot].flags & kGovernorKeepsNation) == 0) {
        record.nation = year.nation;
    }
    record.townNumber = town;
    return 1;
}

void Town_ComputeWealth(uint8_t town) {
    const auto& population = gTownYears[town][Econ_YearSlot(gDate.year)].population;
    // For example, populations of 300, 150 and 50 give 60 x 300 + 100 x 150 + 25 x 50 = 34,250.
    gTowns[town].wealth = static_cast<float>(60 * population[0] + 100 * population[1] + 25 * population[2]);
}

int32_t Town_UpdateGovernor(uint8_t town) {
    const int slot = Econ_YearSlot(gDate.year);
    const int nextSlot = Econ_YearSlot(gDate.year + 1);
    // At the clamped ends, where this year and next share a slot, nothing changes.
    if (slot == nextSlot) {
        return 1;
    }
    GovernorYearRecord& current = gGovernorYears[town][slot];
    GovernorYearRecord& next = gGovernorYears[town][nextSlot];
    // When next year's record names the same governor, it takes over the current record whole,
    // term and flags included.
    if (std::strncmp(current.name, next.name, sizeof current.name) == 0) {
        next = current;
    }
    // A running term counts down and is carried forward; for example, a term of 2 leaves 1 in both
    // slots and the call returns 0.
    if (current.term > 0) {
        --current.term;
        next = current;
        return 0;
    }
    if (GovTalk_IsDeposedGovernor(std::string_view(current.name, strnlen(current.name, sizeof current.name)))) {
        // The successor takes office next year, so he writes next year's record.
        ReplaceGovernor(next);
        return 1;
    }
    // Otherwise the term is marked -1, and next year's record stays as loaded.
    current.term = -1;
    return 1;
}

void Town_FillIntel(uint8_t town) {
    TownRecord& record = gTowns[town];
    const int slot = Econ_YearSlot(gDate.year);
    // The two ends of goodsOrder give the first and last goods; the classes come from the town's
    // current state.
    record.intel.firstGood = static_cast<int8_t>(record.goodsOrder[0]);
    record.intel.lastGood = static_cast<int8_t>(record.goodsOrder[kGoodCount - 1]);
    record.intel.sizeClass = static_cast<int8_t>(Town_GetSizeClass(town));
    record.intel.wealthClass = static_cast<int8_t>(Town_GetWealthClass(town));
    record.intel.attitudeClass = static_cast<int8_t>(Town_GetAttitudeClass(town));
    record.intel.nation = record.nation;
    record.intel.icon = static_cast<uint8_t>(gTownYears[town][slot].icon);
    // The governor's name is cut to the intel buffer less one byte and always terminated; the copy
    // also stops at the first NUL.
    std::snprintf(record.intel.governorName, sizeof record.intel.governorName, "%.*s",
                  static_cast<int>(sizeof record.intel.governorName - 1), gGovernorYears[town][slot].name);
}

int32_t Econ_ReadPortInfo() {
    // Returns 0 only when the file cannot be loaded.
    const auto text = Econ_LoadDataFile(kPortInfoPath);
    if (!text) {
        return 0;
    }
    TextScanner scan(*text);
    // For example, slot 25 skips 5 lines.
    const int skip = Econ_YearSlot(gDate.year) / kPortInfoPeriod;
    while (!scan.atEnd()) {
        const size_t before = scan.position();
        // Each pass skips that many lines and then reads one; with a skip of 2, the lines read are
        // the 3rd, 6th, 9th and so on.
        for (int i = 0; i < skip; ++i) {
            scan.skipLine();
        }
        int32_t count = 0;
        if (scan.readInt(count) != ScanResult::Ok) {
            // A count that is not a number ends the reading; it is diagnosed only when the scanner
            // has not moved since this pass began and text remains.
            if (scan.position() == before && !scan.atEnd()) {
                Econ_Diagnose(kPortInfoPath, "stops at a count that is not a number; the lines read stay");
            }
            break;
        }
        for (int32_t i = 0; i < count; ++i) {
            int32_t town = -1;
            // A bad town number ends that line's list; the towns already applied stay.
            if (scan.readInt(town) != ScanResult::Ok) {
                break;
            }
            ApplyPortInfoTown(town);
        }
        // A period's line ends here, so the next skip starts on the following line.
        scan.skipLine();
    }
    // A number beyond 32 bits leaves the scanner broken; the towns already read stay applied.
    if (scan.broken()) {
        Econ_Diagnose(kPortInfoPath, "stops at a number outside 32 bits; the lines read stay");
    }
    // Returns 1 even after a diagnosis.
    return 1;
}

// Writes one line per period: the count, then each town after a tab. For example, {{3, 9}, {}}
// gives 2, tab, 3, tab, 9 and a newline, then 0 and a newline.
std::string Econ_FormatPortInfo(const std::vector<std::vector<int32_t>>& periods) {
    std::string text;
    for (const auto& towns : periods) {
        text += std::to_string(towns.size());
        for (int32_t town : towns) {
            text += "\t" + std::to_string(town);
        }
        text += "\n";
    }
    return text;
}
