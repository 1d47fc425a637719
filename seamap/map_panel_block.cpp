/*
 * Packs the sea-map panel's globals into the fixed 104-byte block and unpacks them again, driven
 * by one table of name, offset, width, kind and global address. Encoding walks the table in order
 * and pads every gap with zeros, so the table must stay sorted by offset with no overlaps.
 * Decoding seeks to each field's own offset, so it does not depend on the gaps. Resetting builds
 * an all-zero block with the filter bytes set to 0xFF and decodes it, so a new game goes through
 * the same path as a loaded one.
 */
#include "seamap/map_panel_block.h"

#include <algorithm>

#include "engine/core/wire.h"
#include "seamap/map_state.h"

namespace {
// Filter values sit one byte each from offset 32, indexed by their FILTER_ number, right after the
// two-byte filter mask at 30.
constexpr uint32_t kFilterValuesOffset = 32;

// Each row's width must match its kind: 1 for I8, 2 for the 16-bit kinds, 4 for 32-bit ones. F32
// rows take width / 4 floats, so gaugeScales at 48 with width 16 covers four floats and ends where
// gaugeCrew begins at 64.
const std::array<PanelBlockField, 22> kFields{{
    {"lookoutMode", 0, 2, FieldKind::I16, &gLookoutMode},
    {"courseFlags", 4, 4, FieldKind::U32, &gCourseFlags},
    {"scrollX", 8, 4, FieldKind::I32, &gMapScrollX},
    {"scrollY", 12, 4, FieldKind::I32, &gMapScrollY},
    {"scrollOffsetX", 16, 4, FieldKind::I32, &gMapScrollOffsetX},
    {"scrollOffsetY", 20, 4, FieldKind::I32, &gMapScrollOffsetY},
    {"remarkTicks", 24, 4, FieldKind::I32, &gMapRemarkTicks},
    {"mateRemarkFlags", 28, 2, FieldKind::U16, &gMateRemarkFlags},
    {"filterMask", 30, 2, FieldKind::U16, &gMapFilterMask},
    {"filterImport", kFilterValuesOffset + FILTER_IMPORT, 1, FieldKind::I8, &gMapFilterValues[FILTER_IMPORT]},
    {"filterExport", kFilterValuesOffset + FILTER_EXPORT, 1, FieldKind::I8, &gMapFilterValues[FILTER_EXPORT]},
    {"filterWealth", kFilterValuesOffset + FILTER_WEALTH, 1, FieldKind::I8, &gMapFilterValues[FILTER_WEALTH]},
    {"filterWealthChoice", kFilterValuesOffset + FILTER_WEALTH_CHOICE, 1, FieldKind::I8,
     &gMapFilterValues[FILTER_WEALTH_CHOICE]},
    {"filterAttitude", kFilterValuesOffset + FILTER_ATTITUDE, 1, FieldKind::I8, &gMapFilterValues[FILTER_ATTITUDE]},
    {"filterPopulation", kFilterValuesOffset + FILTER_POPULATION, 1, FieldKind::I8,
     &gMapFilterValues[FILTER_POPULATION]},
    {"filterNation", kFilterValuesOffset + FILTER_NATION, 1, FieldKind::I8, &gMapFilterValues[FILTER_NATION]},
    {"infoTown", 40, 2, FieldKind::I16, &gInfoTown},
    {"foundTown", 44, 4, FieldKind::I32, &gFoundTown},
    {"gaugeScales", 48, 16, FieldKind::F32, gGaugeCapacity.goods.data()},
    {"gaugeCrew", 64, 2, FieldKind::U16, &gGaugeCapacity.crew},
    {"arrivalChoice", 68, 4, FieldKind::I32, &gArrivalChoice},
    {"foundTownRow", 72, 4, FieldKind::I32, &gFoundTownRow},
}};

// Signed and unsigned kinds share a branch because only the bit pattern is copied; the global is
// read through an unsigned pointer of the same width.
void EncodeField(const PanelBlockField& field, Writer& out) {
    switch (field.kind) {
        case FieldKind::U8:
        case FieldKind::I8: out.u8(*static_cast<const uint8_t*>(field.global)); break;
        case FieldKind::U16:
        case FieldKind::I16: out.u16(*static_cast<const uint16_t*>(field.global)); break;
        case FieldKind::U32:
        case FieldKind::I32: out.u32(*static_cast<const uint32_t*>(field.global)); break;
        case FieldKind::F32:
            // Writes width / 4 consecutive floats starting at the global's address, so the global
            // must be an array at least that long.
            for (uint32_t i = 0; i < field.width / 4; ++i) out.f32(static_cast<const float*>(field.global)[i]);
            break;
        default: break;
    }
}

void DecodeField(const PanelBlockField& field, Reader& in) {
    // Seeking to the field's offset before each read skips the zero padding.
    in.seek(field.offset);
    switch (field.kind) {
        case FieldKind::U8:
        case FieldKind::I8: *static_cast<uint8_t*>(field.global) = in.u8(); break;
        case FieldKind::U16:
        case FieldKind::I16: *static_cast<uint16_t*>(field.global) = in.u16(); break;
        case FieldKind::U32:
        case FieldKind::I32: *static_cast<uint32_t*>(field.global) = in.u32(); break;
        case FieldKind::F32:
            for (uint32_t i = 0; i < field.width / 4; ++i) static_cast<float*>(field.global)[i] = in.f32();
            break;
        default: break;
    }
}
}  // namespace

std::span<const PanelBlockField> Map_PanelBlockFields() { return kFields; }

std::array<uint8_t, kSeaPanelBlockSize> Map_EncodePanelBlock() {
    Writer out;
    for (const PanelBlockField& field : kFields) {
        // Pads from the bytes written so far up to this field's offset. For example, after
        // filterMask ends at 32 no padding is added before the first filter byte.
        out.zeros(field.offset - out.size());
        EncodeField(field, out);
    }
    // After foundTownRow fills 72..75, the remaining 28 bytes up to 104 are written as zero.
    out.zeros(kSeaPanelBlockSize - out.size());
    std::array<uint8_t, kSeaPanelBlockSize> block{};
    std::copy(out.data().begin(), out.data().end(), block.begin());
    return block;
}

void Map_DecodePanelBlock(std::span<const uint8_t, kSeaPanelBlockSize> block) {
    Reader in(block);
    for (const PanelBlockField& field : kFields) DecodeField(field, in);
}

void Map_ResetPanelBlock() {
    std::array<uint8_t, kSeaPanelBlockSize> block{};
    // 0xFF decodes into each I8 filter value as -1, the never-chosen value; every other field
    // decodes as zero.
    for (int i = 0; i < kMapFilterCount; ++i) block[kFilterValuesOffset + static_cast<uint32_t>(i)] = 0xFF;
    Map_DecodePanelBlock(block);
}
