#pragma once
// A person of a town that the recruitment may hire as an officer. Its 72 saved bytes are laid out
// as a person record's, so a hired candidate becomes a land unit person byte for byte.
#include <array>
#include <cstddef>
#include <cstdint>

#include "runtime/person_record.h"
#include "runtime/record_layout.h"

constexpr size_t kOfficerCandidateSize = 72;
constexpr size_t kCandidateSkillCount = 5;

struct OfficerCandidate {
    char name[kPersonNameBytes];                       // "first name surname", NUL-terminated, rest zero
    uint8_t zero64;                                    // always 0 in a candidate
    std::array<uint8_t, kCandidateSkillCount> skills;  // skills 1..5 in this order
    uint8_t portrait;                                  // an entry of the officers' portrait bank
    uint8_t carriedValue;                              // 0..14, kept with the person
};
static_assert(sizeof(OfficerCandidate) == kOfficerCandidateSize);
extern const RecordLayout kOfficerCandidateLayout;

// The person record Unit_CreatePerson takes for the candidate.
PersonRecord Candidate_ToPerson(const OfficerCandidate& candidate);
