#pragma once
// The documents a governor hands over, as the parchment window shows them.
#include <cstdint>
#include <optional>
#include <string>

struct GovDocument {
    std::string title;
    std::string body;
    std::string signature;
};

// The Commonwealth's wording: a British governor from 1649 to 1660.
bool GovTalk_Commonwealth(int8_t nation, int year);
// The document of a kind for the current captain, governor and town, in Windows-1252; none for a
// kind that composes nothing. A letter of marque chooses its enemy into the audience state.
std::optional<GovDocument> GovTalk_ComposeDocument(int8_t kind);
