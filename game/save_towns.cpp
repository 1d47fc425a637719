#include "game/save_towns.h"

#include <array>
#include <span>
#include <vector>

#include "economy/town_record_io.h"
#include "economy/world_setup.h"
#include "economy/year_records.h"
#include "engine/core/wire.h"
#include "runtime/officer_candidate.h"
#include "runtime/towns.h"

// The governor tables are nine tenths of a save: they are checked where they lie in the file and
// decoded only when the game is applied.
struct StagedTownsData {
    std::vector<TownRecord> towns;
    std::array<std::span<const uint8_t>, kTownCount> governors;
};

void StagedTownsDeleter::operator()(StagedTownsData* staged) const { delete staged; }

static_assert(kSavedTownCount == kTownCount);

namespace {
constexpr size_t kGovernorTableSize = kGovernorYearRecordSize * kYearSlots;

// A town's people follow its record: their count must fit in the bytes after it before the record
// makes room for them. A short record is left for Town_Decode to refuse.
bool PeopleFit(Reader in) {
    const std::span<const uint8_t> record = in.take(kTownRecordSize);
    if (!in.ok()) return true;
    return Wire_LoadU16(record.data() + kTownPeopleCountOffset) <= in.remaining() / kOfficerCandidateSize;
}
}  // namespace

void Save_WriteTowns(Writer& out) {
    for (const TownRecord& town : gTowns) {
        Town_Encode(town, out);
        for (const OfficerCandidate& person : town.people) Layout_Encode(kOfficerCandidateLayout, &person, out, {});
    }
    for (const GovernorYears& years : gGovernorYears) Econ_WriteGovernorYears(years, out);
}

StagedTowns Save_CheckTowns(Reader& in, std::string& fault) {
    StagedTowns staged(std::make_unique<StagedTownsData>().release());
    staged->towns.resize(kTownCount);
    for (TownRecord& town : staged->towns) {
        if (!PeopleFit(in)) {
            fault = "a town's people count runs past the file";
            return nullptr;
        }
        if (!Town_Decode(in, town)) {
            fault = "a town record is cut short";
            return nullptr;
        }
        for (OfficerCandidate& person : town.people) Layout_Decode(kOfficerCandidateLayout, in, &person, {});
    }
    for (std::span<const uint8_t>& table : staged->governors) {
        table = in.take(kGovernorTableSize);
        if (!in.ok() || !Econ_CheckGovernorSlots(table)) {
            fault = "the governor table is cut short or holds a nation or kind out of range";
            return nullptr;
        }
    }
    return staged;
}

void Save_ApplyTowns(StagedTownsData& staged) {
    Econ_SetupLoadedWorld();
    for (size_t town = 0; town < staged.towns.size(); ++town) gTowns[town] = std::move(staged.towns[town]);
    for (size_t town = 0; town < staged.governors.size(); ++town)
        Econ_DecodeGovernorSlots(staged.governors[town], gGovernorYears[town]);
}
