#pragma once
// A node's route blob: entries sorted by destination, each covering the destinations above the
// previous entry's end up to its own, and naming the next node toward any of them.
//
// Entry header: a u16 whose low 14 bits are the highest destination covered and whose top two
// bits give the form: 00 a u16 next node follows, 01 a u8 next node, 11 a signed byte added to
// the current node, 10 nothing (every destination of the range is reached directly).
#include <cstdint>
#include <span>
#include <vector>

constexpr uint16_t kBlobEndMask = 0x3FFF;
constexpr uint32_t kBlobMaxNodes = kBlobEndMask + 1;

// The next node from `node` toward `to`: the destination itself for a direct entry. False when no
// whole entry of the blob covers `to`.
bool Nav_BlobNextHop(std::span<const uint8_t> blob, int32_t node, int32_t to, int32_t* next);
// Whether the blob is empty (no routes) or every entry is whole, the ends rise, the last covers
// count - 1 and every hop lies in 1..count-1.
bool Nav_CheckRouteBlob(std::span<const uint8_t> blob, int32_t node, uint32_t count);
// Encodes a row of next hops (row[b]: next node from `node` toward b; 0 where there is none), in
// the smallest form each run of equal hops allows; empty when the row has none.
std::vector<uint8_t> Nav_EncodeRouteBlob(std::span<const uint16_t> row, int32_t node);
