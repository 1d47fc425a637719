#include "seamap/sail_flag_boxes.h"

// The flag boxes are not drawn yet.
void Sail_DrawFlagBoxes(UiElement*, const ClipRect*, const ClipRect*) {}
