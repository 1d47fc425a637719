#pragma once
// The loading screen shown between two screens.

// Shows the loading screen while the next screen builds its world.
void Screen_ShowLoading();
// Ends the loading screen: the player's input is taken again.
void Screen_FadeOutAndClear();
