#pragma once
// The saved byte layouts of the runtime's records: one (offset, width, kind) row per field, in
// field order. A row bound to its member (memory offset) is written and read by one codec, so a
// record's bytes come from one table in both directions.
#include <cstddef>
#include <cstdint>
#include <span>

class Reader;
class Writer;
struct AnimBankSpec;

enum class FieldKind : uint8_t {
    U8,
    I8,
    U16,
    I16,
    U32,
    I32,
    F32,
    F64,
    Pointer,    // saved as a save id, serial, index or 0, as the field's owner says
    Routine,    // saved as a callback table index
    Animation,  // an AnimPlayer, saved with animation numbers
    Node,       // an embedded behaviour node
    Bytes,      // owned by another record's layout, or carried as it stands
    // Kinds of the saved game: what a pointer becomes in the file.
    Zero,           // a link the reader rebuilds: written 0, ignored when read
    SaveId,         // WorldObject* words: the object's save id, -1 for none or destroyed
    ShipId,         // ShipObject* words: as SaveId; an id that names no ship reads as none
    RefId,          // ObjRef words: as SaveId
    OverlayNumber,  // OverlayAnim* words: the overlay's number, 0 for none
    NodeSerial,     // BehaviourNode* word: the node's serial, -1 for none
    BankRow,        // AnimBank* word: the bank's row in the battle screen's table, -1 when absent
    AnimNumbers,    // an AnimPlayer: its animation's and frame's indices in place of its nodes
    UpdateIndex,    // ObjUpdateFn word: the routine's callback table index, -1 for none
    DrawIndex,      // ObjDrawFn word: as UpdateIndex
};

// A row not bound to a member is a gap: written 0 and skipped when read.
constexpr uint32_t kUnbound = 0xFFFFFFFF;

struct FieldSpec {
    const char* name;
    uint32_t offset;
    uint32_t width;
    FieldKind kind;
    uint32_t memory = kUnbound;  // the member's offset in the record's struct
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

// What the pointer kinds need beyond the objects' save ids: the bank table that numbers banks.
struct LayoutContext {
    std::span<const AnimBankSpec> banks;
};

// Writes the record's saved bytes from its struct, every row in order (the rows must cover it).
void Layout_Encode(const RecordLayout& layout, const void* record, Writer& out, const LayoutContext& context);
// Reads the saved bytes into the struct: numbers and raw bytes as stored, object words through
// Save_ObjectFromId, overlays through Fx_FindOverlay, routines through the callback table (an
// index outside it reads as null); node serials and animation nodes read as null for their
// owner to rebuild. The reader fails (struct partly written) when the bytes run short.
void Layout_Decode(const RecordLayout& layout, Reader& in, void* record, const LayoutContext& context);
// The same for a table of count records stride bytes apart, one after another: the walk of the
// layout is worked out once for the whole table (a saved game holds thousands of governor records).
void Layout_EncodeTable(const RecordLayout& layout, const void* records, size_t count, size_t stride, Writer& out,
                        const LayoutContext& context);
void Layout_DecodeTable(const RecordLayout& layout, Reader& in, void* records, size_t count, size_t stride,
                        const LayoutContext& context);
// The saved word of a field at its offset in an encoded image (little-endian, zero-extended).
uint32_t Layout_ImageWord(std::span<const uint8_t> image, uint32_t offset);

// True when the fields are in offset order, do not overlap and cover the record exactly.
bool Layout_CoversRecord(const RecordLayout& layout);
