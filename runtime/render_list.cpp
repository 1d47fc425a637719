#include "runtime/render_list.h"

RenderList gRenderListA;
RenderList gRenderListB;

void Render_ResetLists() {
    gRenderListA.count = 0;
    gRenderListB.count = 0;
}
