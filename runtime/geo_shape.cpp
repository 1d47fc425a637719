/*
 * Reads, writes, snaps, transforms and clips shapes stored as "VF00" files: a header with bounds,
 * followed by 40-byte polygon records, each followed by its points. Parsing checks every count
 * against the bytes left and every coordinate against a limit, reading into a local shape that
 * replaces the caller's only on success; on failure the caller's shape is freed. Plain shapes can
 * snap their points, and base shapes are made relative to their first outline's box. Transforms
 * rebuild each polygon's working points and boxes from its read points, and clipping then runs
 * four edge passes over those working points, alternating with one shared work vector.
 */
#include "runtime/geo_shape.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/debug_link.h"
#include "engine/core/wire.h"
#include "engine/files/file_library.h"

namespace {
// 8 skipped bytes, a 4-byte point count, two 16-bit words, a 16-byte box and two 4-byte fields: 40
// bytes.
constexpr size_t kRecordSize = 40;
constexpr size_t kPointSize = 8;
// Coordinates past four times the world are refused, so that snapping and every transform stay
// inside 32 bits whatever the origin; an outline's offsets are checked on their own.
constexpr int32_t kCoordinateLimit = 1 << 30;
constexpr int32_t kSnapStep = 40960;
constexpr int32_t kSnapOffset = 20480;

// Always false, so callers can return it directly.
bool Refuse(std::string_view name, const char* what) {
    Debug_Printf("Shape '%.*s': %s.\n", static_cast<int>(name.size()), name.data(), what);
    return false;
}

bool HasMagic(std::span<const uint8_t> bytes) {
    return bytes.size() >= 4 && bytes[0] == 'V' && bytes[1] == 'F' && bytes[2] == '0' && bytes[3] == '0';
}

WorldRect ReadRect(Reader& in) {
    WorldRect rect;
    rect.left = in.i32();
    rect.top = in.i32();
    rect.right = in.i32();
    rect.bottom = in.i32();
    return rect;
}

void WriteRect(Writer& out, const WorldRect& rect) {
    out.i32(rect.left);
    out.i32(rect.top);
    out.i32(rect.right);
    out.i32(rect.bottom);
}

// Reads the polygon records and their points; null error when they all fit the file.
const char* ReadPolygons(Reader& in, VfShape* shape, bool codesAreColours) {
    const int32_t count = in.i32();
    if (!in.ok()) return "cut short in its header";
    // A count is refused when its records could not fit the rest of the file; for example, with
    // 400 bytes left, at most 10 polygons are accepted.
    if (count < 0 || static_cast<size_t>(count) > in.remaining() / kRecordSize) return "bad polygon count";
    shape->polygons.resize(static_cast<size_t>(count));
    for (VfPolygon& polygon : shape->polygons) {
        in.skip(8);
        const int32_t points = in.i32();
        polygon.code = in.u16();
        polygon.word14 = in.u16();
        polygon.box = ReadRect(in);
        polygon.word32 = in.i32();
        polygon.detail = in.i32();
        if (!in.ok()) return "cut short in a polygon record";
        if (points < 0 || static_cast<size_t>(points) > in.remaining() / kPointSize) return "bad point count";
        // Only plain shapes, read with codes as colours, refuse codes above 255.
        if (codesAreColours && polygon.code > 255) return "polygon code above 255";
        polygon.asRead.resize(static_cast<size_t>(points));
        for (MathPoint& point : polygon.asRead) {
            point.x = in.i32();
            point.y = in.i32();
            if (point.x < -kCoordinateLimit || point.x > kCoordinateLimit || point.y < -kCoordinateLimit ||
                point.y > kCoordinateLimit) {
                return "coordinate out of range";
            }
        }
    }
    return nullptr;
}

// Magic, pointer slot, bounds and polygons; false (with one line) when refused.
bool ReadShape(std::span<const uint8_t> bytes, std::string_view name, VfShape* shape, bool codesAreColours) {
    Reader in(bytes);
    // Skips the four magic bytes and the four-byte slot that Geo_WriteShape writes as zero. Header
    // bounds are taken without a range check.
    in.skip(8);
    // Reading into a local leaves the caller's shape whole until every record has checked out.
    VfShape read;
    read.bounds = ReadRect(in);
    if (const char* error = ReadPolygons(in, &read, codesAreColours)) {
        Geo_FreeShape(shape);
        return Refuse(name, error);
    }
    *shape = std::move(read);
    return true;
}

void Snap(VfPolygon& polygon) {
    for (MathPoint& point : polygon.asRead) {
        point.x = Geo_SnapCoordinate(point.x);
        point.y = Geo_SnapCoordinate(point.y);
    }
}

// Grows start to cover the points and returns start unchanged for an empty list. With
// kOutlineStart, right and bottom begin at 0 and so never come out below 0.
WorldRect BoxOf(std::span<const MathPoint> points, WorldRect start) {
    for (const MathPoint& point : points) {
        start.left = std::min(start.left, point.x);
        start.top = std::min(start.top, point.y);
        start.right = std::max(start.right, point.x);
        start.bottom = std::max(start.bottom, point.y);
    }
    return start;
}

constexpr WorldRect kOutlineStart{INT32_MAX, INT32_MAX, 0, 0};
constexpr WorldRect kWorldStart{kWorldWidth, kWorldHeight, 0, 0};

bool FitsInt32(int64_t value) { return value >= INT32_MIN && value <= INT32_MAX; }

// Two points within the coordinate limit can lie 2^31 apart, one more than an offset holds.
bool OffsetsFit(const VfShape& shape, const WorldRect& first) {
    for (const VfPolygon& polygon : shape.polygons)
        for (const MathPoint& point : polygon.asRead)
            if (!FitsInt32(int64_t{point.x} - first.left) || !FitsInt32(int64_t{point.y} - first.top)) return false;
    return true;
}

// Outline points relative to the first polygon's box; the shape's bounds are its base outline's.
// False, with the shape untouched, when an offset would not fit.
bool MakeOutlineRelative(VfShape* shape) {
    // front() needs at least one polygon, which Geo_ParseBaseShape ensures before calling.
    const WorldRect first = BoxOf(shape->polygons.front().asRead, kOutlineStart);
    if (!OffsetsFit(*shape, first)) return false;
    // Only polygons of kBaseOutlineKind feed the bounds, and with none the bounds stay at
    // kOutlineStart.
    shape->bounds = kOutlineStart;
    for (VfPolygon& polygon : shape->polygons) {
        for (MathPoint& point : polygon.asRead) {
            // With a first box at left 5000, top 3000, the point (5200, 3100) becomes (200, 100).
            point.x -= first.left;
            point.y -= first.top;
        }
        polygon.box = BoxOf(polygon.asRead, kOutlineStart);
        if (polygon.code != kBaseOutlineKind) continue;
        shape->bounds.left = std::min(shape->bounds.left, polygon.box.left);
        shape->bounds.top = std::min(shape->bounds.top, polygon.box.top);
        shape->bounds.right = std::max(shape->bounds.right, polygon.box.right);
        shape->bounds.bottom = std::max(shape->bounds.bottom, polygon.box.bottom);
    }
    return true;
}

template <typename Transform>
void TransformShape(VfShape* shape, Transform transform) {
    shape->bounds = kWorldStart;
    for (VfPolygon& polygon : shape->polygons) {
        // working is resized to the read points and rewritten in full. bounds accumulates across
        // all polygons from kWorldStart.
        polygon.working.resize(polygon.asRead.size());
        std::transform(polygon.asRead.begin(), polygon.asRead.end(), polygon.working.begin(), transform);
        polygon.box = BoxOf(polygon.working, kWorldStart);
        shape->bounds = BoxOf(polygon.working, shape->bounds);
    }
}

// The point where segment p-c crosses a vertical (x = edge) or horizontal (y = edge) edge.
MathPoint CrossVertical(const MathPoint& p, const MathPoint& c, int32_t edge) {
    // Only called for a segment with one end outside this edge and one inside, so c.x differs from
    // p.x. 64-bit arithmetic keeps the product from overflowing, and the division truncates toward
    // zero.
    const int64_t y = p.y + (int64_t{c.y} - p.y) * (int64_t{edge} - p.x) / (int64_t{c.x} - p.x);
    return {edge, static_cast<int32_t>(y)};
}

MathPoint CrossHorizontal(const MathPoint& p, const MathPoint& c, int32_t edge) {
    const int64_t x = p.x + (int64_t{c.x} - p.x) * (int64_t{edge} - p.y) / (int64_t{c.y} - p.y);
    return {static_cast<int32_t>(x), edge};
}

// One pass against one edge; writes at most twice its input.
void ClipPass(const std::vector<MathPoint>& in, std::vector<MathPoint>& out, const WorldRect& rect, uint32_t edgeBit) {
    out.clear();
    if (in.empty()) return;
    // Bits as Geo_EdgeCode sets them: 0x100 is right and 0x1000 left, both vertical edges; 0x1 is
    // bottom and 0x10 top.
    const bool vertical = edgeBit == 0x100 || edgeBit == 0x1000;
    const int32_t edge = edgeBit == 0x100    ? rect.right
                         : edgeBit == 0x1    ? rect.bottom
                         : edgeBit == 0x1000 ? rect.left
                                             : rect.top;
    // Starting from the last point closes the polygon. A polygon wholly inside comes out rotated
    // by one: last, first, …, second to last.
    const MathPoint* previous = &in.back();
    for (const MathPoint& current : in) {
        const bool previousOut = (Geo_EdgeCode(previous->x, previous->y, rect) & edgeBit) != 0;
        const bool currentOut = (Geo_EdgeCode(current.x, current.y, rect) & edgeBit) != 0;
        if (previousOut != currentOut) {
            const MathPoint cross =
                vertical ? CrossVertical(*previous, current, edge) : CrossHorizontal(*previous, current, edge);
            // Going out, the previous point and the crossing are written; coming in, the crossing
            // and the current point.
            if (currentOut) out.push_back(*previous);
            out.push_back(cross);
            if (previousOut) out.push_back(current);
        } else if (!currentOut) {
            out.push_back(*previous);
        }
        previous = &current;
    }
}

// Work lists kept between calls, so that drawing does not allocate once they have grown.
std::vector<MathPoint> gClipWork;
}  // namespace

