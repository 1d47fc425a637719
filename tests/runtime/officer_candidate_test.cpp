// The officer candidate's 72 saved bytes, and the person record a hired candidate becomes.
#include "runtime/officer_candidate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/wire.h"

namespace {
// {} zero-fills the record, so the name bytes after "Ana Vaz" are zeros when the 64-byte name
// field is written.
OfficerCandidate Candidate() {
    OfficerCandidate candidate{};
    std::strcpy(candidate.name, "Ana Vaz");
    candidate.skills = {1, 2, 3, 4, 5};
    candidate.portrait = 9;
    candidate.carriedValue = 14;
    return candidate;
}

TEST(OfficerCandidateTest, FieldsSitAtTheirOffsetsInSeventyTwoBytes) {
    EXPECT_TRUE(Layout_CoversRecord(kOfficerCandidateLayout));
    EXPECT_EQ(kOfficerCandidateLayout.size, 72u);
    // Expected fields in order. The widths add up exactly to 72 (64 + 1 + 5 + 1 + 1).
    const struct {
        const char* name;
        uint32_t offset;
        uint32_t width;
    } fields[] = {{"name", 0, 64}, {"zero64", 64, 1}, {"skills", 65, 5}, {"portrait", 70, 1}, {"carriedValue", 71, 1}};
    ASSERT_EQ(kOfficerCandidateLayout.fields.size(), std::size(fields));
    for (size_t i = 0; i < std::size(fields); ++i) {
        EXPECT_STREQ(kOfficerCandidateLayout.fields[i].name, fields[i].name);
        EXPECT_EQ(kOfficerCandidateLayout.fields[i].offset, fields[i].offset) << fields[i].name;
        EXPECT_EQ(kOfficerCandidateLayout.fields[i].width, fields[i].width) << fields[i].name;
    }
    const OfficerCandidate candidate = Candidate();
    Writer out;
    Layout_Encode(kOfficerCandidateLayout, &candidate, out, {});
    const std::vector<uint8_t> bytes = out.take();
    ASSERT_EQ(bytes.size(), 72u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "Ana Vaz");
    // From byte 64: the zero byte, the five skills, the portrait (9) and the carried value (14).
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 64, bytes.end()), (std::vector<uint8_t>{0, 1, 2, 3, 4, 5, 9, 14}));
    OfficerCandidate back{};
    Reader in(bytes);
    Layout_Decode(kOfficerCandidateLayout, in, &back, {});
    EXPECT_TRUE(in.ok());
    // Decoding restores every byte of the record, so the whole struct compares equal.
    EXPECT_EQ(std::memcmp(&back, &candidate, sizeof back), 0);
}

// The hired person, written with the person record layout, must produce the same 72 bytes as the
// candidate it came from.
TEST(OfficerCandidateTest, AHiredCandidateBecomesThePersonOfTheSameBytes) {
    const OfficerCandidate candidate = Candidate();
    const PersonRecord person = Candidate_ToPerson(candidate);
    Writer a;
    Writer b;
    Layout_Encode(kOfficerCandidateLayout, &candidate, a, {});
    Layout_Encode(kPersonRecordLayout, &person, b, {});
    EXPECT_EQ(a.take(), b.take());
}
}  // namespace
