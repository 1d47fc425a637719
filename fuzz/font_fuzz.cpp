// Font tables: a table that reads is written back, and that file must read and write again as the
// same bytes.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/gfx/font.h"
#include "fuzz/fuzz_support.h"

namespace {
std::optional<std::vector<uint8_t>> ReadAndWrite(std::span<const uint8_t> file) {
    std::unique_ptr<FontTable> table = Font_ReadTable(file);
    if (!table) return std::nullopt;
    return Font_WriteTable(*table);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::optional<std::vector<uint8_t>> first = ReadAndWrite({data, size});
    if (!first) return 0;
    if (first->size() != kFontFileSize) Fuzz_Mismatch("table size");
    std::optional<std::vector<uint8_t>> second = ReadAndWrite(*first);
    if (!second) Fuzz_Mismatch("the written table is refused");
    if (*second != *first) Fuzz_Mismatch("table bytes");
    return 0;
}
