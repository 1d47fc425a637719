#pragma once
// Seeds of the navigation readers (networks, berths, patrol routes), written under the corpus folder.
#include <filesystem>

void NavSeeds(const std::filesystem::path& corpus);
