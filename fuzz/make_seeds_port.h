#pragma once
// Seeds of the port's readers (the town biographies and the side bar's framed text), written
// under the corpus folder.
#include <filesystem>

void PortSeeds(const std::filesystem::path& corpus);
