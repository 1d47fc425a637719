#pragma once
// Save slot files as the load pages meet them, one a slot: what each slot's name and line show and
// whether a load page lets the slot be chosen. A file cut after its head is listed as a whole one
// is: only the reader, at the load, sees what is missing.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "frontend/save_slots.h"
#include "runtime/save_head.h"
#include "tests/support/temp_folder.h"

struct SlotFileCase {
    const char* what;
    std::optional<std::vector<uint8_t>> file;  // none: the slot has no file
    const char* name;
    const char* line;
    bool canBeChosen;
};

// A saved game's head with the two texts, cut to `size` bytes.
inline std::vector<uint8_t> SlotHead(const std::string& name, const std::string& description,
                                     size_t size = kSaveHeadSize) {
    std::vector<uint8_t> head(kSaveHeadSize, 0);
    std::copy(std::begin(kSaveMagic), std::end(kSaveMagic), head.begin());
    std::copy(name.begin(), name.end(), head.begin() + kSaveNameOffset);
    std::copy(description.begin(), description.end(), head.begin() + kSaveDescriptionOffset);
    head.resize(size);
    return head;
}

inline std::vector<SlotFileCase> SlotFileCases() {
    std::mt19937 random(67);
    std::vector<uint8_t> noise(600);
    for (uint8_t& byte : noise) byte = static_cast<uint8_t>(random());
    std::vector<uint8_t> whole = SlotHead("Partie", "Juin 1661, dans le port de Tortuga.");
    whole.resize(kSaveHeadSize + 4096, 0x5A);
    return {
        {"no file", std::nullopt, kEmptySlotName, "", false},
        {"an empty file", std::vector<uint8_t>{}, "", kGameNotLoadedText, false},
        {"random bytes", noise, "", kGameNotLoadedText, false},
        {"cut within its head", SlotHead("Tortuga", "Juin 1661", 100), "Tortuga", kGameNotLoadedText, false},
        {"cut after its head", SlotHead("Coupee", "Mars 1660"), "Coupee", "Mars 1660", true},
        {"a whole save", whole, "Partie", "Juin 1661, dans le port de Tortuga.", true},
    };
}

// Case k in slot k.
inline void WriteSlotFiles(TempFolder& folder, const std::vector<SlotFileCase>& cases) {
    for (size_t slot = 0; slot < cases.size(); ++slot) {
        if (cases[slot].file) folder.write("SavedGames/0" + std::to_string(slot) + ".sav", *cases[slot].file);
    }
}
