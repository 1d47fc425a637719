#pragma once
// What the world's base asks of the battle screen while it is up: whether the mouse lies over the
// world view, whether the view may scroll at the screen's edge, and the battle's positional
// sounds. Installed when the screen opens, removed when it closes.

void Battle_InstallRuntimeHooks();
void Battle_RemoveRuntimeHooks();

// The element under the mouse is the world view of the screen's root window.
bool Battle_MouseOverWorldView();
// The mouse is over the screen's root window, no button is down and it is not on the ticker.
bool Battle_EdgeScrollAllowed();
