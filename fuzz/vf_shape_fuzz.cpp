// ".VF" shapes: the file read as a map chunk (snapped and not) and as a building outline. A chunk
// read without snapping is written back, and that image must read and write as the same bytes;
// the snapped chunk is then moved into map pixels both ways and clipped, as the map drawing does.
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "runtime/geo_shape.h"

namespace {
constexpr WorldRect kView{0, 0, 639, 639};

void TransformAndClip(VfShape& shape, int32_t originX, int32_t originY) {
    std::vector<MathPoint> clipped;
    Geo_TransformFine(&shape, originX, originY);
    for (const VfPolygon& polygon : shape.polygons) Geo_ClipPolygon(polygon, clipped, kView);
    Geo_TransformCoarse(&shape, originX, originY);
    for (const VfPolygon& polygon : shape.polygons) Geo_ClipPolygon(polygon, clipped, kView);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    VfShape plain;
    if (Geo_ParseShape({data, size}, "fuzz.vf", &plain, false)) {
        std::vector<uint8_t> written = Geo_WriteShape(plain);
        VfShape again;
        if (!Geo_ParseShape(written, "again.vf", &again, false)) Fuzz_Mismatch("the written shape does not read");
        if (Geo_WriteShape(again) != written) Fuzz_Mismatch("shape image");
        Geo_FreeShape(&again);
    }
    Geo_FreeShape(&plain);
    VfShape snapped;
    if (Geo_ParseShape({data, size}, "fuzz.vf", &snapped, true))
        TransformAndClip(snapped, snapped.bounds.left, snapped.bounds.top);
    Geo_FreeShape(&snapped);
    VfShape outline;
    Geo_ParseBaseShape({data, size}, "fuzz.vf", &outline);
    Geo_FreeShape(&outline);
    return 0;
}
