#pragma once
// Millisecond time behind an interface, so that tests can run the engine on a fake clock.
#include <atomic>
#include <cstdint>

class Clock {
public:
    virtual ~Clock() = default;
    virtual uint32_t Ticks() = 0;
    virtual void Sleep(uint32_t ms) = 0;
};

// Milliseconds since an arbitrary start, wrapping at 2^32 as the game's tick counts do.
uint32_t Sys_GetTicks();
// Sleeps ms milliseconds; 0 yields the processor.
void Sys_Sleep(uint32_t ms);
// Installs the clock the engine uses; null puts the real clock back.
void Sys_SetClock(Clock* clock);

// Time that moves only when someone sleeps on it (or a test advances it). Every thread sees the
// same time; a sleep also yields briefly for real so that other threads get to run.
class FakeClock final : public Clock {
public:
    explicit FakeClock(uint32_t start = 0) : now_(start) {}
    uint32_t Ticks() override { return now_.load(); }
    void Sleep(uint32_t ms) override;
    void Advance(uint32_t ms) { now_.fetch_add(ms); }

private:
    std::atomic<uint32_t> now_;
};
