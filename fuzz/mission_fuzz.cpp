// Mission files: a file that decodes is encoded back, and that image must decode and encode as
// the same bytes.
#include <cstdint>
#include <optional>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "runtime/mission_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<MissionFileData> first = MissionFile_Decode({data, size}, "fuzz.mis");
    if (!first) return 0;
    std::vector<uint8_t> written = MissionFile_Encode(*first);
    std::optional<MissionFileData> second = MissionFile_Decode(written, "again.mis");
    if (!second) Fuzz_Mismatch("the written mission does not decode");
    if (MissionFile_Encode(*second) != written) Fuzz_Mismatch("mission image");
    return 0;
}
