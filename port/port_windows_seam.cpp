/*
 * Defines the window slot array, with every slot starting null.
 */
#include "port/port_windows.h"

std::array<UiWindow*, kPortWindowCount> gPortWindows{};
