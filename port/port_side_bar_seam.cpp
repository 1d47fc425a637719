/*
 * An empty Port_ClearMenuSelection: calling it changes no menu item.
 */
#include "port/port_side_bar.h"

void Port_ClearMenuSelection(UiWindow*) {}
