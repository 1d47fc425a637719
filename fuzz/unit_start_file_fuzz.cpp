// Unit start-position files: one that decodes is written back, and that image must decode as the
// same records and write as the same bytes (the decoder may cut a name without its NUL).
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "landbattle/unit_start_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::optional<UnitStartFile> file = Unit_DecodeStartPositions({data, size});
    if (!file) return 0;
    const std::vector<uint8_t> written = Unit_EncodeStartPositions(*file);
    const std::optional<UnitStartFile> again = Unit_DecodeStartPositions(written);
    if (!again) Fuzz_Mismatch("the written start positions do not decode");
    if (again->viewX != file->viewX || again->viewY != file->viewY || again->records.size() != file->records.size() ||
        (!file->records.empty() &&
         std::memcmp(again->records.data(), file->records.data(), file->records.size() * sizeof(UnitStartRecord)) != 0))
        Fuzz_Mismatch("start position records");
    if (Unit_EncodeStartPositions(*again) != written) Fuzz_Mismatch("start position file bytes");
    return 0;
}
