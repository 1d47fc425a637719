#pragma once
// Drawing an element tree into a surface and finding the front-most element under a point. Both
// walks resolve each rectangle from its parent's the same way, apply the scroll of the client
// area and of lists, and pass over hidden elements.
#include <cstdint>

#include "engine/platform/surface.h"

struct UiElement;

// Draws the element's image and text, then its visible children; false when a blit met a lost
// surface. Runs under gUiLock.
bool Ui_DrawElement(Surface* surface, UiElement* element, const ClipRect* parent, const ClipRect* clip);
// The front-most element under (x, y) among `count` siblings walked back from `last`, and their
// descendants; null when none (or when a disabled element stands there).
UiElement* Ui_HitTestElements(UiElement* last, int32_t count, const ClipRect* parent, int32_t x, int32_t y, bool exact);
// The element the pointer rests on, as the ordinary hit test finds it, except that a disabled
// button is found too: it takes no press, but it is entered and left, so that it shows its tooltip.
UiElement* Ui_HoverTestElements(UiElement* last, int32_t count, const ClipRect* parent, int32_t x, int32_t y);
// Whether the element's current image has a visible pixel at the point of the screen.
bool Ui_HitImagePixel(UiElement* element, const ClipRect* rect, int32_t x, int32_t y);
// The rectangle an element's children resolve against: its own, or for the client area and
// list containers the scrolled content.
ClipRect Ui_ChildParentRect(const UiElement* element, const ClipRect& rect, bool forHitTest);
bool Ui_Intersect(const ClipRect& a, const ClipRect& b, ClipRect* out);
