#pragma once
// Field tables for the fixed records of the navigation files: one row per field (offset, width of
// one element, element count, accessors), read and written in offset order, so one table drives
// both directions and a test checks it against the stated layout.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/wire.h"

template <typename Record>
struct RecordField {
    const char* name;
    uint32_t offset;
    uint32_t width;  // bytes of one element: 1, 2 or 4
    uint32_t count;
    uint32_t (*get)(const Record&, size_t);
    void (*set)(Record&, size_t, uint32_t);
};

template <typename Record>
void Fields_Read(Reader& reader, std::span<const RecordField<Record>> fields, Record& record) {
    for (const RecordField<Record>& field : fields) {
        for (size_t i = 0; i < field.count; ++i) {
            const uint32_t value = field.width == 1 ? reader.u8() : field.width == 2 ? reader.u16() : reader.u32();
            field.set(record, i, value);
        }
    }
}

template <typename Record>
void Fields_Write(Writer& writer, std::span<const RecordField<Record>> fields, const Record& record) {
    for (const RecordField<Record>& field : fields) {
        for (size_t i = 0; i < field.count; ++i) {
            const uint32_t value = field.get(record, i);
            if (field.width == 1) writer.u8(static_cast<uint8_t>(value));
            if (field.width == 2) writer.u16(static_cast<uint16_t>(value));
            if (field.width == 4) writer.u32(value);
        }
    }
}

// True when the fields follow each other from offset 0 without gaps and end at size.
template <typename Record>
bool Fields_CoverRecord(std::span<const RecordField<Record>> fields, uint32_t size) {
    uint32_t next = 0;
    for (const RecordField<Record>& field : fields) {
        if (field.offset != next || (field.width != 1 && field.width != 2 && field.width != 4)) return false;
        next += field.width * field.count;
    }
    return next == size;
}
