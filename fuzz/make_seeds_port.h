#pragma once
// Seeds of the port's readers (the town biographies, the side bar's framed text and the port
// screen's layout windows), written under the corpus folder.
#include <filesystem>

void PortSeeds(const std::filesystem::path& corpus);
