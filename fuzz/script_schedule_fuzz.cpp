// The scripted fleets' schedule: whatever the text, what was read is written back, and that text
// must read and write as the same text.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "economy/script_schedule.h"
#include "engine/files/game_folder.h"
#include "fuzz/fuzz_support.h"

namespace {
std::string GameFileText(const char* path) {
    std::ifstream in(*File_ResolvePath(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_UseScratchGameFolder();
    Fuzz_WriteGameFile("schedule.txt", {data, size});
    if (!Script_LoadSchedule("schedule.txt")) return 0;
    if (gScriptFleetSchedule.size() > static_cast<size_t>(kScheduleMaxYears)) Fuzz_Mismatch("more than 100 years");
    if (!Script_WriteSchedule("first.txt", gScriptFleetSchedule)) return 0;
    if (!Script_LoadSchedule("first.txt")) Fuzz_Mismatch("the written schedule cannot be read");
    if (!Script_WriteSchedule("second.txt", gScriptFleetSchedule)) return 0;
    if (GameFileText("first.txt") != GameFileText("second.txt")) Fuzz_Mismatch("schedule text");
    Script_FreeSchedule();
    return 0;
}
