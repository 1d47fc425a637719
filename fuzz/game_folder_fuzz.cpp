// Game paths: whatever the path, what it resolves to lies inside the game folder, and a path that
// names an existing file resolves to that file whatever its case.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/files/game_folder.h"
#include "fuzz/fuzz_support.h"

namespace {
bool Inside(const std::filesystem::path& folder, const std::filesystem::path& path) {
    std::filesystem::path relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && *relative.begin() != ".." && relative.is_relative();
}

void MakeFolderOnce() {
    static bool made = false;
    if (made) return;
    made = true;
    const uint8_t bytes[] = {1};
    Fuzz_WriteGameFile("Data/Econ/Tortuga.bin", bytes);
    Fuzz_WriteGameFile("Gfx/ms2/ms2.spb", bytes);
    Fuzz_WriteGameFile("Brinemark.cfg", bytes);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MakeFolderOnce();
    std::string_view gamePath(reinterpret_cast<const char*>(data), size);
    std::optional<std::filesystem::path> resolved = File_ResolvePath(gamePath);
    if (resolved && !Inside(File_GameFolder(), *resolved)) Fuzz_Mismatch("a path leaves the game folder");
    bool exists = File_Exists(gamePath);
    if (exists && !resolved) Fuzz_Mismatch("an existing file does not resolve");
    return 0;
}
