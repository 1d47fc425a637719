// Scenery lists and the beaches' landing text: the input is read as a list of every kind and as
// the landing text over a table. Whatever the count claims, only the whole records there are read,
// and a list our writer makes of them reads back as the same records.
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "seamap/beaches.h"
#include "seamap/scenery.h"

namespace {
bool Same(const SceneryRecord& a, const SceneryRecord& b) {
    return a.x == b.x && a.y == b.y && a.index == b.index && a.picture == b.picture && a.kind == b.kind;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (bool towns : {false, true}) {
        const std::vector<SceneryRecord> records = Scenery_ParseList({data, size}, "fuzz", towns);
        if (size >= 4 && records.size() > (size - 4) / kSceneryRecordSize) Fuzz_Mismatch("records past the end");
        const std::vector<SceneryRecord> again = Scenery_ParseList(Scenery_WriteList(records), "fuzz", towns);
        if (again.size() != records.size()) Fuzz_Mismatch("record count");
        for (size_t i = 0; i < records.size(); ++i)
            if (!Same(records[i], again[i])) Fuzz_Mismatch("record");
    }
    gBeaches.assign(4, BeachEntry{1, 2, 0, 0, 0});
    for (int32_t k = 0; k < 4; ++k) gBeaches[static_cast<size_t>(k)].id = k;
    Beach_ApplyLandingText({reinterpret_cast<const char*>(data), size}, "fuzz");
    Beach_FreeTable();
    return 0;
}
