#pragma once
// Seeds of the save_sections target: the save_game seeds (which tests write) without their towns.
// Run after those seeds are written again.
#include <filesystem>

void SaveSectionSeeds(const std::filesystem::path& corpus);
