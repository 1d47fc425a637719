#pragma once
// Seeds of the attack path reader, written under the corpus folder.
#include <filesystem>

void CombatSeeds(const std::filesystem::path& corpus);
