/*
 * Gives the save's field table the 72-byte candidate layout and turns a candidate into the person
 * record a land unit is created from, copying each field to its matching offset.
 */
#include "runtime/officer_candidate.h"

#include <algorithm>
#include <cstring>

namespace {
// Offsets and sizes match the person record's table, so the same saved bytes read as either
// record.
constexpr FieldSpec kOfficerCandidateFields[] = {
    {"name", 0, 64, FieldKind::Bytes, offsetof(OfficerCandidate, name)},
    {"zero64", 64, 1, FieldKind::U8, offsetof(OfficerCandidate, zero64)},
    {"skills", 65, 5, FieldKind::Bytes, offsetof(OfficerCandidate, skills)},
    {"portrait", 70, 1, FieldKind::U8, offsetof(OfficerCandidate, portrait)},
    {"carriedValue", 71, 1, FieldKind::U8, offsetof(OfficerCandidate, carriedValue)},
};
}  // namespace

const RecordLayout kOfficerCandidateLayout = {"OfficerCandidate", kOfficerCandidateSize, kOfficerCandidateFields};

PersonRecord Candidate_ToPerson(const OfficerCandidate& candidate) {
    PersonRecord person{};
    // All 64 name bytes are copied, including any after the NUL. zero64 goes to byte64 and
    // carriedValue goes to extra.
    std::memcpy(person.name, candidate.name, kPersonNameBytes);
    person.byte64 = candidate.zero64;
    std::copy(candidate.skills.begin(), candidate.skills.end(), person.skills);
    person.portrait = candidate.portrait;
    person.extra = candidate.carriedValue;
    return person;
}
