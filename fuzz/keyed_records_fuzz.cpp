// The keyed records section of a saved game: a section that reads is written back, and that
// image must read as the same records.
#include <cstdint>
#include <vector>

#include "engine/core/wire.h"
#include "fuzz/fuzz_support.h"
#include "runtime/campaign_lists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader in({data, size});
    if (!Camp_ReadKeyedRecords(in)) {
        if (!gKeyedRecords.empty()) Fuzz_Mismatch("a refused section was kept");
        return 0;
    }
    const std::vector<KeyedRecord> first = gKeyedRecords;
    Writer out;
    Camp_WriteKeyedRecords(out);
    std::vector<uint8_t> written = out.take();
    Reader again(written);
    if (!Camp_ReadKeyedRecords(again) || again.remaining() != 0) Fuzz_Mismatch("the written section does not read");
    if (gKeyedRecords != first) Fuzz_Mismatch("records");
    Camp_ClearKeyedRecords();
    return 0;
}
