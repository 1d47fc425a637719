/*
 * Builds, publishes, tears down and rebuilds the display device, and presents its front buffer to
 * the window. Disp_Open gets a finished device from Disp_CreateDevice (instance lock, optional
 * window, flip chain) and only then publishes it as gDisplay and the global surface pointers under
 * gDisplayLock; Disp_DestroyDevice unpublishes under the same lock before freeing. Disp_Close
 * first drops the GUI state that names the device's images. Disp_Flip swaps the two surfaces'
 * memory under the lock, and Disp_Represent copies the changed rows out under it and presents them
 * outside it.
 */
#include "engine/shell/display.h"

#include <cstdio>

#include "engine/core/debug_link.h"
#include "engine/core/locks.h"
#include "engine/files/file_library.h"
#include "engine/gfx/anim_bank.h"
#include "engine/gfx/palette.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/platform/backend.h"
#include "engine/platform/instance_lock.h"
#include "engine/platform/present.h"
#include "engine/shell/input.h"
#include "engine/ui/ui_windows.h"

namespace {
// Side of the square 8-bit scratch surface.
constexpr int32_t kScratchSide = 640;

// Clears the caller's pointer so later checks, such as Disp_CreateScratchSurface's, see the
// surface as gone.
void ReleaseSurface(Surface*& surface) {
    Surface_Release(surface);
    surface = nullptr;
}

// A null device clears both pointers; every caller holds gDisplayLock, so a reader never sees one
// surface published without the other.
void PublishSurfaces(DisplayDevice* device) {
    gPrimarySurface = device ? device->primary : nullptr;
    gBackBuffer = device ? device->backBuffer : nullptr;
}

// Also frees half-built devices: the window is closed and the instance lock released only when
// this device opened or took them.
void FreeDevice(DisplayDevice* device) {
    {
        LockGuard lock(gDisplayLock);
        ReleaseSurface(device->primary);
        ReleaseSurface(device->backBuffer);
    }
    if (device->window) device->window->CloseWindow();
    if (device->ownsInstanceLock) InstanceLock_Release();
    delete device;
}

// The lock file stands in for looking for a window of our class and title.
bool TakeInstanceLock(DisplayDevice* device, const SystemDesc& request) {
    // A title of "Marebrune" gives the lock file "MarebruneWindowClass.lock"; an empty title gives
    // "KXSystemWindowClass.lock".
    std::string className = (request.title.empty() ? "KXSystem" : request.title) + "WindowClass";
    std::optional<std::filesystem::path> lockPath = File_ResolvePath(className + ".lock");
    // Starting at CannotCreate makes an unresolvable path count as a folder without a lock, so the
    // copy runs unchecked.
    InstanceLockError error = InstanceLockError::CannotCreate;
    if (lockPath && InstanceLock_Acquire(*lockPath, &error)) {
        device->ownsInstanceLock = true;
        return true;
    }
    // Only a lock held by another process shows a second copy; a folder where no lock file can
    // be made (read-only, or not a folder) tells nothing, so this copy runs unchecked.
    if (error != InstanceLockError::HeldElsewhere) {
        Debug_Print("Cannot create the lock file in the game folder; no check for a second copy.\n");
        return true;
    }
    // A long title is cut to fit the 256-byte buffer.
    char text[256];
    std::snprintf(text, sizeof text, "%s is already running on this computer.", request.title.c_str());
    Sys_Backend()->ShowMessageBox(text, "Information", MessageBoxKind::Information);
    return false;
}

// Zero back buffers gives a chain of the primary alone; any positive count makes exactly one back
// buffer. A partial chain is left for FreeDevice to release.
bool CreateFlipChain(DisplayDevice* device, uint32_t bits, int backBuffers) {
    LockGuard lock(gDisplayLock);
    device->primary = Surface_Create(device->width, device->height, bits);
    if (backBuffers > 0) device->backBuffer = Surface_Create(device->width, device->height, bits);
    return device->primary && (backBuffers == 0 || device->backBuffer);
}
}  // namespace

DisplayDevice* Disp_CreateDevice(const SystemDesc& request, int* code) {
    auto* device = new DisplayDevice;
    device->title = request.title;
    if (!(request.options & SYSDESC_ALLOW_SECOND_INSTANCE) && !TakeInstanceLock(device, request)) {
        FreeDevice(device);
        *code = DISP_ALREADY_RUNNING;
        return nullptr;
    }
    // A zero width, height or depth in the request means the desktop's size at 8 bits.
    bool sized = request.width && request.height && request.bitsPerPixel;
    device->width = sized ? request.width : Sys_Backend()->DesktopWidth();
    device->height = sized ? request.height : Sys_Backend()->DesktopHeight();
    if (!(request.options & SYSDESC_NO_WINDOW)) {
        if (!Sys_Backend()->OpenWindow(request.title, device->width, device->height)) {
            FreeDevice(device);
            *code = DISP_NO_WINDOW;
            return nullptr;
        }
        device->window = Sys_Backend();
    }
    // The rectangle is inclusive: 800 by 600 gives right 799 and bottom 599.
    device->screenRect = {0, 0, device->width - 1, device->height - 1};
    uint32_t bits = sized ? request.bitsPerPixel : 8;
    if (!CreateFlipChain(device, bits, request.backBufferCount)) {
        FreeDevice(device);
        *code = DISP_SURFACES_FAILED;
        return nullptr;
    }
    Pal_FillRange(device->palette, 0, 255, 0);
    // Runs only on success; Disp_DestroyDevice pairs it with File_Shutdown.
    File_Init();
    *code = 0;
    return device;
}