bool Geo_ParseShape(std::span<const uint8_t> bytes, std::string_view name, VfShape* shape, bool snap) {
    if (!shape) return false;
    if (!HasMagic(bytes)) return Refuse(name, "not a shape file");
    if (!ReadShape(bytes, name, shape, true)) return false;
    size_t largest = 0;
    for (VfPolygon& polygon : shape->polygons) {
        if (snap && polygon.detail == 0) Snap(polygon);
        // working starts as zeros of the right size, to be filled by a transform before clipping.
        polygon.working.assign(polygon.asRead.size(), MathPoint{});
        largest = std::max(largest, polygon.asRead.size());
    }
    // Four passes can at most double the count each time.
    if (gClipWork.capacity() < largest * 16) gClipWork.reserve(largest * 16);
    return true;
}

bool Geo_LoadShape(std::string_view path, VfShape* shape, bool snap) {
    if (!shape) return false;
    std::optional<std::vector<uint8_t>> bytes = File_ReadWhole(path);
    // A file that cannot be read fails without a message.
    if (!bytes) return false;
    return Geo_ParseShape(*bytes, path, shape, snap);
}

bool Geo_ParseBaseShape(std::span<const uint8_t> bytes, std::string_view name, VfShape* shape) {
    if (!shape) return false;
    if (!HasMagic(bytes)) return Refuse(name, "not a shape file");
    if (!ReadShape(bytes, name, shape, false)) return false;
    // With no polygons there is no first box to measure from: the shape stays empty.
    if (shape->polygons.empty()) return true;
    // An empty first outline has no box to measure from.
    if (shape->polygons.front().asRead.empty()) {
        Geo_FreeShape(shape);
        return Refuse(name, "first outline has no points");
    }
    // Copied before MakeOutlineRelative, so working keeps absolute points while asRead becomes
    // relative.
    for (VfPolygon& polygon : shape->polygons) polygon.working = polygon.asRead;
    if (!MakeOutlineRelative(shape)) {
        Geo_FreeShape(shape);
        return Refuse(name, "outline wider than an offset holds");
    }
    return true;
}

