/*
 * Describes the saved byte layouts of six runtime records as tables of (offset, width, kind) rows,
 * and runs one codec over a layout in either direction. ForEachStep groups the rows into gaps,
 * byte runs and element fields. EncodeStep and DecodeStep carry out each step, and EncodeElement
 * and DecodeElement turn pointers into save ids, numbers, serials or table indices and back. The
 * single-record entry points walk the rows on each call, while the table entry points build the
 * step list once and reuse it. Writer and Reader must see the steps in the same order, since the
 * file carries no field tags.
 */
#include "runtime/record_layout.h"

#include <bit>
#include <cstring>
#include <span>
#include <vector>

#include "engine/core/wire.h"
#include "engine/gfx/anim_bank.h"
#include "engine/gfx/anim_player.h"
#include "runtime/behaviour_callbacks.h"
#include "runtime/overlay_anim.h"
#include "runtime/world_object.h"

namespace {
// Five four-byte words, 20 bytes in all. This is the width the header and overlay tables give
// their embedded player.
constexpr FieldSpec kAnimPlayerFields[] = {
    {"animation", 0, 4, FieldKind::Pointer}, {"frame", 4, 4, FieldKind::Pointer},  {"multiplier", 8, 4, FieldKind::I32},
    {"flags", 12, 4, FieldKind::I32},        {"ticksLeft", 16, 4, FieldKind::I32},
};

// Fourteen four-byte words ending at 52 + 4 = 56, the width the header table gives its embedded
// root node.
constexpr FieldSpec kNodeFields[] = {
    {"next", 0, 4, FieldKind::Pointer},    {"prev", 4, 4, FieldKind::Pointer},
    {"parent", 8, 4, FieldKind::Pointer},  {"firstChild", 12, 4, FieldKind::Pointer},
    {"childCount", 16, 4, FieldKind::U32}, {"routine", 20, 4, FieldKind::Routine},
    {"flags", 24, 4, FieldKind::U32},      {"depth", 28, 4, FieldKind::U32},
    {"orderCode", 32, 4, FieldKind::I32},  {"data0", 36, 4, FieldKind::I32},
    {"data1", 40, 4, FieldKind::I32},      {"data2", 44, 4, FieldKind::I32},
    {"value", 48, 4, FieldKind::I32},      {"serial", 52, 4, FieldKind::I32},
};

// The 160-byte header's rows run back to back: the 20-byte animation at 40, the 56-byte root at
// 60, eight single bytes from 132 to 139, and a last word ending at 156 + 4 = 160.
constexpr FieldSpec kHeaderFields[] = {
    {"type", 0, 4, FieldKind::U32},
    {"next", 4, 4, FieldKind::Pointer},
    {"prev", 8, 4, FieldKind::Pointer},
    {"nextSelected", 12, 4, FieldKind::Pointer},
    {"nextOfType", 16, 4, FieldKind::Pointer},
    {"update", 20, 4, FieldKind::Routine},
    {"draw", 24, 4, FieldKind::Routine},
    {"x", 28, 4, FieldKind::I32},
    {"y", 32, 4, FieldKind::I32},
    {"z", 36, 4, FieldKind::I32},
    {"animation", 40, 20, FieldKind::Animation},
    {"root", 60, 56, FieldKind::Node},
    {"typeBit", 116, 4, FieldKind::U32},
    {"flags", 120, 4, FieldKind::U32},
    {"speed", 124, 4, FieldKind::I32},
    {"screenMask", 128, 4, FieldKind::U32},
    {"phase", 132, 1, FieldKind::U8},
    {"phaseMask", 133, 1, FieldKind::U8},
    {"heading", 134, 1, FieldKind::U8},
    {"climb", 135, 1, FieldKind::U8},
    {"side", 136, 1, FieldKind::U8},
    {"terrainCode", 137, 1, FieldKind::U8},
    {"slopeDirection", 138, 1, FieldKind::U8},
    {"carriedCount", 139, 1, FieldKind::U8},
    {"drawKey", 140, 4, FieldKind::I32},
    {"saveId", 144, 4, FieldKind::I32},
    {"groundCell", 148, 4, FieldKind::Pointer},
    {"firstCarried", 152, 4, FieldKind::Pointer},
    {"reserved", 156, 4, FieldKind::U32},
};

// The 20-byte player sits at 8, so the number word ends at 40 + 4 = 44.
constexpr FieldSpec kOverlayFields[] = {
    {"next", 0, 4, FieldKind::Pointer},      {"prev", 4, 4, FieldKind::Pointer},
    {"player", 8, 20, FieldKind::Animation}, {"ownerSlot", 28, 4, FieldKind::Pointer},
    {"bank", 32, 4, FieldKind::Pointer},     {"delay", 36, 4, FieldKind::I32},
    {"number", 40, 4, FieldKind::I32},
};

// The header's 160 bytes come first as raw bytes. nearObjects spans 128 bytes, 32 four-byte
// elements, from 164 to 292, and the last word ends at 300.
constexpr FieldSpec kEffectFields[] = {
    {"header", 0, 160, FieldKind::Bytes},
    {"lifetime", 160, 4, FieldKind::I32},
    {"nearObjects", 164, 128, FieldKind::Pointer},
    {"nearCount", 292, 4, FieldKind::I32},
    {"delay", 296, 4, FieldKind::I32},
};

// Extends the 160-byte header with a link word, 48 bytes of owner words at 164 and the carrier
// word at 212, ending at 216.
constexpr FieldSpec kCarriableFields[] = {
    {"header", 0, 160, FieldKind::Bytes},
    {"nextInCarrier", 160, 4, FieldKind::Pointer},
    {"ownerWords", 164, 48, FieldKind::Bytes},
    {"carrier", 212, 4, FieldKind::Pointer},
};
}  // namespace

