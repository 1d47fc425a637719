// A stand-in for the file library's whole-file calls, enough for the colour and sine table tests:
// game paths are joined to the folder given to File_SetGameFolder. The definitions are weak, so
// the file library's own take over wherever it is linked in.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/files/file_library.h"

namespace {
std::filesystem::path gDoubleFolder;
}

__attribute__((weak)) void File_SetGameFolder(const std::filesystem::path& folder) { gDoubleFolder = folder; }

__attribute__((weak)) std::optional<std::filesystem::path> File_ResolvePath(std::string_view gamePath) {
    return gDoubleFolder / gamePath;
}

__attribute__((weak)) std::optional<std::vector<uint8_t>> File_ReadWhole(std::string_view path) {
    std::optional<std::filesystem::path> host = File_ResolvePath(path);
    if (!host) return std::nullopt;
    std::ifstream in(*host, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

__attribute__((weak)) std::optional<size_t> File_ReadInto(std::string_view path, std::span<uint8_t> buffer) {
    std::optional<std::vector<uint8_t>> bytes = File_ReadWhole(path);
    if (!bytes) return std::nullopt;
    size_t count = std::min(bytes->size(), buffer.size());
    std::copy_n(bytes->begin(), count, buffer.begin());
    return count;
}

__attribute__((weak)) bool File_Write(std::string_view path, std::span<const uint8_t> data) {
    std::optional<std::filesystem::path> host = File_ResolvePath(path);
    if (!host) return false;
    std::ofstream out(*host, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    return static_cast<bool>(out);
}