bool Geo_ReadBaseShape(std::string_view path, VfShape* shape) {
    if (!shape) return false;
    std::optional<std::vector<uint8_t>> bytes = File_ReadWhole(path);
    if (!bytes) return false;
    return Geo_ParseBaseShape(*bytes, path, shape);
}

std::vector<uint8_t> Geo_WriteShape(const VfShape& shape) {
    Writer out;
    // The magic and a zero slot fill the 8 bytes ReadShape skips. The read points are written, not
    // the working points, so a base shape saves its relative coordinates.
    for (char letter : std::string_view("VF00")) out.u8(static_cast<uint8_t>(letter));
    out.u32(0);
    WriteRect(out, shape.bounds);
    out.i32(static_cast<int32_t>(shape.polygons.size()));
    for (const VfPolygon& polygon : shape.polygons) {
        out.zeros(8);
        out.i32(static_cast<int32_t>(polygon.asRead.size()));
        out.u16(polygon.code);
        out.u16(polygon.word14);
        WriteRect(out, polygon.box);
        out.i32(polygon.word32);
        out.i32(polygon.detail);
        for (const MathPoint& point : polygon.asRead) {
            out.i32(point.x);
            out.i32(point.y);
        }
    }
    return out.take();
}

bool Geo_SaveShape(std::string_view path, const VfShape& shape) { return File_Write(path, Geo_WriteShape(shape)); }

