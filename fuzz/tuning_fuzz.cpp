// The tuning block: the file is loaded over the defaults, and any block image decodes and encodes
// back to the same bytes (members nothing reads included).
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "runtime/tuning.h"

namespace {
void CheckImage(std::span<const uint8_t, kTuningBlockSize> image) {
    std::vector<uint8_t> encoded = Tune_Encode(Tune_Decode(image));
    if (!std::equal(image.begin(), image.end(), encoded.begin(), encoded.end())) Fuzz_Mismatch("block image");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_WriteGameFile(kTuningPath, {data, size});
    bool loaded = Tune_Load(kTuningPath);
    if (loaded && Tune_FindZeroDivisor(gTuning)) Fuzz_Mismatch("a zero divisor was taken");
    std::vector<uint8_t> current = Tune_Encode(gTuning);
    if (current.size() != kTuningBlockSize) Fuzz_Mismatch("block size");
    CheckImage(std::span<const uint8_t, kTuningBlockSize>(current.data(), kTuningBlockSize));
    if (size >= kTuningBlockSize) CheckImage(std::span<const uint8_t, kTuningBlockSize>(data, kTuningBlockSize));
    return 0;
}
