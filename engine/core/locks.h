#pragma once
// The engine's two drawing locks. A thread that needs both takes gUiLock first.
// gUiLock guards the GUI toolkit (windows, elements, input dispatch, cursor selection);
// gDisplayLock guards every surface lock, blit, flip and palette change.
#include <mutex>

using RecursiveLock = std::recursive_mutex;
using LockGuard = std::lock_guard<std::recursive_mutex>;

extern RecursiveLock gUiLock;
extern RecursiveLock gDisplayLock;
