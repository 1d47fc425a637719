/*
 * Implements the numeric helpers used by game logic: byte headings from atan2, distances, segment
 * and polygon tests, a percentage roll, Roman numerals and the sine table. gSineTable is computed
 * with 256 steps during static initialisation. Math_LoadSineTable may then replace it from a file,
 * and Math_PolarOffset reads it. Coordinate products that could pass 64 bits are formed in a
 * 128-bit integer.
 */
#include "engine/gfx/math.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/debug_link.h"
#include "engine/core/random.h"
#include "engine/core/wire.h"
#include "engine/files/file_library.h"

namespace {
// The constants as the game stores them. The two heading factors lie just below their exact
// values, which decides the headings of exact diagonals; the degree factor is pi / 180 rounded to
// single precision and lies just above it, which decides the last digit of some sine entries
// (the quarter turns come out as 32,767 and -32,767).
constexpr double kHeadingFactor = 40.74366429772945;
constexpr double kTurnFactor = 0.15915493866300567;
constexpr double kDegreeToRadian = 0.017453293005625408;
constexpr int kMaxSineSteps = 65536;
// Coordinate differences take 33 bits, so their products need more than 64.
using Wide = __int128;

// Copies the 256 computed values and their 64-entry repeat into the fixed array; this fills it
// exactly because kSineTableSize is 256 + 256 / 4.
std::array<int32_t, kSineTableSize> ComputedGameTable() {
    std::vector<int32_t> values = Math_ComputeSineTable(256);
    std::array<int32_t, kSineTableSize> table{};
    std::copy(values.begin(), values.end(), table.begin());
    return table;
}

int Sign(Wide v) { return (v > 0) - (v < 0); }

// Which side of the line through a-b the point p lies on.
int SideOf(const MathPoint& a, const MathPoint& b, const MathPoint& p) {
    // The sign of the cross product of (p - a) and (b - a) tells the side, with 0 meaning p is on
    // the line. Each difference can need 33 bits, so a product can need 66.
    Wide cross = Wide{int64_t{p.x} - a.x} * (int64_t{b.y} - a.y) - Wide{int64_t{p.y} - a.y} * (int64_t{b.x} - a.x);
    return Sign(cross);
}

bool InBox(const MathPoint& a, const MathPoint& b, const MathPoint& p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// A fast rejection: segments whose bounding boxes do not overlap cannot meet.
bool BoxesOverlap(const MathPoint& p1, const MathPoint& p2, const MathPoint& p3, const MathPoint& p4) {
    return std::max(p1.x, p2.x) >= std::min(p3.x, p4.x) && std::max(p3.x, p4.x) >= std::min(p1.x, p2.x) &&
           std::max(p1.y, p2.y) >= std::min(p3.y, p4.y) && std::max(p3.y, p4.y) >= std::min(p1.y, p2.y);
}

enum class EndsTest { Meets, Misses, Straddle, Collinear };

// One segment's ends p, q against the line through a-b. An end on the line means a meeting only
// when it lies on the segment a-b itself.
EndsTest EndsAgainstLine(const MathPoint& a, const MathPoint& b, const MathPoint& p, const MathPoint& q) {
    int sp = SideOf(a, b, p);
    int sq = SideOf(a, b, q);
    if ((sp == 0 && InBox(a, b, p)) || (sq == 0 && InBox(a, b, q))) return EndsTest::Meets;
    if (sp == 0 && sq == 0) return EndsTest::Collinear;
    if (sp == 0 || sq == 0 || sp == sq) return EndsTest::Misses;
    return EndsTest::Straddle;
}

const char* const kHundreds[] = {"", "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM"};
const char* const kTens[] = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"};
const char* const kUnits[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "VIIII"};
}  // namespace

std::array<int32_t, kSineTableSize> gSineTable = ComputedGameTable();

uint8_t Math_HeadingTo(int32_t targetX, int32_t targetY, int32_t fromX, int32_t fromY) {
    int64_t dx = int64_t{fromX} - targetX;
    int64_t dy = int64_t{targetY} - fromY;
    // Axis cases skip atan2. Equal x gives 128 when dy > 0 and 0 otherwise, which includes two
    // identical points.
    if (dx == 0) return dy > 0 ? 128 : 0;
    if (dy == 0) return dx < 0 ? 64 : 192;
    // The cast truncates toward zero before 128 is added, and the uint8_t cast wraps the sum into
    // 0..255.
    auto turn = static_cast<int64_t>(std::atan2(static_cast<double>(dx), static_cast<double>(dy)) * kHeadingFactor);
    return static_cast<uint8_t>(128 + turn);
}

uint32_t Math_AngleInUnits(int32_t targetX, int32_t targetY, int32_t fromX, int32_t fromY, uint32_t unitsPerTurn) {
    int64_t dx = int64_t{fromX} - targetX;
    int64_t dy = int64_t{targetY} - fromY;
    // For a unitsPerTurn that is not a multiple of 4, half and quarter are truncated.
    uint32_t half = unitsPerTurn / 2;
    uint32_t quarter = unitsPerTurn / 4;
    if (dx == 0) return dy > 0 ? half : 0;
    if (dy == 0) return dx < 0 ? quarter : half + quarter;
    double angle = std::atan2(static_cast<double>(dx), static_cast<double>(dy));
    auto part = static_cast<int64_t>(angle * unitsPerTurn * kTurnFactor);
    return static_cast<uint32_t>(int64_t{half} + part);
}

int32_t Math_Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    auto a = static_cast<uint64_t>(std::llabs(int64_t{x1} - x2));
    auto b = static_cast<uint64_t>(std::llabs(int64_t{y1} - y2));
    // The squares are summed as unsigned 128-bit values because each difference can reach 2^32 -
    // 1, and two such squares overflow 64 bits. The root is clamped to INT32_MAX.
    double sum = static_cast<double>(static_cast<unsigned __int128>(a) * a + static_cast<unsigned __int128>(b) * b);
    double root = std::sqrt(sum);
    return root >= std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                       : static_cast<int32_t>(root);
}

