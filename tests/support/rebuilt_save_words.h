#pragma once
// The header words of a saved game that its reader rebuilds or does not read: two saves of the
// same world, one made before a load and one after it, agree once these are set aside.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// The node total (the behaviour pool's count, which a load starts afresh), the focus id and the
// step counter.
inline void MaskRebuiltWords(std::vector<uint8_t>& bytes) {
    for (size_t offset : {200, 232, 240, 244})
        if (offset + 4 <= bytes.size()) std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), 4, 0);
}
