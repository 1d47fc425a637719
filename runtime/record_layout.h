#pragma once
// The saved byte layouts of the runtime's records: one (offset, width, kind) row per field, in
// field order, for the save code to write and read each field at its place.
#include <cstdint>
#include <span>

enum class FieldKind : uint8_t {
    U8,
    I8,
    U16,
    I16,
    U32,
    I32,
    F32,
    Pointer,    // saved as a save id, serial, index or 0, as the field's owner says
    Routine,    // saved as a callback table index
    Animation,  // an AnimPlayer, saved with animation numbers
    Node,       // an embedded behaviour node
    Bytes,      // owned by another record's layout
};

struct FieldSpec {
    const char* name;
    uint32_t offset;
    uint32_t width;
    FieldKind kind;
};

struct RecordLayout {
    const char* name;
    uint32_t size;
    std::span<const FieldSpec> fields;
};

extern const RecordLayout kWorldObjectLayout;    // 160 bytes
extern const RecordLayout kBehaviourNodeLayout;  // 56 bytes
extern const RecordLayout kOverlayAnimLayout;    // 44 bytes
extern const RecordLayout kEffectLayout;         // 300 bytes
extern const RecordLayout kCarriableLayout;      // the carrier links of units and mission persons
extern const RecordLayout kAnimPlayerLayout;     // 20 bytes

// True when the fields are in offset order, do not overlap and cover the record exactly.
bool Layout_CoversRecord(const RecordLayout& layout);