int Disp_Open(const SystemDesc& request) {
    // Reopening destroys the current device first, so only one is ever published.
    if (gDisplay) Disp_DestroyDevice();
    int code = 0;
    DisplayDevice* device = Disp_CreateDevice(request, &code);
    // The creation code is dropped here; the caller sees only DISP_OPEN_FAILED.
    if (!device) return DISP_OPEN_FAILED;
    device->videoThread = -1;
    device->hasMouse = true;
    {
        // The display thread reads gDisplay under this lock when it gives the palette.
        LockGuard lock(gDisplayLock);
        gDisplay = device;
        PublishSurfaces(device);
    }
    Input_SetMouseClip(nullptr);
    // The pointer starts at the centre, 400 by 300 on an 800 by 600 display.
    Input_SetMousePos(device->width / 2, device->height / 2);
    return 0;
}

void Disp_DestroyDevice() {
    if (!gDisplay) return;
    Anim_FreeAllBanks();
    Sprite_FreeAllBanks();
    File_Shutdown();
    DisplayDevice* device = gDisplay;
    {
        LockGuard lock(gDisplayLock);
        // Unpublishing under the lock lets the display thread see the whole device or none; the
        // scratch surface goes with it.
        gDisplay = nullptr;
        PublishSurfaces(nullptr);
        ReleaseSurface(gScratchSurface);
    }
    FreeDevice(device);
}

void Disp_Close() {
    if (!gDisplay) return;
    gDisplay->hasMouse = false;
    // Windows name images of the GUI bank, which goes with the device.
    Ui_DestroyAllWindows();
    Ui_ForgetUncovered();
    gDisplay->sharedLayout.clear();
    gDisplay->guiBank = nullptr;
    gDisplay->gadgetEntry = nullptr;
    gDisplay->backgroundEntry = nullptr;
    Input_FreeCursors();
    gDisplay->blendTable = nullptr;
    Disp_DestroyDevice();
}

void Disp_CreateScratchSurface() {
    LockGuard lock(gDisplayLock);
    if (!gScratchSurface) gScratchSurface = Surface_Create(kScratchSide, kScratchSide, 8);
}

void Disp_RestoreSurfaces() {
    if (!gDisplay) return;
    {
        LockGuard lock(gDisplayLock);
        ReleaseSurface(gDisplay->primary);
        ReleaseSurface(gDisplay->backBuffer);
        // Rebuilt at 8 bits whatever depth was asked for; the back buffer and palette are set only
        // when the primary came back.
        gDisplay->primary = Surface_Create(gDisplay->width, gDisplay->height, 8);
        if (gDisplay->primary) {
            gDisplay->backBuffer = Surface_Create(gDisplay->width, gDisplay->height, 8);
            gDisplay->palette = gCurrentPalette;
        }
        PublishSurfaces(gDisplay);
    }
    // The cursor save and uncovered areas describe the lost pixels, so they are forgotten before
    // sprites and cursor are restored; the screen's restore runs last, under gUiLock like a step.
    Input_ForgetCursorSave();
    Ui_ForgetUncovered();
    Sprite_RestoreAllSurfaces();
    Input_SetCursor(8);
    if (gScreenRestore) {
        LockGuard lock(gUiLock);
        gScreenRestore();
    }
}

namespace {
// What the window shows is copied under the display lock and presented outside it, so the
// display thread's palette changes never wait for the window system. Only the rows that changed
// since the last present are copied, and the window is told which they are.
Surface gPresentCopy;
Palette gPresentPalette{};
std::vector<RowSpan> gPresentChanged;

// False without a window or front surface, so a windowless device presents nothing.
bool SnapshotFront() {
    LockGuard lock(gDisplayLock);
    if (!gDisplay || !gDisplay->window || !gDisplay->primary) return false;
    gPresentChanged = Present_TakeChangedRows(gPresentCopy, *gDisplay->primary);
    gPresentPalette = gDisplay->palette;
    return true;
}
}  // namespace

SurfaceResult Disp_Flip() {
    {
        LockGuard lock(gDisplayLock);
        if (!gDisplay || !gDisplay->primary) return SURFACE_FAILED;
        // A lost surface makes the main loop rebuild the chain with Disp_RestoreSurfaces; without
        // a back buffer nothing is swapped and the primary is shown as it is.
        if (gDisplay->primary->lost || (gDisplay->backBuffer && gDisplay->backBuffer->lost)) return SURFACE_LOST;
        if (gDisplay->backBuffer) std::swap(gDisplay->primary->memory, gDisplay->backBuffer->memory);
    }
    Disp_Represent();
    return SURFACE_OK;
}

void Disp_Represent() {
    if (SnapshotFront()) gDisplay->window->PresentChanged(gPresentCopy, gPresentPalette, gPresentChanged);
}
