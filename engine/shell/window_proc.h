#pragma once
// The window procedure: turns the window's life events into the global states of gFlags and
// feeds the keys to the keyboard path. Runs on the main thread, inside the message pump.
#include <cstdint>

#include "engine/platform/backend.h"

intptr_t Sys_WindowProc(WindowMessage message, uintptr_t wParam, intptr_t lParam);
