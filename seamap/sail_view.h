#pragma once
// The sailing screen's sea view (element 50).
#include "engine/platform/surface.h"

struct UiElement;

void Sail_DrawView(UiElement* element, const ClipRect* clip, const ClipRect* rect);
