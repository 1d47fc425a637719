/*
 * Describes the 72-byte person record to the save's field table and sets a record's name.
 */
#include "runtime/person_record.h"

#include <cstring>

namespace {
constexpr FieldSpec kPersonRecordFields[] = {
    {"name", 0, 64, FieldKind::Bytes, offsetof(PersonRecord, name)},
    {"byte64", 64, 1, FieldKind::U8, offsetof(PersonRecord, byte64)},
    {"skills", 65, 5, FieldKind::Bytes, offsetof(PersonRecord, skills)},
    {"portrait", 70, 1, FieldKind::U8, offsetof(PersonRecord, portrait)},
    {"extra", 71, 1, FieldKind::U8, offsetof(PersonRecord, extra)},
};
}  // namespace

const RecordLayout kPersonRecordLayout = {"PersonRecord", kPersonRecordSize, kPersonRecordFields};

void Person_SetName(PersonRecord& record, const char* name) {
    // The length is capped at 63, leaving room for a NUL. The rest of the field is zeroed, so
    // "Ana" is followed by 61 zero bytes. A null name leaves the field all zero.
    const size_t length = name ? strnlen(name, kPersonNameBytes - 1) : 0;
    std::memcpy(record.name, name ? name : "", length);
    std::memset(record.name + length, 0, kPersonNameBytes - length);
}