// Each size equals its table's last offset plus width, and the rows run without holes, so every
// layout here passes Layout_CoversRecord.
const RecordLayout kAnimPlayerLayout = {"AnimPlayer", 20, kAnimPlayerFields};
const RecordLayout kBehaviourNodeLayout = {"BehaviourNode", 56, kNodeFields};
const RecordLayout kWorldObjectLayout = {"WorldObject", 160, kHeaderFields};
const RecordLayout kOverlayAnimLayout = {"OverlayAnim", 44, kOverlayFields};
const RecordLayout kEffectLayout = {"Effect", 300, kEffectFields};
const RecordLayout kCarriableLayout = {"CarriableObject", 216, kCarriableFields};

// end is the byte just past the previous row, so a row starting anywhere else (leaving a hole or
// overlapping) fails, as does a zero-width row. Example: rows at 0 width 4 and 4 width 4 give end
// 8, which must equal size. An empty table passes only when size is 0.
bool Layout_CoversRecord(const RecordLayout& layout) {
    uint32_t end = 0;
    for (const FieldSpec& field : layout.fields) {
        if (field.offset != end || field.width == 0) return false;
        end = field.offset + field.width;
    }
    return end == layout.size;
}

namespace {
template <typename T>
T& At(void* record, uint32_t offset) {
    return *reinterpret_cast<T*>(static_cast<uint8_t*>(record) + offset);
}

template <typename T>
const T& At(const void* record, uint32_t offset) {
    return *reinterpret_cast<const T*>(static_cast<const uint8_t*>(record) + offset);
}

// A destroyed object is saved as -1, the same as a null pointer.
int32_t IdOf(const WorldObject* object) { return object && !(object->flags & OF_DESTROYED) ? object->saveId : -1; }

// Finds the node's index by pointer difference from the first node of the bank that holds it.
// Returns -1 for a null node or one Anim_FindBank places in no bank.
int32_t AnimIndex(const AnimNode* anim) {
    const AnimBank* bank = anim ? Anim_FindBank(anim) : nullptr;
    return bank ? static_cast<int32_t>(anim - bank->nodes.data()) : -1;
}

// Only offsets 0 to childCount - 1 from firstChild count. Example: a frame three nodes past
// firstChild gives 3 when childCount is 4, and -1 when childCount is 3.
int32_t FrameIndex(const AnimNode* anim, const AnimNode* frame) {
    if (!anim || !frame || !anim->firstChild) return -1;
    const ptrdiff_t index = frame - anim->firstChild;
    return index >= 0 && index < anim->childCount ? static_cast<int32_t>(index) : -1;
}

// Gives the bytes one element takes in the file; a field's width divided by this is its element
// count. AnimNumbers takes 20 for its five words, and pointer kinds fall to the default 4.
uint32_t ElementWidth(FieldKind kind) {
    switch (kind) {
        case FieldKind::U8:
        case FieldKind::I8:
        case FieldKind::Bytes: return 1;
        case FieldKind::U16:
        case FieldKind::I16: return 2;
        case FieldKind::F64: return 8;
        case FieldKind::AnimNumbers: return 20;
        default: return 4;
    }
}

// Single bytes lie in the record as in the file, so a run of them is copied whole: names and
// tables of bytes would otherwise cost one call per byte.
bool IsByteRun(FieldKind kind) { return kind == FieldKind::U8 || kind == FieldKind::I8 || kind == FieldKind::Bytes; }

// Byte fields that follow one another in the record as in the file (a name, then single-byte
// fields) are copied as one run. The index past the run's last field; width gets its bytes.
size_t ByteRunEnd(std::span<const FieldSpec> fields, size_t first, uint32_t& width) {
    // A following byte field joins only while its member starts exactly where the run's bytes end.
    // Example: a 16-byte name at memory 0, then a U8 at 16, gives width 17; a U8 at 20 would stop
    // the run.
    width = fields[first].width;
    size_t end = first + 1;
    while (end < fields.size() && IsByteRun(fields[end].kind) && fields[end].memory != kUnbound &&
           fields[end].memory == fields[first].memory + width) {
        width += fields[end].width;
        ++end;
    }
    return end;
}

// Gives the bytes between elements in the struct, which can differ from their file width. Example:
// a SaveId field of width 16 holds four elements, read from memory offsets 0, 8, 16 and 24 where
// pointers are 8 bytes, yet written as four 4-byte ids.
uint32_t MemoryStride(FieldKind kind) {
    switch (kind) {
        case FieldKind::SaveId:
        case FieldKind::ShipId:
        case FieldKind::OverlayNumber:
        case FieldKind::NodeSerial:
        case FieldKind::BankRow:
        case FieldKind::UpdateIndex:
        case FieldKind::DrawIndex: return sizeof(void*);
        case FieldKind::RefId: return sizeof(ObjRef);
        case FieldKind::AnimNumbers: return sizeof(AnimPlayer);
        default: return ElementWidth(kind);
    }
}

// Writes one element in the form DecodeElement reads back. Kinds not listed, U32, I32, Pointer and
// Routine among them, go out as a raw four-byte word.
void EncodeElement(FieldKind kind, const void* member, Writer& out, const LayoutContext& context) {
    switch (kind) {
        case FieldKind::U8:
        case FieldKind::I8:
        case FieldKind::Bytes: out.u8(At<uint8_t>(member, 0)); break;
        case FieldKind::U16:
        case FieldKind::I16: out.u16(At<uint16_t>(member, 0)); break;
        case FieldKind::F32: out.f32(At<float>(member, 0)); break;
        // Written through its 64-bit pattern, so the value reads back bit for bit.
        case FieldKind::F64: out.u64(std::bit_cast<uint64_t>(At<double>(member, 0))); break;
        case FieldKind::SaveId:
        case FieldKind::ShipId: out.i32(IdOf(At<WorldObject*>(member, 0))); break;
        case FieldKind::RefId: out.i32(IdOf(Obj_Resolve(At<ObjRef>(member, 0)))); break;
        case FieldKind::OverlayNumber: {
            const OverlayAnim* overlay = At<OverlayAnim*>(member, 0);
            out.i32(overlay ? overlay->number : 0);
            break;
        }
        case FieldKind::NodeSerial: {
            const BehaviourNode* node = At<BehaviourNode*>(member, 0);
            out.i32(node ? node->serial : -1);
            break;
        }
        // A bank pointer becomes its row in context.banks; the reader needs the same table to map
        // it back.
        case FieldKind::BankRow: out.i32(Anim_BankTableIndex(context.banks, At<AnimBank*>(member, 0))); break;
        // Writes five words in the order DecodeElement consumes them: animation index, frame
        // index, then the three counters.
        case FieldKind::AnimNumbers: {
            const AnimPlayer& player = At<AnimPlayer>(member, 0);
            out.i32(AnimIndex(player.anim));
            out.i32(FrameIndex(player.anim, player.frame));
            out.i32(player.multiplier);
            out.i32(player.flags);
            out.i32(player.ticksLeft);
            break;
        }
        case FieldKind::UpdateIndex: out.i32(Save_CallbackIndex(At<ObjUpdateFn>(member, 0))); break;
        case FieldKind::DrawIndex: out.i32(Save_CallbackIndex(At<ObjDrawFn>(member, 0))); break;
        default: out.u32(At<uint32_t>(member, 0)); break;
    }
}

// Consumes exactly the bytes EncodeElement wrote for the kind, so the stream stays in step for
// later fields.
void DecodeElement(FieldKind kind, void* member, Reader& in, const LayoutContext& context) {
    switch (kind) {
        case FieldKind::U8:
        case FieldKind::I8:
        case FieldKind::Bytes: At<uint8_t>(member, 0) = in.u8(); break;
        case FieldKind::U16:
        case FieldKind::I16: At<uint16_t>(member, 0) = in.u16(); break;
        case FieldKind::F32: At<float>(member, 0) = in.f32(); break;
        case FieldKind::F64: At<double>(member, 0) = std::bit_cast<double>(in.u64()); break;
        case FieldKind::SaveId: At<WorldObject*>(member, 0) = Save_ObjectFromId(in.i32()); break;
        case FieldKind::ShipId: At<WorldObject*>(member, 0) = Save_ShipFromId(in.i32()); break;
        case FieldKind::RefId: At<ObjRef>(member, 0) = Obj_MakeRef(Save_ObjectFromId(in.i32())); break;
        case FieldKind::OverlayNumber: {
            const int32_t number = in.i32();
            // Only positive numbers are looked up; 0, written for no overlay, and any negative
            // number leave the pointer null.
            At<OverlayAnim*>(member, 0) = number > 0 ? Fx_FindOverlay(number) : nullptr;
            break;
        }
        case FieldKind::NodeSerial:
            // The serial is read only to keep the stream in step; the pointer stays null for the
            // node's owner to relink.
            in.i32();
            At<BehaviourNode*>(member, 0) = nullptr;
            break;
        case FieldKind::BankRow: At<AnimBank*>(member, 0) = Anim_BankTableEntry(context.banks, in.i32()); break;
        case FieldKind::AnimNumbers: {
            AnimPlayer& player = At<AnimPlayer>(member, 0);
            // Skips the two indices, eight bytes, and leaves both node pointers null; the three
            // counters come back as written.
            in.skip(8);
            player.anim = player.frame = nullptr;
            player.multiplier = in.i32();
            player.flags = in.i32();
            player.ticksLeft = in.i32();
            break;
        }
        case FieldKind::UpdateIndex: At<ObjUpdateFn>(member, 0) = Behav_UpdateAt(in.i32()); break;
        case FieldKind::DrawIndex: At<ObjDrawFn>(member, 0) = Behav_DrawAt(in.i32()); break;
        default: At<uint32_t>(member, 0) = in.u32(); break;
    }
}
}  // namespace

