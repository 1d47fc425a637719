#pragma once
// Writes one seed file of a corpus, making its folder.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

inline void Seed_Save(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
