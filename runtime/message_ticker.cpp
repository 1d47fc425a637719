/*
 * Keeps the ticker as a singly linked list of heap entries headed by gMessageTicker, with
 * gMessageTickerCount changed at every link and unlink. Screen_TickerAdd builds a measured entry
 * just past the strip's right edge, and Screen_TickerAppend adds a blank one for a saved game to
 * fill; both link at the tail. Screen_TickerRemove unlinks and deletes an entry, and
 * Screen_TickerClear repeats that from the head. kTickerFields maps each entry's memory offsets to
 * its saved offsets.
 */
#include "runtime/message_ticker.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <memory>

#include "engine/gfx/font.h"
#include "engine/shell/app_shell.h"
#include "engine/shell/display.h"
#include "engine/ui/ui_element.h"

MessageTickerEntry* gMessageTicker = nullptr;
int32_t gMessageTickerCount = 0;

namespace {
// Pairs each field's offset in memory with its fixed offset in the save.
#define Member(field) static_cast<uint32_t>(offsetof(MessageTickerEntry, field))
// The link is rebuilt from the saved order, so it is written as zero.
constexpr std::array<FieldSpec, 7> kTickerFields{{
    {"next", 0, 4, FieldKind::Zero},
    {"text", 4, 256, FieldKind::Bytes, Member(text)},
    {"width", 260, 4, FieldKind::I32, Member(width)},
    {"reserved264", 264, 4, FieldKind::I32, Member(reserved264)},
    {"x", 268, 4, FieldKind::I32, Member(x)},
    {"reserved272", 272, 4, FieldKind::I32, Member(reserved272)},
    {"object", 276, 4, FieldKind::RefId, Member(object)},
}};
#undef Member

// Measured with the first font of the display's table; 0 when there is no display or no font
// table.
int32_t TextWidth(std::string_view text) {
    if (!gDisplay || !gDisplay->fontTable) return 0;
    const FontEntry& font = gDisplay->fontTable[0];
    return Font_MeasureText(font.glyphs, text, &font.kerning);
}

// Walks to the null link, so every append costs a pass over the whole list.
MessageTickerEntry** LastLink() {
    MessageTickerEntry** link = &gMessageTicker;
    while (*link) link = &(*link)->next;
    return link;
}
}  // namespace

const RecordLayout kMessageTickerEntryLayout{"MessageTickerEntry", kTickerEntrySize, kTickerFields};

MessageTickerEntry* Screen_TickerAppend() {
    MessageTickerEntry* added = new MessageTickerEntry{};  // owned by the list until removed
    *LastLink() = added;
    ++gMessageTickerCount;
    return added;
}

// The text is cut to 255 bytes, and the entry is zero-initialised, so it always ends in a null.
// Starting at strip.right + 1 puts the text just outside the strip. The unique_ptr owns the entry
// until it is linked.
MessageTickerEntry* Screen_TickerAdd(std::string_view text, WorldObject* object) {
    if (gScreenId != SCREEN_BATTLE) return nullptr;
    ClipRect strip;
    if (!Ui_ElementRectById(gScreenRootWindow, kTickerStripId, &strip)) return nullptr;
    auto entry = std::make_unique<MessageTickerEntry>();
    size_t length = std::min(text.size(), sizeof entry->text - 1);
    std::memcpy(entry->text, text.data(), length);
    entry->width = TextWidth({entry->text, length});
    entry->x = strip.right + 1;
    entry->object = Obj_MakeRef(object);
    MessageTickerEntry* added = entry.release();  // owned by the list until removed
    *LastLink() = added;
    ++gMessageTickerCount;
    return added;
}

// Both ends count: a message at x 100 and 50 wide matches x from 100 to 150.
MessageTickerEntry* Screen_TickerFindAt(int32_t x) {
    for (MessageTickerEntry* m = gMessageTicker; m; m = m->next)
        if (m->x <= x && x <= m->x + m->width) return m;
    return nullptr;
}

// Walking the links treats the head and inner entries alike. A pointer not in the list changes
// nothing, and the count is untouched.
void Screen_TickerRemove(MessageTickerEntry* message) {
    for (MessageTickerEntry** link = &gMessageTicker; *link; link = &(*link)->next) {
        if (*link != message) continue;
        *link = message->next;
        std::unique_ptr<MessageTickerEntry> owned(message);
        --gMessageTickerCount;
        return;
    }
}

void Screen_TickerClear() {
    while (gMessageTicker) Screen_TickerRemove(gMessageTicker);
}
