#pragma once
// The campaign's lists: the letters of marque (a ring in gCampaign) and the keyed records the
// governor audiences leave, one per reply, saved as the last section of a saved game.
#include <cstdint>
#include <vector>

#include "runtime/record_layout.h"

class Reader;
class Writer;

struct LetterOfMarque {
    LetterOfMarque* next;
    LetterOfMarque* prev;
    uint8_t nation;  // the granting nation
    uint8_t value;   // set by the governor audience
    uint8_t town;    // the granting town
    uint8_t carried;
};
extern const RecordLayout kLetterOfMarqueLayout;  // 12 bytes

// The ring lives in gCampaign (head and count); nodes belong to whoever added them.
void Camp_AddLetterOfMarque(LetterOfMarque* letter);
void Camp_RemoveLetterOfMarque(LetterOfMarque* letter);
bool Camp_HasLetterOfMarque(uint8_t nation);

struct KeyedRecord {
    uint8_t town;
    uint8_t nation;  // the town's nation
    uint8_t kind;    // answer kind
    uint8_t variant;
    bool operator==(const KeyedRecord&) const = default;
};
// In ring order; duplicates stay.
extern std::vector<KeyedRecord> gKeyedRecords;

void Camp_AddKeyedRecord(uint8_t town, uint8_t nation, uint8_t kind, uint8_t variant);
void Camp_ClearKeyedRecords();
// The u32 count, then the four key bytes of each record.
void Camp_WriteKeyedRecords(Writer& file);
// Empties the list, then adds the file's records. False, with one diagnostic line and the list
// left empty, when the count does not fit the bytes that follow.
bool Camp_ReadKeyedRecords(Reader& file);
