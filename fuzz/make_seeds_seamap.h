#pragma once
// Seeds of the sea map's readers (scenery lists, landing text), written under the corpus folder.
#include <filesystem>

void SeamapSeeds(const std::filesystem::path& corpus);
