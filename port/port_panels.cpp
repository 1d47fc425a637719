/*
 * Both window slots start empty until a screen builds its windows.
 */
#include "port/port_panels.h"

// Filled by whichever screen builds the fleet panel from its layout.
UiWindow* gPortFleetPanel = nullptr;
UiWindow* gPortMessageWindow = nullptr;
