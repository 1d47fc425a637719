#pragma once
// The seven save slots as the player sees them: a name and a one-line description per slot, read
// from the head of each "SavedGames/%02d.sav", and the description a new save gets.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "runtime/save_head.h"

// Where a slot file's head keeps the two texts the slot list shows.
constexpr size_t kSaveHeadSize = kSaveHeaderSize;
constexpr size_t kSaveNameOffset = 4;
constexpr size_t kSaveDescriptionOffset = 68;
constexpr const char* kEmptySlotName = "<Fichier de sauvegarde vide>";
// What the load pages say on a damaged slot's line: as listed, or once the reader refused its file.
constexpr const char* kGameNotLoadedText =
    "Partie non charg\xE9"
    "e : fichier endommag\xE9.";
// The selection when no slot is chosen.
constexpr int8_t kNoSlot = -1;

struct SaveSlotEntry {
    std::array<char, 64> name{};          // the text the name fields edit
    std::array<char, 128> description{};  // empty when the slot has no file
    bool damaged = false;                 // the file's head is no saved game's
};
extern std::array<SaveSlotEntry, kSaveSlotCount> gSaveSlots;
// The slot chosen on a load or save page, shared with the start-up screen's load page.
extern int8_t gSelectedSlot;

// The slot a head shows: its name and description, each up to its first NUL and cut to fit
// (63 and 127 characters); a text holding a control byte reads as empty. A head shorter than 248
// bytes reads as zeros past its end. A head that is short, lacks the saved game's magic or holds
// such a text is damaged.
SaveSlotEntry Save_ParseSlotHead(std::span<const uint8_t> head);
// The line a slot shows under its name: the damage, or its description.
std::string_view Save_SlotLine(const SaveSlotEntry& entry);
// Whether the load pages let the slot be chosen: a whole head with a description.
bool Save_SlotCanLoad(const SaveSlotEntry& entry);
// Refills the seven entries from the files; a slot without a readable file shows the empty name.
void Logbook_ListSaveSlots();
// The description of the current situation (at most 127 characters and a NUL).
void Logbook_SaveDescription(std::span<char, 128> out);
