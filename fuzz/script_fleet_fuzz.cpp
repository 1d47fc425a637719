// Scripted fleet files: a file that is taken is written back, and that image must read and write
// as the same bytes.
#include <cstdint>
#include <optional>
#include <vector>

#include "economy/script_file.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<ScriptFleetFile> first = Script_ParseFleetFile({data, size}, "fuzz");
    if (!first) return 0;
    const std::vector<uint8_t> written = Script_BuildFleetFile(*first);
    std::optional<ScriptFleetFile> second = Script_ParseFleetFile(written, "again");
    if (!second) Fuzz_Mismatch("the written fleet file is refused");
    if (Script_BuildFleetFile(*second) != written) Fuzz_Mismatch("fleet file image");
    return 0;
}