namespace {
// How the codec walks a layout: a gap is written as zeros and skipped when read, byte fields that
// follow one another in the record as in the file move as one run, the others element by element.
struct LayoutStep {
    enum class Op : uint8_t { Gap, Run, Elements };
    Op op;
    const FieldSpec* field;
    uint32_t width;  // a run's bytes
};

// Unbound rows and Zero rows become gaps of their own width, even when a Zero row is bound. A byte
// row starts a run, and i jumps past every row ByteRunEnd took into it. Each other row becomes one
// Elements step.
template <typename Visit>
void ForEachStep(const RecordLayout& layout, Visit visit) {
    for (size_t i = 0; i < layout.fields.size();) {
        const FieldSpec& field = layout.fields[i];
        if (field.memory == kUnbound || field.kind == FieldKind::Zero) {
            visit(LayoutStep{LayoutStep::Op::Gap, &field, field.width});
            ++i;
        } else if (IsByteRun(field.kind)) {
            uint32_t width = 0;
            const size_t end = ByteRunEnd(layout.fields, i, width);
            visit(LayoutStep{LayoutStep::Op::Run, &field, width});
            i = end;
        } else {
            visit(LayoutStep{LayoutStep::Op::Elements, &field, field.width});
            ++i;
        }
    }
}

// Each step consumes at least one row, so the row count bounds the vector and one reserve
// suffices.
std::vector<LayoutStep> StepsOf(const RecordLayout& layout) {
    std::vector<LayoutStep> steps;
    steps.reserve(layout.fields.size());
    ForEachStep(layout, [&steps](const LayoutStep& step) { steps.push_back(step); });
    return steps;
}

// Element fields write width / ElementWidth elements, stepping through memory by MemoryStride.
// Example: an AnimNumbers field of width 20 is one element taking sizeof(AnimPlayer) in memory.
void EncodeStep(const LayoutStep& step, const void* record, Writer& out, const LayoutContext& context) {
    const FieldSpec& field = *step.field;
    switch (step.op) {
        case LayoutStep::Op::Gap: out.zeros(step.width); return;
        case LayoutStep::Op::Run: out.bytes({&At<uint8_t>(record, field.memory), step.width}); return;
        case LayoutStep::Op::Elements: {
            const uint32_t elementWidth = ElementWidth(field.kind);
            const uint32_t stride = MemoryStride(field.kind);
            for (uint32_t e = 0; e < field.width / elementWidth; ++e) {
                EncodeElement(field.kind, &At<uint8_t>(record, field.memory + e * stride), out, context);
            }
            return;
        }
    }
}

// Gaps are skipped without touching the struct, so those member bytes keep what the record already
// held.
void DecodeStep(const LayoutStep& step, Reader& in, void* record, const LayoutContext& context) {
    const FieldSpec& field = *step.field;
    switch (step.op) {
        case LayoutStep::Op::Gap: in.skip(step.width); return;
        case LayoutStep::Op::Run: in.bytes({&At<uint8_t>(record, field.memory), step.width}); return;
        case LayoutStep::Op::Elements: {
            const uint32_t elementWidth = ElementWidth(field.kind);
            const uint32_t stride = MemoryStride(field.kind);
            for (uint32_t e = 0; e < field.width / elementWidth; ++e) {
                DecodeElement(field.kind, &At<uint8_t>(record, field.memory + e * stride), in, context);
            }
            return;
        }
    }
}
}  // namespace

