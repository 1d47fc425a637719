/*
 * Keeps the letters of marque as a circular doubly linked ring whose head and count live in
 * gCampaign. Keeps the keyed records as a vector, saved as a count followed by four bytes per
 * record. Reading empties the vector first and checks the count against the bytes left before
 * reading any record.
 */
#include "runtime/campaign_lists.h"

#include "engine/core/debug_link.h"
#include "engine/core/wire.h"
#include "runtime/campaign.h"

std::vector<KeyedRecord> gKeyedRecords;

namespace {
constexpr FieldSpec kLetterFields[] = {
    {"next", 0, 4, FieldKind::Pointer}, {"prev", 4, 4, FieldKind::Pointer}, {"nation", 8, 1, FieldKind::U8},
    {"value", 9, 1, FieldKind::U8},     {"town", 10, 1, FieldKind::U8},     {"carried", 11, 1, FieldKind::Bytes},
};
constexpr size_t kKeyedRecordBytes = 4;
}  // namespace

const RecordLayout kLetterOfMarqueLayout{"LetterOfMarque", 12, kLetterFields};

// A new letter goes just before the head, at the ring's end: with a ring of only A, adding B links
// A and B to each other both ways.
void Camp_AddLetterOfMarque(LetterOfMarque* letter) {
    LetterOfMarque*& head = gCampaign.letters;
    if (!head) {
        letter->next = letter->prev = letter;
        head = letter;
    } else {
        letter->next = head;
        letter->prev = head->prev;
        head->prev->next = letter;
        head->prev = letter;
    }
    ++gCampaign.letterCount;
}

void Camp_RemoveLetterOfMarque(LetterOfMarque* letter) {
    LetterOfMarque*& head = gCampaign.letters;
    if (!head || !letter) return;
    // A letter linked to itself is the only one, so the ring empties. Removing the head moves the
    // head to the next letter.
    if (letter->next == letter) {
        head = nullptr;
    } else {
        letter->prev->next = letter->next;
        letter->next->prev = letter->prev;
        if (head == letter) head = letter->next;
    }
    letter->next = letter->prev = nullptr;
    if (gCampaign.letterCount > 0) --gCampaign.letterCount;
}

bool Camp_HasLetterOfMarque(uint8_t nation) {
    const LetterOfMarque* letter = gCampaign.letters;
    // Follows at most letterCount links, so the circular ring never loops forever.
    for (uint32_t i = 0; letter && i < gCampaign.letterCount; ++i, letter = letter->next) {
        if (letter->nation == nation) return true;
    }
    return false;
}

void Camp_AddKeyedRecord(uint8_t town, uint8_t nation, uint8_t kind, uint8_t variant) {
    gKeyedRecords.push_back({town, nation, kind, variant});
}

void Camp_ClearKeyedRecords() { gKeyedRecords.clear(); }

void Camp_WriteKeyedRecords(Writer& file) {
    file.u32(static_cast<uint32_t>(gKeyedRecords.size()));
    for (const KeyedRecord& record : gKeyedRecords) {
        file.u8(record.town);
        file.u8(record.nation);
        file.u8(record.kind);
        file.u8(record.variant);
    }
}

bool Camp_ReadKeyedRecords(Reader& file) {
    Camp_ClearKeyedRecords();
    const uint32_t count = file.u32();
    // Dividing the remaining bytes, instead of multiplying the count, cannot overflow. With 10
    // bytes left, at most 2 records fit.
    if (!file.ok() || count > file.remaining() / kKeyedRecordBytes) {
        Debug_Printf("Keyed records: count %u does not fit the %zu bytes that follow\n", count, file.remaining());
        file.fail();
        return false;
    }
    gKeyedRecords.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t town = file.u8();
        const uint8_t nation = file.u8();
        const uint8_t kind = file.u8();
        const uint8_t variant = file.u8();
        Camp_AddKeyedRecord(town, nation, kind, variant);
    }
    return true;
}
