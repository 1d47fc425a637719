// Yearly files: the input is decoded as a town's file and as a governor's file. One that decodes
// is encoded back from its hundred slots as the same bytes.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "economy/year_records.h"
#include "fuzz/fuzz_support.h"

namespace {
void CheckImage(std::span<const uint8_t> input, const std::vector<uint8_t>& encoded) {
    if (!std::equal(input.begin(), input.end(), encoded.begin(), encoded.end())) Fuzz_Mismatch("yearly records");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TownYears towns{};
    static GovernorYears governors{};
    const std::span<const uint8_t> input{data, size};
    if (Econ_DecodeTownYears(input, "fuzz.town", towns))
        CheckImage(input, Econ_EncodeTownYears(std::span(towns).first(kYearFileRecords)));
    if (Econ_DecodeGovernorYears(input, "fuzz.gov", governors))
        CheckImage(input, Econ_EncodeGovernorYears(std::span(governors).first(kYearFileRecords)));
    return 0;
}
