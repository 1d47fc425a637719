// Animation banks: a bank that reads is written back with its file's magic, and that file must read
// and write again as the same bytes.
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/gfx/anim_bank.h"
#include "fuzz/fuzz_support.h"

namespace {
AnimFileMagic MagicOf(const uint8_t* data, size_t size) {
    return size >= 4 && std::memcmp(data, "AB00", 4) == 0 ? ANIM_MAGIC_AB00 : ANIM_MAGIC_AB01;
}

// The bank's bytes written back, or nullopt when the file is refused.
std::optional<std::vector<uint8_t>> ReadAndWrite(std::span<const uint8_t> file, AnimFileMagic magic) {
    AnimBank* bank = Anim_ReadBank(file, nullptr);
    if (!bank) return std::nullopt;
    std::vector<uint8_t> written = Anim_WriteBank(*bank, magic);
    Anim_FreeBank(bank);
    return written;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AnimFileMagic magic = MagicOf(data, size);
    std::optional<std::vector<uint8_t>> first = ReadAndWrite({data, size}, magic);
    if (!first) return 0;
    std::optional<std::vector<uint8_t>> second = ReadAndWrite(*first, magic);
    if (!second) Fuzz_Mismatch("the written bank is refused");
    if (*second != *first) Fuzz_Mismatch("bank bytes");
    return 0;
}
