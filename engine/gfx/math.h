#pragma once
// The small numeric toolkit under the game logic. Angles are bytes, 256 steps to a turn: 0 toward
// -y, 64 toward +x, 128 toward +y, 192 toward -x. Products with the sine table are shifted right
// by 15 bits.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/surface.h"

constexpr size_t kSineTableSize = 320;

// Entry i (0..255) is sin(i turns / 256) x 32,768; entries 256..319 repeat 0..63, so the cosine
// of angle a is entry a + 64. Holds the computed table until a file replaces it.
extern std::array<int32_t, kSineTableSize> gSineTable;

struct MathPoint {
    int32_t x = 0;
    int32_t y = 0;
};

// A polygon corner; the third value is carried for its owner and ignored by the tests here.
struct PolygonPoint {
    int32_t x = 0;
    int32_t y = 0;
    int32_t extra = 0;
};

// The byte heading from (fromX, fromY) toward (targetX, targetY).
uint8_t Math_HeadingTo(int32_t targetX, int32_t targetY, int32_t fromX, int32_t fromY);
// The same heading in units of a full turn of the given size.
uint32_t Math_AngleInUnits(int32_t targetX, int32_t targetY, int32_t fromX, int32_t fromY, uint32_t unitsPerTurn);
// Exact distance, truncated.
int32_t Math_Distance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Octagonal estimate (2 max + min) / 2; at most about 12% above the exact distance.
int32_t Math_ApproxDistance(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Whether segment p1-p2 meets segment p3-p4; touching and collinear overlap count.
bool Math_SegmentsCross(const MathPoint& p1, const MathPoint& p2, const MathPoint& p3, const MathPoint& p4);
// Even-odd inside test.
bool Math_PointInPolygon(std::span<const PolygonPoint> points, int32_t x, int32_t y);
// Succeeds with the given percentage (only the low byte of percent counts).
bool Math_PercentChance(int percent);
// Values 0..999 in Roman numerals (nine is "VIIII"); false, text untouched, for any other value.
bool Math_RomanNumeral(int value, std::string& text);
// A cheap, fast-varying counter (noise for water drawing).
uint32_t Math_ReadCycleCounter();
bool Math_PointInRect(const ClipRect& rect, int32_t x, int32_t y);
// The point at a byte heading and distance from (x, y), with 64-bit products.
void Math_PolarOffset(int32_t x, int32_t y, uint8_t angle, int32_t distance, int32_t* outX, int32_t* outY);
// The exact distance from `from` to `to` when it is below maxDistance and the byte heading toward
// `to` (taken on coordinates divided by 16) lies within window steps after bearing; the heading
// is stored in outHeading. Otherwise 0x7FFFFFFF and outHeading is untouched.
int32_t Math_RangeBearingTest(const MathPoint& from, int32_t maxDistance, uint8_t bearing, uint32_t window,
                              const MathPoint& to, uint8_t* outHeading);
// Which of n equal sectors holds the byte angle, sector 0 centred on angle 0; 0 for n of 0 or
// above 256, where a sector would be narrower than one step.
int32_t Math_AngleToSector(uint8_t angle, uint32_t n);

// A sine table for n steps per turn: n values followed by the first n / 4 again.
std::vector<int32_t> Math_ComputeSineTable(int steps);
// Computes the table and writes it as little-endian 32-bit values; empty when steps is outside
// 1..65,536 or the file cannot be written.
std::vector<int32_t> Math_WriteSineTable(int steps, std::string_view path);
// Loads gSineTable from a 1,280-byte file; on a missing file or any other size the table is
// computed instead. True when the file was used.
bool Math_LoadSineTable(std::string_view path);
