/*
 * Reads, checks and writes the compact per-node route blob. ReadEntry decodes one entry at a byte
 * offset into its covered end, form, hop and byte size. The lookup and the check both walk the
 * entries with it from offset 0. The encoder turns a row of next hops into runs, and WriteEntry
 * writes each run in the smallest form its hop allows.
 */
#include "ships/nav_route_blob.h"

#include "engine/core/wire.h"

namespace {
enum BlobForm : uint16_t { kFormWord = 0x0000, kFormByte = 0x4000, kFormDirect = 0x8000, kFormDelta = 0xC000 };
constexpr uint16_t kFormMask = 0xC000;

// One decoded entry. size is the bytes it takes (2 direct, 3 byte or delta, 4 word); 0 marks an
// entry cut short by the blob's end.
struct BlobEntry {
    uint16_t end = 0;
    uint16_t form = 0;
    int32_t hop = 0;  // meaningless for the direct form
    size_t size = 0;
};

// The entry at pos; size 0 when it is cut by the blob's end.
BlobEntry ReadEntry(std::span<const uint8_t> blob, size_t pos, int32_t node) {
    BlobEntry entry;
    // The length is checked in two steps, first the header and then the form's full size, so a
    // truncated entry gives size 0 instead of a read past the blob. Callers keep pos below
    // blob.size(), so the subtraction cannot wrap.
    if (blob.size() - pos < 2) return entry;
    const uint16_t header = Wire_LoadU16(&blob[pos]);
    entry.end = header & kBlobEndMask;
    entry.form = header & kFormMask;
    const size_t size = entry.form == kFormWord ? 4 : entry.form == kFormDirect ? 2 : 3;
    if (blob.size() - pos < size) return entry;
    entry.size = size;
    if (entry.form == kFormWord) entry.hop = Wire_LoadU16(&blob[pos + 2]);
    if (entry.form == kFormByte) entry.hop = blob[pos + 2];
    // The delta form is relative to the current node: node 300 with byte 0xFB (-5) gives hop 295.
    if (entry.form == kFormDelta) entry.hop = node + static_cast<int8_t>(blob[pos + 2]);
    return entry;
}

void WriteEntry(std::vector<uint8_t>& out, uint16_t end, int32_t node, int32_t hop, bool direct) {
    Writer writer;
    // Forms are tried in order: direct, then a byte for hops below 256, then a signed delta, then
    // a full word. From node 1000, hop 990 gives delta -10 and a 3-byte entry. Hop 5000 falls
    // through to the 4-byte word form.
    const int32_t delta = hop - node;
    if (direct) {
        writer.u16(static_cast<uint16_t>(end | kFormDirect));
    } else if (hop < 256) {
        writer.u16(static_cast<uint16_t>(end | kFormByte));
        writer.u8(static_cast<uint8_t>(hop));
    } else if (delta >= -128 && delta <= 127) {
        writer.u16(static_cast<uint16_t>(end | kFormDelta));
        writer.i8(static_cast<int8_t>(delta));
    } else {
        writer.u16(static_cast<uint16_t>(end | kFormWord));
        writer.u16(static_cast<uint16_t>(hop));
    }
    out.insert(out.end(), writer.data().begin(), writer.data().end());
}
}  // namespace

bool Nav_BlobNextHop(std::span<const uint8_t> blob, int32_t node, int32_t to, int32_t* next) {
    for (size_t pos = 0; pos < blob.size();) {
        const BlobEntry entry = ReadEntry(blob, pos, node);
        if (entry.size == 0) return false;
        // Ends rise, so the first entry whose end reaches `to` is the one covering it. The lookup
        // relies on that order but does not check it.
        if (entry.end >= to) {
            *next = entry.form == kFormDirect ? to : entry.hop;
            return true;
        }
        pos += entry.size;
    }
    return false;
}

bool Nav_CheckRouteBlob(std::span<const uint8_t> blob, int32_t node, uint32_t count) {
    if (blob.empty()) return true;
    // Starting at -1 lets a first entry with end 0 pass the rising test.
    int32_t previousEnd = -1;
    for (size_t pos = 0; pos < blob.size();) {
        const BlobEntry entry = ReadEntry(blob, pos, node);
        if (entry.size == 0 || entry.end <= previousEnd) return false;
        if (entry.form != kFormDirect && (entry.hop < 1 || static_cast<uint32_t>(entry.hop) >= count)) return false;
        previousEnd = entry.end;
        pos += entry.size;
    }
    // The last end must reach count - 1 so that every destination is covered. Ends beyond it are
    // accepted.
    return previousEnd >= static_cast<int32_t>(count) - 1;
}

std::vector<uint8_t> Nav_EncodeRouteBlob(std::span<const uint16_t> row, int32_t node) {
    std::vector<uint8_t> out;
    // Destinations without a next hop (node 0, the node itself, unreachable ones) are don't-cares
    // that join whichever run they fall in; a run is direct while every hop is its destination. A
    // row without any hop gives an empty blob: the node has no routes.
    int32_t runHop = 0;
    bool runDirect = true;
    bool runOpen = false;
    for (size_t b = 0; b < row.size(); ++b) {
        const int32_t hop = row[b];
        // Zero hops are skipped without closing the run, so they fall into whichever entry ends up
        // covering them.
        if (hop == 0) continue;
        // A direct run accepts any later hop that equals its own column. For example, hops 5, 6, 7
        // at columns 5, 6, 7 make one header-only entry.
        const bool direct = hop == static_cast<int32_t>(b);
        const bool fits = runOpen && (runDirect ? direct : hop == runHop);
        // The closed run ends at b - 1, so it also covers any zero columns just before b.
        if (!fits && runOpen) WriteEntry(out, static_cast<uint16_t>(b - 1), node, runHop, runDirect);
        if (!fits) {
            runOpen = true;
            runDirect = direct;
            runHop = hop;
        }
    }
    // The last run is stretched to row.size() - 1, so trailing don't-cares are covered and the
    // check's final-end rule holds.
    if (runOpen) WriteEntry(out, static_cast<uint16_t>(row.size() - 1), node, runHop, runDirect);
    return out;
}
