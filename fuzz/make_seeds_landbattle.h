#pragma once
// Seeds of the town battlefield files' readers, written under the corpus folder.
#include <filesystem>

void LandBattleSeeds(const std::filesystem::path& corpus);
