#pragma once
// A work surface of the display's size for tests that run without a display, given back when the
// test ends.
#include "engine/gfx/display_device.h"
#include "engine/platform/surface.h"

class ScopedScratchSurface {
public:
    ScopedScratchSurface() : saved_(gScratchSurface), own_(Surface_Create(kSide, kSide, 8)) { gScratchSurface = own_; }
    ~ScopedScratchSurface() {
        gScratchSurface = saved_;
        Surface_Release(own_);
    }
    ScopedScratchSurface(const ScopedScratchSurface&) = delete;
    ScopedScratchSurface& operator=(const ScopedScratchSurface&) = delete;
    Surface* surface() const { return own_; }

private:
    static constexpr int32_t kSide = 640;
    Surface* saved_;
    Surface* own_;
};
