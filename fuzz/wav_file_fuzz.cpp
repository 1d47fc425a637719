// WAV files as the sound engine reads them: a file whose chunks hold together and whose format
// is one the engine plays is written back from its format and samples, and that file must read
// as the same format and samples.
#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/wav_file.h"
#include "fuzz/fuzz_support.h"

namespace {
std::istringstream Stream(const uint8_t* data, size_t size) {
    return std::istringstream(std::string(reinterpret_cast<const char*>(data), size), std::ios::binary);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream file = Stream(data, size);
    std::optional<WavInfo> info = Wav_ReadInfo(file, "fuzz.wav");
    if (!info) return 0;
    if (uint64_t{info->dataStart} + info->dataSize > size) Fuzz_Mismatch("the data chunk runs past the file");
    if (!info->format) return 0;
    const std::span<const uint8_t> samples{data + info->dataStart, info->dataSize};
    std::vector<uint8_t> written = Wav_Write(*info->format, samples);
    std::istringstream again = Stream(written.data(), written.size());
    std::optional<WavInfo> second = Wav_ReadInfo(again, "again.wav");
    if (!second || !second->format) Fuzz_Mismatch("the written file does not read");
    const WaveFormat &a = *info->format, &b = *second->format;
    if (a.channels != b.channels || a.sampleRate != b.sampleRate || a.bitsPerSample != b.bitsPerSample)
        Fuzz_Mismatch("format");
    if (!std::equal(samples.begin(), samples.end(), written.begin() + second->dataStart,
                    written.begin() + second->dataStart + second->dataSize))
        Fuzz_Mismatch("samples");
    return 0;
}
