#pragma once
// Opening and running the display device (its state is in engine/gfx): the window, the flip chain
// of two 8-bit surfaces, the display's palette, and the display thread that runs palette fades
// and refreshes at the vertical blank.
#include "engine/gfx/display_device.h"
#include "engine/shell/app_shell.h"

// Codes of a failed device creation.
enum : int {
    DISP_ALREADY_RUNNING = -7,
    DISP_NO_WINDOW = -8,
    DISP_SURFACES_FAILED = -9,
    DISP_OPEN_FAILED = -10,
};

int Disp_Open(const SystemDesc& request);
void Disp_Close();
// The device, or null with the negative code in *code.
DisplayDevice* Disp_CreateDevice(const SystemDesc& request, int* code);
void Disp_DestroyDevice();
void Disp_CreateScratchSurface();
// Rebuilds the flip chain and palette after the surfaces were lost.
void Disp_RestoreSurfaces();

// Gives all 256 entries to the display's palette (under gDisplayLock).
void Disp_SetPalette(const Palette& entries);
// Swaps the front and back buffers and shows the new front (main thread).
SurfaceResult Disp_Flip();
// Shows the front buffer again when the palette may have changed (main thread).
void Disp_Represent();

// The display thread, and the routines that control it.
void Disp_Thread();
// One pass of the display thread's loop (also driven directly by tests).
void Disp_ThreadPass();
void Disp_StartThreads();
// Wakes the display thread; a wake-up is never lost, even one that arrives while the thread is
// deciding to sleep.
void Disp_WakeThread();
// Holds the display thread between two passes until it is resumed (the pause); returns once the
// thread stands still. Call it holding none of the locks a pass takes (gDisplayLock, the clip
// locks): it waits for the pass under way to end, and that pass may be waiting for them. Once it
// returns the thread holds nothing, so the pause may take its locks afterwards.
void Disp_SuspendThread();
void Disp_ResumeThread();
// Whether the display thread is held (or asked to hold) by Disp_SuspendThread.
bool Disp_ThreadSuspended();
// Sets FLAG_QUITTING, wakes the input and display threads and joins them. Safe to call twice.
void Sys_StopThreads();
