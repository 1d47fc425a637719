/*
 * Keeps the installed back-end and the mouse-reader hook in atomics that any thread may read, and
 * emulates the vertical blank by sleeping until the clock's next 1/60 s boundary.
 */
#include "engine/platform/backend.h"

#include <atomic>

#include "engine/platform/clock.h"
#include "engine/platform/headless_backend.h"

namespace {
HeadlessBackend gDefaultBackend;
std::atomic<Backend*> gBackend{&gDefaultBackend};
std::atomic<void (*)()> gMouseReader{nullptr};
}  // namespace

Backend* Sys_Backend() { return gBackend.load(); }

void Sys_Beep() { Sys_Backend()->Beep(); }
void Sys_SetBackend(Backend* backend) { gBackend.store(backend ? backend : &gDefaultBackend); }

void Sys_SetMouseReader(void (*wake)()) { gMouseReader.store(wake); }

void Sys_WakeMouseReader() {
    if (void (*wake)() = gMouseReader.load()) wake();
}

void Sys_WaitVerticalBlank() {
    // Blanks fall at every 1000/60 ms boundary of the clock.
    uint64_t now = Sys_GetTicks();
    // The next boundary strictly after now, rounded up to whole ticks: at 1000 ms the blank is 61
    // and falls at 1017 ms, a 17 ms sleep.
    uint64_t blank = now * 60 / 1000 + 1;
    uint64_t next = (blank * 1000 + 59) / 60;
    Sys_Sleep(static_cast<uint32_t>(next - now));
}