void Geo_FreeShape(VfShape* shape) {
    if (!shape) return;
    shape->polygons.clear();
    // Releases the polygon storage but leaves the bounds as they were.
    shape->polygons.shrink_to_fit();
}

int32_t Geo_SnapCoordinate(int32_t value) {
    const int32_t cleared = static_cast<int32_t>(static_cast<uint32_t>(value) & ~511u);
    // Clears the low 9 bits, then steps down to the grid 20480 + k·40960. For example, 50000
    // clears to 49664, (49664 + 20480) % 40960 = 29184, and the result is 20480.
    return cleared - (cleared + kSnapOffset) % kSnapStep;
}

int32_t Geo_RoundCoarse(int32_t value) {
    const uint32_t bits = static_cast<uint32_t>(value);
    // Rounds to the nearest multiple of 16 with ties going up, working on the bits, so -9 gives
    // -16 and -8 gives 0; 23 gives 16 and 24 gives 32.
    return static_cast<int32_t>((bits & 15u) >= 8 ? (bits | 15u) + 1 : bits & ~15u);
}

void Geo_TransformFine(VfShape* shape, int32_t originX, int32_t originY) {
    TransformShape(shape, [originX, originY](const MathPoint& point) {
        // The shift floors, so 5000 from origin 0 gives (5000 >> 10)·4 = 16, and -1 gives -4.
        return MathPoint{static_cast<int32_t>(((int64_t{point.x} - originX) >> 10) * 4),
                         static_cast<int32_t>(((int64_t{point.y} - originY) >> 10) * 4)};
    });
}

void Geo_TransformCoarse(VfShape* shape, int32_t originX, int32_t originY) {
    TransformShape(shape, [originX, originY](const MathPoint& point) {
        // The division truncates toward zero, then rounds to 16; for example, 100000 gives 39 and
        // then 32.
        return MathPoint{Geo_RoundCoarse(static_cast<int32_t>((int64_t{point.x} - originX) / 2560)),
                         Geo_RoundCoarse(static_cast<int32_t>((int64_t{point.y} - originY) / 2560))};
    });
}

uint32_t Geo_EdgeCode(int32_t x, int32_t y, const WorldRect& rect) {
    // Points on an edge count as inside, and only one code per axis is set.
    uint32_t code = x > rect.right ? 0x100u : x < rect.left ? 0x1000u : 0u;
    code |= y > rect.bottom ? 0x1u : y < rect.top ? 0x10u : 0u;
    return code;
}

size_t Geo_ClipPolygon(const VfPolygon& polygon, std::vector<MathPoint>& out, const WorldRect& rect) {
    // Right, bottom, left, then top, alternating between out and gClipWork, so out must not be
    // gClipWork and calls must not overlap. A polygon wholly outside returns 0 points.
    ClipPass(polygon.working, out, rect, 0x100);
    ClipPass(out, gClipWork, rect, 0x1);
    ClipPass(gClipWork, out, rect, 0x1000);
    ClipPass(out, gClipWork, rect, 0x10);
    out.assign(gClipWork.begin(), gClipWork.end());
    return out.size();
}
