#pragma once
// A person of a town that the recruitment may hire as an officer. The recruitment screens that
// give the bytes their meaning are still to come: the record is carried whole as its 72 bytes.
#include <array>
#include <cstddef>
#include <cstdint>

constexpr size_t kOfficerCandidateSize = 72;

struct OfficerCandidate {
    std::array<uint8_t, kOfficerCandidateSize> bytes{};
};
