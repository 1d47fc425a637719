#pragma once
// The port picture's information text: in a town its history, its people, the last visit, a
// rumour, the news, the prize court, the moored fleets and the port tax; at a beach or a home
// country a summary of the player's fleet. It is composed into pieces, then drawn into the
// information surface that the picture's text area shows.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/surface.h"

struct SpriteBank;

constexpr int32_t kPortInfoLines = 1200;
constexpr int32_t kBeachInfoHeight = 100;

enum class InfoPieceKind : uint8_t {
    Title,  // one line in the title font; value: its y, after: where y goes next
    Icon,   // a section icon; value: its frame
    Text,   // a word-wrapped block in the text font; after: the space below it
    Gap,    // value: pixels skipped
};

struct InfoPiece {
    InfoPieceKind kind = InfoPieceKind::Text;
    int32_t value = 0;
    std::string text;  // Windows-1252
    int32_t after = 0;
};

// The information surface, one picture entry as wide as the text area and 1,200 lines high.
extern SpriteBank gPortInfoSurface;
// Releases the information surface; its entry stays, without a picture.
void Port_ReleaseInfoSurface();

// A biography file's text: the whole file less its final line end (its last two bytes); a file
// of fewer than two bytes gives an empty text.
std::string Port_BiographyText(std::span<const uint8_t> file);
// The biography file of a text: the text and a final CR LF.
std::vector<uint8_t> Port_BiographyFile(std::string_view text);
// The information text of the current place, piece by piece. It chooses and stores the visit's
// rumour when none is kept, and draws the random numbers of the diplomatic news afresh.
std::vector<InfoPiece> Port_ComposeInfoText();
// Clears the information surface to colour 0 and draws the information text into it within the
// clip, for a text area of the given width; the height used (100 at a beach or a home country).
int32_t Port_BuildInfoText(const ClipRect& clip, int32_t width);