int32_t Math_ApproxDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    int64_t a = std::llabs(int64_t{x1} - x2);
    int64_t b = std::llabs(int64_t{y1} - y2);
    // For example, a = 3 and b = 4 give (8 + 3) >> 1 = 5, exactly right; a = b = 10 gives 15
    // against an exact 14.1.
    int64_t estimate = (2 * std::max(a, b) + std::min(a, b)) >> 1;
    return static_cast<int32_t>(std::min<int64_t>(estimate, std::numeric_limits<int32_t>::max()));
}

bool Math_SegmentsCross(const MathPoint& p1, const MathPoint& p2, const MathPoint& p3, const MathPoint& p4) {
    if (!BoxesOverlap(p1, p2, p3, p4)) return false;
    EndsTest second = EndsAgainstLine(p1, p2, p3, p4);
    // A Meets or Misses result from the first test settles the answer. Straddle or Collinear needs
    // the view from the other segment.
    if (second == EndsTest::Meets || second == EndsTest::Misses) return second == EndsTest::Meets;
    // Collinear segments meet only when an end of one lies on the other.
    EndsTest first = EndsAgainstLine(p3, p4, p1, p2);
    return first == EndsTest::Meets || first == EndsTest::Straddle;
}

bool Math_PointInPolygon(std::span<const PolygonPoint> points, int32_t x, int32_t y) {
    bool inside = false;
    for (size_t i = 0; i < points.size(); ++i) {
        // Edge i runs from the previous corner to corner i, and corner 0 takes the last corner,
        // which closes the polygon. An empty span gives false.
        const PolygonPoint& from = points[i == 0 ? points.size() - 1 : i - 1];
        const PolygonPoint& to = points[i];
        int64_t px = int64_t{from.x} - x, py = int64_t{from.y} - y;
        int64_t qx = int64_t{to.x} - x, qy = int64_t{to.y} - y;
        // An end exactly on the horizontal line through the point never counts.
        if (!((py < 0 && qy > 0) || (py > 0 && qy < 0))) continue;
        // An edge wholly to the left of the point never counts. One wholly to the right counts
        // without any division.
        if (px < 0 && qx < 0) continue;
        // (qy * px - qx * py) / (qy - py) is the x, relative to the point, where the edge crosses
        // the point's row. qy - py is never 0 here because py and qy have opposite signs.
        bool counts = (px >= 0 && qx >= 0) || (Wide{qy} * px - Wide{qx} * py) / (qy - py) > 0;
        if (counts) inside = !inside;
    }
    return inside;
}

bool Math_PercentChance(int percent) {
    // Only the low byte counts: 356 acts as 100 and 256 acts as 0.
    int p = percent & 0xFF;
    if (p >= 100) return true;
    if (p == 0) return false;
    // Draws above 100 are thrown away; the generator never yields a long run of them, and the
    // bound only keeps the loop finite.
    for (int tries = 0; tries < 256; ++tries) {
        int r = Rand_Next() & 127;
        // Only draws from 0 to 100 are kept, and r < p holds for p of those 101 values.
        if (r <= 100) return r < p;
    }
    return false;
}

