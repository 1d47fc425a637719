#pragma once
// Seeds of the governor text reader, from the demo folder's files, written under the corpus folder.
#include <filesystem>

void GovernorSeeds(const std::filesystem::path& corpus);
