// The head of a saved game as the slot list reads it: any bytes give a name and a description
// that end within their fields.
#include <cstdint>
#include <cstring>

#include "frontend/save_slots.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const SaveSlotEntry entry = Save_ParseSlotHead({data, size});
    if (strnlen(entry.name.data(), entry.name.size()) >= entry.name.size()) Fuzz_Mismatch("unended name");
    if (strnlen(entry.description.data(), entry.description.size()) >= entry.description.size()) {
        Fuzz_Mismatch("unended description");
    }
    return 0;
}
