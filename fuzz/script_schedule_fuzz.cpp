// The scripted fleets' schedule: whatever the text, what was read is written back, and that text
// must read and write as the same text. The three files are held in memory.
#include <cstdint>
#include <vector>

#include "economy/script_schedule.h"
#include "engine/files/file_library.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_HoldGameFile("schedule.txt", {data, size});
    Fuzz_HoldGameFile("first.txt", {});
    Fuzz_HoldGameFile("second.txt", {});
    if (!Script_LoadSchedule("schedule.txt")) return 0;
    if (gScriptFleetSchedule.size() > static_cast<size_t>(kScheduleMaxYears)) Fuzz_Mismatch("more than 100 years");
    if (!Script_WriteSchedule("first.txt", gScriptFleetSchedule)) return 0;
    if (!Script_LoadSchedule("first.txt")) Fuzz_Mismatch("the written schedule cannot be read");
    if (!Script_WriteSchedule("second.txt", gScriptFleetSchedule)) return 0;
    if (File_ReadWhole("first.txt") != File_ReadWhole("second.txt")) Fuzz_Mismatch("schedule text");
    Script_FreeSchedule();
    return 0;
}
