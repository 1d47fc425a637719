#pragma once
// The fuzz targets linked into the replay program, by format; the build writes the table.
#include <cstddef>
#include <cstdint>

struct FuzzReplayTarget {
    const char* format;
    int (*fuzz)(const uint8_t* data, size_t size);
};

extern const FuzzReplayTarget kFuzzReplayTargets[];
extern const size_t kFuzzReplayTargetCount;
