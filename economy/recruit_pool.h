#pragma once
// The men and officer candidates a town offers for hire, renewed once a year.
#include <array>
#include <cstddef>
#include <cstdint>

#include "runtime/officer_candidate.h"

// Kinds of men in the order of the recruitment's arrays.
enum RecruitKind : uint8_t { kRecruitTroops = 0, kRecruitSailors = 1, kRecruitGunners = 2 };
constexpr size_t kRecruitKinds = 3;

// The town's men-for-hire word of each recruitment kind (the record keeps troops, gunners, sailors).
constexpr std::array<size_t, kRecruitKinds> kRecruitHireWord = {0, 2, 1};

// The year's pool and candidates of a place from its size, wealth and arrivals; a place of size 0
// (or outside the table) keeps what it has.
void Recruit_GenerateTownPool(int32_t town);
// Draws a candidate's portrait, five skills (min(count, 5) + 0..4) and carried value, in this order.
// Without portraits the draw is still made and the portrait is 0.
void Recruit_DrawCandidateTraits(OfficerCandidate& candidate, size_t count);
