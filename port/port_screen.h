#pragma once
// The port screen.
void Port_ScreenInit();
