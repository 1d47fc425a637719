/*
 * Maps place 85 + k to entry k; places below 85 or past the table's end give null.
 */
#include "runtime/beach_table.h"

#include <cstddef>

std::vector<BeachEntry> gBeaches;
int32_t gBeachCount = 0;

const BeachEntry* Beach_FromPlace(int32_t place) {
    const int64_t k = static_cast<int64_t>(place) - kFirstBeachPlace;
    if (k < 0 || k >= static_cast<int64_t>(gBeaches.size())) return nullptr;
    return &gBeaches[static_cast<size_t>(k)];
}
