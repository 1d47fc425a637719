// Yearly files: the input is decoded as a town's file and as a governor's file. One that decodes
// is encoded back from its hundred slots, and that image must decode and encode as the same
// bytes (the decoder may mend a field, such as a governor's name without its NUL).
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "economy/year_records.h"
#include "fuzz/fuzz_support.h"

namespace {
template <typename Years>
void RoundTrip(std::span<const uint8_t> input, bool (*decode)(std::span<const uint8_t>, std::string_view, Years&),
               std::vector<uint8_t> (*encode)(std::span<const typename Years::value_type>)) {
    static Years years{};
    if (!decode(input, "fuzz.bin", years)) return;
    const std::vector<uint8_t> written = encode(std::span(years).first(kYearFileRecords));
    if (!decode(written, "again.bin", years)) Fuzz_Mismatch("the written records do not decode");
    if (encode(std::span(years).first(kYearFileRecords)) != written) Fuzz_Mismatch("yearly records");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RoundTrip<TownYears>({data, size}, Econ_DecodeTownYears, Econ_EncodeTownYears);
    RoundTrip<GovernorYears>({data, size}, Econ_DecodeGovernorYears, Econ_EncodeGovernorYears);
    return 0;
}
