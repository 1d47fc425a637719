#pragma once
// Seeds of the economy's readers, written under the corpus folder.
#include <filesystem>

void EconTableSeeds(const std::filesystem::path& corpus);
void YearRecordSeeds(const std::filesystem::path& corpus);
void ShipTableSeeds(const std::filesystem::path& corpus);