bool Math_RomanNumeral(int value, std::string& text) {
    if (value < 0 || value > 999) return false;
    // For example, 449 gives CD + XL + VIIII.
    text = std::string(kHundreds[value / 100]) + kTens[value / 10 % 10] + kUnits[value % 10];
    return true;
}

uint32_t Math_ReadCycleCounter() {
    // Keeps the low 32 bits of the steady clock's tick count, so the value wraps.
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

bool Math_PointInRect(const ClipRect& rect, int32_t x, int32_t y) {
    return rect.left <= x && x <= rect.right && rect.top <= y && y <= rect.bottom;
}

// Entry i is the sine of i / steps of a turn, scaled by 32,768. The tail repeats the first steps /
// 4 entries, so index a + steps / 4 reads the cosine without wrapping. A steps value outside
// 1..65,536 gives an empty table.
std::vector<int32_t> Math_ComputeSineTable(int steps) {
    if (steps < 1 || steps > kMaxSineSteps) return {};
    std::vector<int32_t> table;
    table.reserve(static_cast<size_t>(steps + steps / 4));
    for (int i = 0; i < steps; ++i) {
        double degrees = i * 360.0 / steps;
        // The conversion to int truncates toward zero, as the stored table does.
        table.push_back(static_cast<int32_t>(std::sin(degrees * kDegreeToRadian) * 32768.0));
    }
    // When steps is not a multiple of 4, the tail holds steps / 4 entries, rounded down.
    for (int i = 0; i < steps / 4; ++i) table.push_back(table[static_cast<size_t>(i)]);
    return table;
}

std::vector<int32_t> Math_WriteSineTable(int steps, std::string_view path) {
    std::vector<int32_t> table = Math_ComputeSineTable(steps);
    if (table.empty()) return {};
    Writer out;
    for (int32_t v : table) out.i32(v);
    if (!File_Write(path, out.data())) return {};
    return table;
}

bool Math_LoadSineTable(std::string_view path) {
    std::optional<std::vector<uint8_t>> bytes = File_ReadWhole(path);
    // The file must hold exactly 320 four-byte values. A missing file or any other size leads to
    // the computed table.
    if (bytes && bytes->size() == kSineTableSize * 4) {
        Reader in(*bytes);
        for (int32_t& v : gSineTable) v = in.i32();
        return true;
    }
    if (bytes)
        Debug_Printf("Sine table %s has %zu bytes instead of %zu; computing it.\n", std::string(path).c_str(),
                     bytes->size(), kSineTableSize * 4);
    // Recomputing the table also undoes any table loaded earlier.
    gSineTable = ComputedGameTable();
    return false;
}

// angle + 64 is at most 319 for any byte angle. For example, angle 64 with distance 100 reads
// 32,767, and 3,276,700 >> 15 = 99, so x moves by 99. The right shift rounds negative products
// down.
void Math_PolarOffset(int32_t x, int32_t y, uint8_t angle, int32_t distance, int32_t* outX, int32_t* outY) {
    *outX = static_cast<int32_t>(x + ((int64_t{gSineTable[angle]} * distance) >> 15));
    *outY = static_cast<int32_t>(y - ((int64_t{gSineTable[angle + 64]} * distance) >> 15));
}

// Sectors are 256 / n steps wide, rounded down, and centred, so sector 0 wraps across angle 0. For
// example, with n = 4 the width is 64 and half is 32: angle 31 gives 0, 32 gives 1, 223 gives 255
// / 64 = 3, and 224 gives 0.
int32_t Math_AngleToSector(uint8_t angle, uint32_t n) {
    if (n == 0 || n > 256) return 0;
    const int32_t width = static_cast<int32_t>(256 / n);
    const int32_t half = width / 2;
    if (angle < half || angle >= 256 - half) return 0;
    return (angle + half) / width;
}

int32_t Math_RangeBearingTest(const MathPoint& from, int32_t maxDistance, uint8_t bearing, uint32_t window,
                              const MathPoint& to, uint8_t* outHeading) {
    constexpr int32_t kMiss = 0x7FFFFFFF;
    const int32_t distance = Math_Distance(from.x, from.y, to.x, to.y);
    if (distance >= maxDistance) return kMiss;
    // Dividing by 16 coarsens the heading. The uint8_t cast makes the window test wrap: with
    // bearing 250 and window 20, heading 4 gives a difference of 10 and passes.
    const uint8_t heading = Math_HeadingTo(to.x / 16, to.y / 16, from.x / 16, from.y / 16);
    if (static_cast<uint8_t>(heading - bearing) >= window) return kMiss;
    *outHeading = heading;
    return distance;
}
