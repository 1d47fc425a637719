#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it at the end
// of the test. Tests that touch files make the game folder point into one.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes bytes to a file below the folder, creating sub-folders as needed.
    void write(const std::string& relative, const std::vector<uint8_t>& bytes) const;
    std::vector<uint8_t> read(const std::string& relative) const;
    bool exists(const std::string& relative) const;

private:
    std::filesystem::path path_;
};
