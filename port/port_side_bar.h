#pragma once
// The port screen's side bar.
struct UiWindow;

// Clears the selected state of the service items of the side bar.
void Port_ClearMenuSelection(UiWindow* sideBar);
