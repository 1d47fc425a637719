/*
 * Builds VfPolygon and VfShape values from literal point lists, and overwrites a 32-bit field at a
 * byte offset in a buffer so tests can alter encoded data in place.
 */
#pragma once
// Small land shapes for the shape and chunk tests.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/core/wire.h"
#include "runtime/geo_shape.h"

inline VfPolygon MakePolygon(uint16_t code, std::initializer_list<MathPoint> points, int32_t detail = 0) {
    VfPolygon polygon;
    polygon.code = code;
    polygon.detail = detail;
    // Both the as-read and the working point lists get the same points, so a fresh polygon starts
    // unmodified.
    polygon.asRead.assign(points);
    polygon.working.assign(points);
    return polygon;
}

inline VfShape MakeShape(std::initializer_list<VfPolygon> polygons) {
    VfShape shape;
    shape.polygons.assign(polygons);
    return shape;
}

inline void PatchI32(std::vector<uint8_t>& bytes, size_t offset, int32_t value) {
    // The signed value is written as its unsigned bit pattern; nothing here checks that offset
    // leaves four bytes inside the vector.
    Wire_StoreU32(bytes.data() + offset, static_cast<uint32_t>(value));
}
