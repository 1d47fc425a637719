/*
 * Describes the 248-byte save header field by field, for the generic record reader and writer, and
 * builds each slot's file path. Each row pairs a field's offset and size in the file with its
 * offset in SaveHeader.
 */
#include "runtime/save_head.h"

#include <cstdio>

namespace {
#define Member(field) static_cast<uint32_t>(offsetof(SaveHeader, field))
// The file offsets are contiguous from 0 to 248. The date row covers six single-byte fields,
// starting at date.month.
constexpr FieldSpec kSaveHeaderFields[] = {
    {"magic", 0, 4, FieldKind::Bytes, Member(magic)},
    {"name", 4, 64, FieldKind::Bytes, Member(name)},
    {"description", 68, 128, FieldKind::Bytes, Member(description)},
    {"recordCount", 196, 4, FieldKind::U32, Member(recordCount)},
    {"nodeTotal", 200, 4, FieldKind::U32, Member(nodeTotal)},
    {"townCount", 204, 4, FieldKind::U32, Member(townCount)},
    {"tickerCount", 208, 4, FieldKind::U32, Member(tickerCount)},
    {"screenId", 212, 4, FieldKind::U32, Member(screenId)},
    {"sceneMode", 216, 4, FieldKind::I32, Member(sceneMode)},
    {"date.year", 220, 2, FieldKind::U16, Member(date.year)},
    {"date.monthToSecond", 222, 6, FieldKind::U8, Member(date.month)},
    {"flags", 228, 4, FieldKind::U32, Member(flags)},
    {"focusId", 232, 4, FieldKind::I32, Member(focusId)},
    {"reserved", 236, 4, FieldKind::U32, Member(reserved)},
    {"stepCounterLow", 240, 4, FieldKind::U32, Member(stepCounterLow)},
    {"stepCounterHigh", 244, 4, FieldKind::U32, Member(stepCounterHigh)},
};
#undef Member
}  // namespace

const RecordLayout kSaveHeaderLayout = {"SaveHeader", kSaveHeaderSize, kSaveHeaderFields};

std::string Save_SlotPath(int slot) {
    char path[32];
    // Slot numbers are zero-padded to two digits, so slot 3 gives "SavedGames/03.sav". snprintf
    // truncates the path to the 32-byte buffer.
    std::snprintf(path, sizeof path, "SavedGames/%02d.sav", slot);
    return path;
}
