#pragma once
// Seeds of the front end's readers (the hall of fame, save heads), written under the corpus folder.
#include <filesystem>

void FrontendSeeds(const std::filesystem::path& corpus);
