#pragma once
// Layout files (".kxt", magic "KXT2"): named windows, each with its style, rectangle, content
// size and a tree of element descriptions whose images name a sprite bank's entries and frames.
// Screens create their windows by name; the shared layout "data/customcontrols.kxt" supplies the
// windows the toolkit grafts into elements ("VScroll", "HScroll", "WindowBorder").
//
// The file is outside input: every index is checked against the file before anything is built.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/ui_windows.h"

struct SpriteBank;
class Writer;

constexpr size_t kLayoutHeaderSize = 8;
constexpr size_t kLayoutWindowSize = 164;
constexpr size_t kElementTemplateSize = 120;
// Element trees deeper than this, or of more elements than the cap, are refused.
constexpr int kLayoutMaxDepth = 32;
constexpr int kLayoutMaxElements = 4096;
// A window whose rectangle or content size lies beyond this many pixels either way is refused, so
// that placing and sizing it cannot overflow.
constexpr int32_t kLayoutMaxCoordinate = 1 << 20;

struct LayoutWindowRecord {
    std::string name;
    std::string title;
    uint32_t flags = 0;
    ClipRect rect;
    int32_t contentWidth = 0;
    int32_t contentHeight = 0;
    int32_t firstElement = 0;
    int32_t elementCount = 0;
};

struct LayoutDesc {
    std::vector<LayoutWindowRecord> windows;
    std::vector<ElementTemplate> elements;
};

// Appends a window whose content is the size of its rectangle, its elements after those already
// in the layout; the new window's record, for any field left to set.
LayoutWindowRecord& Ui_AddLayoutWindow(LayoutDesc& layout, std::string_view name, uint32_t flags, ClipRect rect,
                                       std::span<const ElementTemplate> elements);
std::vector<uint8_t> Ui_WriteLayout(const LayoutDesc& layout);
// Reads every window record and element record; false (with one diagnostic line) when the file
// is too short for its window count.
bool Ui_ReadLayout(std::span<const uint8_t> file, LayoutDesc* out);
ElementTemplate Ui_ReadElementTemplate(std::span<const uint8_t> record);
void Ui_WriteElementTemplate(const ElementTemplate& element, Writer& writer);

// Creates the first window whose name equals `name` exactly, closed and at the back of the ring;
// null when there is none, its rectangle or content size is beyond kLayoutMaxCoordinate, or its
// element tree does not hold together.
UiWindow* Ui_CreateWindowFromLayout(std::span<const uint8_t> file, std::string_view name, UiHandler handler,
                                    SpriteBank* bank, UiWindow** ownerSlot);
void Ui_ResolveLayoutImage(UiImage* out, uint32_t image, uint8_t kind, SpriteBank* bank);
// Replaces the element's children with the elements of the shared layout's window `name`.
void Ui_GraftLayout(UiElement* element, std::string_view name);
