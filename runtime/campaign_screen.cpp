#include "runtime/campaign_screen.h"

#include <cstring>

#include "engine/core/locks.h"
#include "engine/ui/ui_windows.h"
#include "runtime/leaving_confirm.h"

int32_t gScreenChangeTarget = 0;
int32_t gScreenChangeReason = 0;
uint8_t gScreenChangeValue = 0;
uint8_t gPrizeCourtHeld = 0;

namespace {
constexpr const char* kLeavingConfirm = "LeavingConfirm";

// The sailing layout's surrender question is a second "LeavingConfirm": the confirmation is the one
// with the confirmation's handler, wherever opening and raising have moved it in the ring.
UiWindow* FindConfirmation() {
    UiWindow* window = gUiWindowRing;
    for (int32_t i = 0; window && i < gUiWindowCount; ++i, window = window->next) {
        if (std::strcmp(window->name, kLeavingConfirm) == 0 && window->handler == Battle_LeavingConfirmHandler)
            return window;
    }
    return nullptr;
}
}  // namespace

bool Screen_OpenLeavingConfirm(int32_t target, int32_t reason, uint8_t value) {
    gScreenChangeTarget = target;
    gScreenChangeReason = reason;
    gScreenChangeValue = value;
    LockGuard lock(gUiLock);
    UiWindow* window = FindConfirmation();
    return window && Ui_OpenWindow(window, PLACE_SCREEN_CENTRE);
}
