#pragma once
// The demo towns' biographies, read by the port picture's information text.
#include <cstdint>
#include <string>
#include <vector>

// The years the demo towns have a biography for.
inline constexpr int kDemoBiographyYears[] = {1625, 1680};

// "data/towndata/bio/<file name>_<year>.txt".
std::string DemoPort_BiographyPath(uint8_t town, int year);
// A short history of the town as of the year: Windows-1252 lines ending in CR LF.
std::vector<uint8_t> DemoPort_Biography(uint8_t town, int year);
// Writes a biography for each demo place and year; false when a file cannot be written.
bool DemoPort_WriteBiographies();