void Layout_Encode(const RecordLayout& layout, const void* record, Writer& out, const LayoutContext& context) {
    ForEachStep(layout, [&](const LayoutStep& step) { EncodeStep(step, record, out, context); });
}

void Layout_Decode(const RecordLayout& layout, Reader& in, void* record, const LayoutContext& context) {
    ForEachStep(layout, [&](const LayoutStep& step) { DecodeStep(step, in, record, context); });
}

// Record i starts i * stride bytes past records, so stride is the struct's spacing in the array,
// which may exceed layout.size. A count of 0 writes nothing.
void Layout_EncodeTable(const RecordLayout& layout, const void* records, size_t count, size_t stride, Writer& out,
                        const LayoutContext& context) {
    const std::vector<LayoutStep> steps = StepsOf(layout);
    for (size_t i = 0; i < count; ++i) {
        const void* record = static_cast<const uint8_t*>(records) + i * stride;
        for (const LayoutStep& step : steps) EncodeStep(step, record, out, context);
    }
}

void Layout_DecodeTable(const RecordLayout& layout, Reader& in, void* records, size_t count, size_t stride,
                        const LayoutContext& context) {
    const std::vector<LayoutStep> steps = StepsOf(layout);
    for (size_t i = 0; i < count; ++i) {
        void* record = static_cast<uint8_t*>(records) + i * stride;
        for (const LayoutStep& step : steps) DecodeStep(step, in, record, context);
    }
}

// Returns 0 when the four bytes from offset would pass the image's end. Example: in a 10-byte
// image, offset 6 reads bytes 6 to 9, while offset 8 needs 12 > 10 and gives 0.
uint32_t Layout_ImageWord(std::span<const uint8_t> image, uint32_t offset) {
    return offset + 4 <= image.size() ? Wire_LoadU32(image.data() + offset) : 0;
}
