#pragma once
// The battle screen's message ticker: one-line messages in arrival order that scroll across a
// strip of the screen. The list lives across screens until cleared and is saved with the game.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/object_ref.h"
#include "runtime/record_layout.h"

struct MessageTickerEntry {
    MessageTickerEntry* next = nullptr;
    char text[256] = {};
    int32_t width = 0;  // in pixels, in the current font
    int32_t reserved264 = 0;
    int32_t x = 0;  // left edge of the text on the screen
    int32_t reserved272 = 0;
    ObjRef object;  // a message whose object dies stays, without object
};
// The 280 saved bytes: next 0, text 4, width 260, x 268, object 276.
constexpr size_t kTickerEntrySize = 280;
extern const RecordLayout kMessageTickerEntryLayout;

// The element of the screen's root window that holds the ticker strip.
constexpr int32_t kTickerStripId = 75;

extern MessageTickerEntry* gMessageTicker;
extern int32_t gMessageTickerCount;

// Queues a message at the strip's right end; null off the battle screen or without the strip.
MessageTickerEntry* Screen_TickerAdd(std::string_view text, WorldObject* object);
// The first message whose text spans the screen x, or null.
MessageTickerEntry* Screen_TickerFindAt(int32_t x);
void Screen_TickerRemove(MessageTickerEntry* message);
void Screen_TickerClear();
// Appends an empty message at the end of the list, for a saved game to fill.
MessageTickerEntry* Screen_TickerAppend();
