#include "runtime/render_list.h"

#include "battle/pillage_screen.h"

RenderList gRenderListA;
RenderList gRenderListB;

void Render_ResetLists() {
    Pillage_ZeroInt(&gRenderListA.count);
    Pillage_ZeroInt(&gRenderListB.count);
}
