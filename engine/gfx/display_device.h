#pragma once
// The display device's state: the window, the flip chain, the palette, the GUI's banks and fonts
// and the text being edited. The shell makes and runs the device; the toolkit draws with it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/surface.h"

class Backend;
struct SpriteBank;
struct SpriteBankEntry;
struct AnimBank;
struct AnimNode;
struct FontEntry;
struct UiElement;

// What the text being edited in a field is (the keyboard path edits it in place).
struct TextEditState {
    char* buffer = nullptr;
    UiElement* element = nullptr;
    int32_t capacity = 0;
    int32_t usedSize = 0;
    int32_t caret = 0;
    int32_t reserved = 0;
    bool replaceOnType = false;  // the text is a placeholder: the first key typed replaces it
};

struct DisplayDevice {
    Backend* window = nullptr;   // null when the request asked for no window
    Surface* primary = nullptr;  // front of the flip chain
    Surface* backBuffer = nullptr;
    Palette palette{};  // the entries the display shows
    bool hasMouse = false;
    int32_t videoThread = -1;
    SpriteBank* guiBank = nullptr;
    SpriteBankEntry* gadgetEntry = nullptr;
    SpriteBankEntry* backgroundEntry = nullptr;
    AnimBank* cursorAnims = nullptr;
    SpriteBank* cursorBank = nullptr;
    AnimNode* cursorNode = nullptr;
    SpriteBank* fontBank = nullptr;
    FontEntry* fontTable = nullptr;
    const uint8_t* blendTable = nullptr;
    uint32_t flags = 0;
    std::string title;
    int32_t width = 0;
    int32_t height = 0;
    ClipRect screenRect;
    std::vector<uint8_t> sharedLayout;
    TextEditState textEdit;
    bool ownsInstanceLock = false;
};

extern DisplayDevice* gDisplay;
// Mirrors of the device's surfaces, refreshed whenever the flip chain is rebuilt.
extern Surface* gPrimarySurface;
extern Surface* gBackBuffer;
// A 640 x 640 work surface several screens share.
extern Surface* gScratchSurface;
