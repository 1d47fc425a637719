#pragma once
// The display and input device: the window, the flip chain of two 8-bit surfaces, the display's
// palette, and the display thread that runs palette fades and refreshes at the vertical blank.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/shell/app_shell.h"
#include "engine/platform/surface.h"

class Backend;
struct SpriteBank;
struct SpriteBankEntry;
struct AnimBank;
struct AnimNode;
struct FontEntry;
struct UiElement;

// What the text being edited in a field is (the keyboard path edits it in place).
struct TextEditState {
    char* buffer = nullptr;
    UiElement* element = nullptr;
    int32_t capacity = 0;
    int32_t usedSize = 0;
    int32_t caret = 0;
    int32_t reserved = 0;
};

struct DisplayDevice {
    Backend* window = nullptr;          // null when the request asked for no window
    Surface* primary = nullptr;         // front of the flip chain
    Surface* backBuffer = nullptr;
    Palette palette{};                  // the entries the display shows
    bool hasMouse = false;
    int32_t videoThread = -1;
    SpriteBank* guiBank = nullptr;
    SpriteBankEntry* gadgetEntry = nullptr;
    SpriteBankEntry* backgroundEntry = nullptr;
    AnimBank* cursorAnims = nullptr;
    SpriteBank* cursorBank = nullptr;
    AnimNode* cursorNode = nullptr;
    SpriteBank* fontBank = nullptr;
    FontEntry* fontTable = nullptr;
    const uint8_t* blendTable = nullptr;
    uint32_t flags = 0;
    std::string title;
    int32_t width = 0;
    int32_t height = 0;
    ClipRect screenRect;
    std::vector<uint8_t> sharedLayout;
    TextEditState textEdit;
    bool ownsInstanceLock = false;
};

// Codes of a failed device creation.
enum : int {
    DISP_ALREADY_RUNNING = -7,
    DISP_NO_WINDOW = -8,
    DISP_SURFACES_FAILED = -9,
    DISP_OPEN_FAILED = -10,
};

extern DisplayDevice* gDisplay;
// Mirrors of the device's surfaces, refreshed whenever the flip chain is rebuilt.
extern Surface* gPrimarySurface;
extern Surface* gBackBuffer;
// A 640 x 640 work surface several screens share.
extern Surface* gScratchSurface;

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
