// Stand-in for the file library while it is not part of the engine: plain reads below the game
// folder, no case folding. Weak, so that the real file library takes over once it is linked in.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/files/file_library.h"

namespace {
std::filesystem::path& DoubleFolder() {
    static std::filesystem::path folder;
    return folder;
}
}  // namespace

__attribute__((weak)) void File_SetGameFolder(const std::filesystem::path& folder) {
    DoubleFolder() = folder;
}

__attribute__((weak)) const std::filesystem::path& File_GameFolder() { return DoubleFolder(); }

__attribute__((weak)) std::optional<std::vector<uint8_t>> File_ReadWhole(std::string_view path) {
    std::ifstream in(File_GameFolder() / std::filesystem::path(path), std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

__attribute__((weak)) std::optional<size_t> File_ReadInto(std::string_view path, std::span<uint8_t> buffer) {
    std::ifstream in(File_GameFolder() / std::filesystem::path(path), std::ios::binary);
    if (!in) return std::nullopt;
    in.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
    return static_cast<size_t>(in.gcount());
}
