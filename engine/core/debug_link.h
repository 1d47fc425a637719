#pragma once
// The developer message link: diagnostics (English lines ending in a line feed) go to a viewer
// only after an explicit connect, which normal play never makes; otherwise they are dropped.
// Here the viewer is the standard error stream, reached when BRINEMARK_DEBUG is set.

// Connects when BRINEMARK_DEBUG is set in the environment; false otherwise. The start flag and
// folder of the original viewer program have no meaning here and are ignored.
bool Debug_ConnectViewer(bool start, const char* folder);
void Debug_Print(const char* text);
void Debug_DisconnectViewer();
bool Debug_IsConnected();
