#pragma once
// The two lists of visible objects a screen's view draws: list A in insertion order, list B in
// depth order.
#include <cstdint>

struct RenderList {
    int32_t count = 0;
};

extern RenderList gRenderListA;
extern RenderList gRenderListB;

// Empties both lists.
void Render_ResetLists();
