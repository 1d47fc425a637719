#pragma once
// The sailing screen's flag boxes (elements 9..13).
#include "engine/platform/surface.h"

struct UiElement;

void Sail_DrawFlagBoxes(UiElement* element, const ClipRect* clip, const ClipRect* rect);
