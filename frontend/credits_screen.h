#pragma once
// The credits screen.

void Credits_ScreenInit();
