/*
 * Loads the GUI sprite bank, the shared layout (stored into the display under the UI lock) and the
 * cursor bank; without a display it does nothing.
 */
#include "engine/ui/ui_shared_files.h"

#include "engine/core/locks.h"
#include "engine/files/file_library.h"
#include "engine/gfx/cursor_bank.h"
#include "engine/gfx/display_device.h"
#include "engine/ui/ui_element.h"

void Ui_LoadSharedFiles() {
    if (!gDisplay) return;
    Ui_SetSpriteBank(kGuiBankPath);
    if (std::optional<std::vector<uint8_t>> layout = File_ReadWhole(kSharedLayoutPath)) {
        LockGuard lock(gUiLock);
        gDisplay->sharedLayout = std::move(*layout);
    }
    Input_LoadCursors(kCursorBankPath);
}
