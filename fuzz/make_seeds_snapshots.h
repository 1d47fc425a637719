#pragma once
// Seeds of the world snapshot and scripted fleet readers, written under the corpus folder.
#include <filesystem>

void SnapshotSeeds(const std::filesystem::path& corpus);
