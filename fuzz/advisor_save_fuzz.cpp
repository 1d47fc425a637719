// The advisor's saved-game block: a block that restores is saved again, and that block must
// restore and save as the same bytes.
#include <array>
#include <cstdint>

#include "engine/video/advisor_save.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!Advisor_RestoreBlock({data, size})) return 0;
    const std::array<uint8_t, kAdvisorBlockSize> first = Advisor_SaveBlock();
    if (!Advisor_RestoreBlock(first)) Fuzz_Mismatch("the saved block does not restore");
    if (Advisor_SaveBlock() != first) Fuzz_Mismatch("advisor block");
    return 0;
}
