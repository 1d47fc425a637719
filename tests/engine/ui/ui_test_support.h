#pragma once
// What the GUI tests share: a recorder of the events handlers receive, window templates, and a
// small sprite bank of solid frames of chosen sizes.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/files/file_library.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/gfx/sprite_bank_file.h"
#include "engine/shell/display.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "tests/support/gui_fixture.h"

struct RecordedEvent {
    int32_t code;
    UiWindow* window;
    UiElement* element;
    int32_t value;
};

inline std::vector<RecordedEvent>& Recorded() {
    static std::vector<RecordedEvent> events;
    return events;
}

inline int RecordEvent(UiEvent* event) {
    Recorded().push_back({event->code, event->window, event->element, event->value});
    return 0;
}

inline int CountEvents(int32_t code, const UiElement* element = nullptr) {
    int n = 0;
    for (const RecordedEvent& e : Recorded())
        if (e.code == code && (!element || e.element == element)) ++n;
    return n;
}

inline WindowTemplate MakeTemplate(uint32_t flags, ClipRect rect, int32_t contentWidth, int32_t contentHeight) {
    WindowTemplate t;
    t.flags = flags;
    t.rect = rect;
    t.contentWidth = contentWidth;
    t.contentHeight = contentHeight;
    return t;
}

// Every event bit, so the recorder sees all a window can get.
constexpr uint32_t kAllEvents = 0x1FFF0100;

// A bank "data/solid.spb" whose entry 0 holds one solid RLE frame per size (colour 100 + index)
// and whose entry 1 is a surface picture of the given size (colour 200, a 0 border column).
inline SpriteBank* LoadSolidBank(const std::vector<std::pair<int32_t, int32_t>>& sizes, int32_t pictureWidth = 8,
                                 int32_t pictureHeight = 8) {
    SpriteEntryImage frames;
    frames.name = "frames";
    for (size_t i = 0; i < sizes.size(); ++i) {
        auto [w, h] = sizes[i];
        std::vector<uint8_t> pixels(static_cast<size_t>(w * h), static_cast<uint8_t>(100 + i));
        frames.rleFrames.push_back({w, h, Sprite_EncodeRle(pixels, w, h, 0)});
    }
    SpriteEntryImage picture;
    picture.name = "picture";
    picture.rle = false;
    picture.width = pictureWidth;
    picture.height = pictureHeight;
    picture.pixels.assign(static_cast<size_t>(pictureWidth * pictureHeight), 200);
    std::vector<SpriteEntryImage> entries;
    entries.push_back(std::move(frames));
    entries.push_back(std::move(picture));
    File_Write("data/solid.spb", Sprite_WriteBank01(entries));
    return Sprite_LoadBank("data/solid.spb", true);
}

inline uint8_t BackPixel(int32_t x, int32_t y) {
    return gBackBuffer->memory[static_cast<size_t>(y) * gBackBuffer->pitch + x];
}
