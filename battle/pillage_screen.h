#pragma once
// The victory screen.

void Pillage_ScreenInit();
