/*
 * Keeps the explored-area mask, a 1-bit picture of sea-mask cells held as rows of 32-bit words,
 * and maps world positions onto its cells. A failed load leaves the mask empty. An empty mask
 * makes every in-range cell read as explored and makes marking do nothing. The mask can be written
 * out as a two-colour picture. Track markers are dropped at the live flagship once the first
 * listed marker is farther than the spacing.
 */
#include "runtime/campaign_map.h"

#include <array>

#include "engine/core/debug_link.h"
#include "engine/core/wire.h"
#include "engine/files/bmp.h"
#include "engine/gfx/math.h"
#include "runtime/campaign.h"
#include "runtime/world_object.h"

ExploredMask gExploredMask;

namespace {
constexpr size_t kRowBytes = kSeaMaskRowWords * 4;
constexpr size_t kMaskBytes = kRowBytes * kSeaMaskHeight;

bool CellOf(int32_t x, int32_t y, int32_t* cx, int32_t* cy) {
    // Points outside the world have no cell. The 64-bit product keeps x * kSeaMaskWidth from
    // overflowing, and a point halfway across maps to the middle column.
    if (x < 0 || y < 0 || x >= kWorldWidth || y >= kWorldHeight) return false;
    *cx = static_cast<int32_t>(int64_t{x} * kSeaMaskWidth / kWorldWidth);
    *cy = static_cast<int32_t>(int64_t{y} * kSeaMaskHeight / kWorldHeight);
    return true;
}

bool CellInside(int32_t cx, int32_t cy) { return cx >= 0 && cy >= 0 && cx < kSeaMaskWidth && cy < kSeaMaskHeight; }

size_t WordOffset(int32_t cx, int32_t cy) {
    // The byte offset of a cell's word is its column divided by 32 plus its row times the row's
    // word count, times 4: cx 40, cy 2 gives (1 + 2 * kSeaMaskRowWords) * 4.
    return (static_cast<size_t>(cx / 32) + static_cast<size_t>(cy) * kSeaMaskRowWords) * 4;
}

// XOR 7 reverses the bit order inside each byte, so cx 0 maps to bit 7 and cx 7 to bit 0. This
// matches 1-bit picture rows, which put the leftmost pixel in a byte's top bit.
uint32_t CellBit(int32_t cx) { return 1u << ((cx & 31) ^ 7); }
}  // namespace

bool Camp_LoadExploredMask(std::string_view path) {
    gExploredMask.bytes.clear();
    int32_t width = 0;
    int32_t height = 0;
    std::optional<std::vector<uint8_t>> rows = File_LoadBmp(path, nullptr, &width, &height);
    if (!rows) return false;
    if (width != kSeaMaskWidth || height != kSeaMaskHeight || rows->size() != kMaskBytes) {
        Debug_Printf("Sea mask %.*s: not a 1-bit %d x %d picture; every cell counts as sea\n",
                     static_cast<int>(path.size()), path.data(), kSeaMaskWidth, kSeaMaskHeight);
        return false;
    }
    gExploredMask.bytes = std::move(*rows);
    return true;
}

std::vector<uint8_t> Camp_EncodeExploredMask(std::span<const uint8_t> rows) {
    const std::array<PaletteEntry, 2> colours = {PaletteEntry{0, 0, 0, 0}, PaletteEntry{255, 255, 255, 0}};
    BmpLayout layout;
    layout.width = kSeaMaskWidth;
    layout.height = kSeaMaskHeight;
    layout.bitCount = 1;
    // The writer takes packed rows of (width + 7) / 8 bytes; the mask's rows carry 2 more.
    constexpr size_t packed = (kSeaMaskWidth + 7) / 8;
    std::vector<uint8_t> pixels(packed * kSeaMaskHeight, 0);
    // Rows the input is too short to hold stay zero, the first palette colour.
    for (size_t row = 0; row < kSeaMaskHeight && (row + 1) * kRowBytes <= rows.size(); ++row) {
        for (size_t i = 0; i < packed; ++i) pixels[row * packed + i] = rows[row * kRowBytes + i];
    }
    return Bmp_Write(layout, colours, pixels);
}

bool Camp_IsExploredCell(int32_t cx, int32_t cy) {
    if (!CellInside(cx, cy)) return false;
    if (gExploredMask.bytes.empty()) return true;
    return Wire_LoadU32(&gExploredMask.bytes[WordOffset(cx, cy)]) & CellBit(cx);
}

bool Camp_IsExploredWorld(int32_t x, int32_t y) {
    int32_t cx = 0;
    int32_t cy = 0;
    return CellOf(x, y, &cx, &cy) && Camp_IsExploredCell(cx, cy);
}

void Camp_MarkExploredWorld(int32_t x, int32_t y) {
    int32_t cx = 0;
    int32_t cy = 0;
    if (!CellOf(x, y, &cx, &cy) || gExploredMask.bytes.empty()) return;
    uint8_t* word = &gExploredMask.bytes[WordOffset(cx, cy)];
    Wire_StoreU32(word, Wire_LoadU32(word) | CellBit(cx));
}

void Camp_DropTrackMarker() {
    const WorldObject* flagship = Camp_LiveFlagship();
    if (!flagship) return;
    const WorldObject* newest = gObjectTypes[OBJ_TRACK_MARKER].first;
    if (newest && Math_ApproxDistance(newest->x, newest->y, flagship->x, flagship->y) <= kTrackMarkerSpacing) return;
    WorldObject* marker = Obj_Create(OBJ_TRACK_MARKER);
    if (!marker) return;
    marker->x = flagship->x;
    marker->y = flagship->y;
}
