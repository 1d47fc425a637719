// The options file: any record applies, and the record encoded from the applied settings applies
// again to the same settings.
#include <cstdint>
#include <vector>

#include "engine/config/config_file.h"
#include "engine/core/flags.h"
#include "fuzz/fuzz_support.h"

namespace {
uint32_t gScrollSpeed = 0;
uint8_t gMessageSpeed = 0;
uint8_t gSoundOn = 0;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gConfigTargets = {&gScrollSpeed, &gMessageSpeed, &gSoundOn};
    Fuzz_WriteGameFile(kConfigPath, {data, size});
    Cfg_LoadConfig();
    std::vector<uint8_t> first = Cfg_EncodeRecord();
    if (first.size() != kConfigRecordSize) Fuzz_Mismatch("record size");
    gFlags = 0;
    gScrollSpeed = gMessageSpeed = gSoundOn = 0;
    Cfg_ApplyRecord(first);
    if (Cfg_EncodeRecord() != first) Fuzz_Mismatch("settings");
    return 0;
}
