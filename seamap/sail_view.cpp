#include "seamap/sail_view.h"

// The view is not drawn yet.
void Sail_DrawView(UiElement*, const ClipRect*, const ClipRect*) {}
