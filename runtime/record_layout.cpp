#include "runtime/record_layout.h"

namespace {
constexpr FieldSpec kAnimPlayerFields[] = {
    {"animation", 0, 4, FieldKind::Pointer}, {"frame", 4, 4, FieldKind::Pointer},
    {"multiplier", 8, 4, FieldKind::I32},    {"flags", 12, 4, FieldKind::I32},
    {"ticksLeft", 16, 4, FieldKind::I32},
};

constexpr FieldSpec kNodeFields[] = {
    {"next", 0, 4, FieldKind::Pointer},        {"prev", 4, 4, FieldKind::Pointer},
    {"parent", 8, 4, FieldKind::Pointer},      {"firstChild", 12, 4, FieldKind::Pointer},
    {"childCount", 16, 4, FieldKind::U32},     {"routine", 20, 4, FieldKind::Routine},
    {"flags", 24, 4, FieldKind::U32},          {"depth", 28, 4, FieldKind::U32},
    {"orderCode", 32, 4, FieldKind::I32},      {"data0", 36, 4, FieldKind::I32},
    {"data1", 40, 4, FieldKind::I32},          {"data2", 44, 4, FieldKind::I32},
    {"value", 48, 4, FieldKind::I32},          {"serial", 52, 4, FieldKind::I32},
};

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

constexpr FieldSpec kOverlayFields[] = {
    {"next", 0, 4, FieldKind::Pointer},      {"prev", 4, 4, FieldKind::Pointer},
    {"player", 8, 20, FieldKind::Animation}, {"ownerSlot", 28, 4, FieldKind::Pointer},
    {"bank", 32, 4, FieldKind::Pointer},     {"delay", 36, 4, FieldKind::I32},
    {"number", 40, 4, FieldKind::I32},
};

constexpr FieldSpec kEffectFields[] = {
    {"header", 0, 160, FieldKind::Bytes},          {"lifetime", 160, 4, FieldKind::I32},
    {"nearObjects", 164, 128, FieldKind::Pointer}, {"nearCount", 292, 4, FieldKind::I32},
    {"delay", 296, 4, FieldKind::I32},
};

constexpr FieldSpec kCarriableFields[] = {
    {"header", 0, 160, FieldKind::Bytes},
    {"nextInCarrier", 160, 4, FieldKind::Pointer},
    {"ownerWords", 164, 48, FieldKind::Bytes},
    {"carrier", 212, 4, FieldKind::Pointer},
};
}  // namespace

const RecordLayout kAnimPlayerLayout = {"AnimPlayer", 20, kAnimPlayerFields};
const RecordLayout kBehaviourNodeLayout = {"BehaviourNode", 56, kNodeFields};
const RecordLayout kWorldObjectLayout = {"WorldObject", 160, kHeaderFields};
const RecordLayout kOverlayAnimLayout = {"OverlayAnim", 44, kOverlayFields};
const RecordLayout kEffectLayout = {"Effect", 300, kEffectFields};
const RecordLayout kCarriableLayout = {"CarriableObject", 216, kCarriableFields};

bool Layout_CoversRecord(const RecordLayout& layout) {
    uint32_t end = 0;
    for (const FieldSpec& field : layout.fields) {
        if (field.offset != end || field.width == 0) return false;
        end = field.offset + field.width;
    }
    return end == layout.size;
}
