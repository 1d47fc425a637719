#pragma once
// A person of a town that the recruitment may hire as an officer: a person record as the ships'
// officers have it.
#include <cstddef>

#include "runtime/person_record.h"

using OfficerCandidate = PersonRecord;
constexpr size_t kOfficerCandidateSize = kPersonRecordSize;
