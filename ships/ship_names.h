#pragma once
// The ship names of each nation, in Windows-1252 bytes.
#include <cstddef>
#include <cstdint>
#include <string>

// The number of names a nation's list holds.
size_t Ship_NameCount(uint8_t nation);
// Name i (below the count) of the nation's list.
const std::string& Ship_NameAt(uint8_t nation, size_t index);
// A name drawn uniformly from the nation's list.
const std::string& Ship_PickName(uint8_t nation);
