/*
 * Engine time goes through one swappable Clock pointer. The real clock counts steady milliseconds
 * from the moment its static object is built, and Sys_SetClock can put another clock in its place,
 * such as a FakeClock, whose Sleep moves fake time forward and then pauses briefly in real time.
 */
#include "engine/platform/clock.h"

#include <chrono>
#include <thread>

namespace {
class RealClock final : public Clock {
public:
    uint32_t Ticks() override {
        auto elapsed = std::chrono::steady_clock::now() - start_;
        // The cast to 32 bits wraps after 2^32 ms, about 49.7 days of running.
        return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    }
    void Sleep(uint32_t ms) override {
        if (ms == 0)
            std::this_thread::yield();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

RealClock gRealClock;
std::atomic<Clock*> gClock{&gRealClock};
}  // namespace

uint32_t Sys_GetTicks() { return gClock.load()->Ticks(); }
void Sys_Sleep(uint32_t ms) { gClock.load()->Sleep(ms); }
// Because null falls back to the real clock, gClock is never null, and the two calls above need no
// check.
void Sys_SetClock(Clock* clock) { gClock.store(clock ? clock : &gRealClock); }

void FakeClock::Sleep(uint32_t ms) {
    now_.fetch_add(ms);
    // One fake millisecond costs a few real microseconds, so threads keep their relative pace.
    std::this_thread::sleep_for(std::chrono::microseconds(ms == 0 ? 1 : 5 * ms));
}
