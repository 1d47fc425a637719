#include "runtime/campaign_screen.h"

#include "engine/core/locks.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_windows.h"
#include "runtime/screen_table.h"

int32_t gScreenChangeTarget = 0;
int32_t gScreenChangeReason = 0;
uint8_t gScreenChangeValue = 0;
uint8_t gPrizeCourtHeld = 0;
int32_t gPortCourtExempt = 0;

// Several windows of a layout share the name "LeavingConfirm": the confirmation is the one in the
// current screen's own slot for it.
bool Screen_OpenLeavingConfirm(int32_t target, int32_t reason, uint8_t value) {
    gScreenChangeTarget = target;
    gScreenChangeReason = reason;
    gScreenChangeValue = value;
    LockGuard lock(gUiLock);
    const ScreenConfirmation* row = Screen_Confirmation(gScreenId.load());
    UiWindow* window = row ? *row->window : nullptr;
    return window && Ui_OpenWindow(window, PLACE_SCREEN_CENTRE);
}
