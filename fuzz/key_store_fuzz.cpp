// The key store: any file reads without harm; writing another value into it keeps what it held,
// and a value read from it is written to a fresh store and read back the same.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/files/game_folder.h"
#include "engine/platform/key_store.h"
#include "fuzz/fuzz_support.h"

namespace {
constexpr const char* kKey = "SOFTWARE\\Greenbarn Works\\Marebrune";
constexpr const char* kName = "PATH";

std::filesystem::path StorePath(const char* name) {
    Fuzz_UseScratchGameFolder();
    return File_GameFolder() / name;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz_WriteGameFile("keys", {data, size});
    std::filesystem::path store = StorePath("keys");
    std::optional<std::string> value = KeyStore_Read(store, kKey, kName);
    bool exists = KeyStore_KeyExists(store, kKey);
    if (value && !exists) Fuzz_Mismatch("a key with a value does not exist");

    if (KeyStore_Write(store, "Other", "V", "x\t\\y")) {
        if (KeyStore_Read(store, kKey, kName) != value) Fuzz_Mismatch("another write changed the value");
        if (KeyStore_Read(store, "other", "v") != "x\t\\y") Fuzz_Mismatch("the written value");
    }
    if (!value) return 0;
    std::filesystem::path fresh = StorePath("fresh");
    std::filesystem::remove(fresh);
    if (!KeyStore_Write(fresh, kKey, kName, *value)) Fuzz_Mismatch("a read value cannot be written");
    if (KeyStore_Read(fresh, kKey, kName) != value) Fuzz_Mismatch("value");
    return 0;
}
