#pragma once
// The sea-map panel's saved block: 104 bytes holding the globals of the chart, its remarks, its
// panel and its windows that outlive a step, each at its own offset. The hover marker, the
// windows and the lookout button are not in it: the panel's opening sets them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "runtime/record_layout.h"

constexpr size_t kSeaPanelBlockSize = 104;

struct PanelBlockField {
    const char* name;
    uint32_t offset;
    uint32_t width;
    FieldKind kind;  // U8 .. F32 only
    void* global;
};

// The fields in offset order; the bytes between and after them are written as zero.
std::span<const PanelBlockField> Map_PanelBlockFields();

std::array<uint8_t, kSeaPanelBlockSize> Map_EncodePanelBlock();
// Sets every global of the block from its bytes (the block is exactly kSeaPanelBlockSize long).
void Map_DecodePanelBlock(std::span<const uint8_t, kSeaPanelBlockSize> block);
// The new game's block: everything zero but the filter values, never chosen (-1).
void Map_ResetPanelBlock();
