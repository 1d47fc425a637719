#pragma once
// The port picture panel ("PortPicture") and the town information text shown in it.
#include <cstdint>

struct UiEvent;

int Port_PictureHandler(UiEvent* event);
// Composes the panels' pictures from the town's picture entry of the pictures bank.
void Port_ComposePicture();
// Draws the picture surfaces again after the display lost them (under gDisplayLock).
void Port_RestorePicture();
// Rebuilds the town information text laid out in the given box.
void Port_BuildInfoText(int32_t left, int32_t top, int32_t right, int32_t bottom);
