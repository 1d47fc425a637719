#pragma once
// The global flag word: every bit is a named state read by all threads. Bits are changed only
// by atomic set, clear and toggle so that concurrent changes of different bits are never lost.
#include <atomic>
#include <cstdint>

enum : uint32_t {
    FLAG_QUITTING = 0x1,
    FLAG_PAUSED = 0x2,
    FLAG_FOLLOW_FOCUS = 0x8,
    FLAG_FADING = 0x10,
    FLAG_PALETTE_DIRTY = 0x20,
    FLAG_FADING_OUT = 0x40,
    FLAG_BATTLE_PANEL_EXPANDED = 0x100,
    FLAG_SAIL_TO_POINT = 0x400,
    FLAG_LOGBOOK_OPEN = 0x800,
    FLAG_APP_INACTIVE = 0x1000,
    FLAG_CAMPAIGN_RUNNING = 0x2000,
    FLAG_MULTI_STEP = 0x4000,
    FLAG_NO_SAVE = 0x8000,
    FLAG_RESTORING_SAVE = 0x10000,
    FLAG_FRAME_LIMITER = 0x20000,
    FLAG_INPUT_SUSPENDED = 0x80000,
    FLAG_REBUILD_BATTLE_PANEL = 0x100000,
    FLAG_MAP_ZOOMED = 0x200000,
    FLAG_DETAIL_A = 0x400000,
    FLAG_AT_BEACH = 0x800000,
    FLAG_DETAIL_B = 0x1000000,
    FLAG_NO_ADVISOR = 0x2000000,
    FLAG_SCREEN_SWITCH = 0x4000000,
};

extern std::atomic<uint32_t> gFlags;

inline void Flags_Set(uint32_t bits) { gFlags.fetch_or(bits); }
inline void Flags_Clear(uint32_t bits) { gFlags.fetch_and(~bits); }
inline void Flags_Toggle(uint32_t bits) { gFlags.fetch_xor(bits); }
inline bool Flags_Any(uint32_t bits) { return (gFlags.load() & bits) != 0; }
