#pragma once
// Seeds of the Smacker clip reader, written by our own Smacker writer under the corpus folder.
#include <filesystem>

void ClipSeeds(const std::filesystem::path& corpus);
