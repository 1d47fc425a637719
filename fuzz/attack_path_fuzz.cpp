// Attack path files: a file that reads is written back and must read as the same paths and steps.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "ships/attack_paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AttackPathSet read;
    std::string error;
    if (!Combat_ReadAttackPaths({data, size}, &read, &error)) {
        if (error.empty() || error.find('\n') != std::string::npos) Fuzz_Mismatch("refusal without one line");
        return 0;
    }
    const std::vector<uint8_t> written = Combat_WriteAttackPaths(read);
    AttackPathSet again;
    if (!Combat_ReadAttackPaths(written, &again, &error)) Fuzz_Mismatch("written paths do not read");
    if (Combat_WriteAttackPaths(again) != written) Fuzz_Mismatch("attack paths");
    return 0;
}
