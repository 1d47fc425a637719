/*
 * Reads, writes and instantiates GUI layout files. A file holds a header with a four-byte tag and
 * a window count, then fixed-size window records, then fixed-size element templates whose
 * firstChild and childCount fields index one shared element area. Ui_WriteLayout and the readers
 * share the same field order, so a change to one must be matched in the other.
 * Ui_CreateWindowFromLayout finds a window by name, checks its sizes and its element tree with
 * TreeCheck, then builds the window and recursively adds elements under its client element.
 * Ui_GraftLayout uses it to move a layout's elements into an existing element.
 */
#include "engine/ui/ui_layout.h"

#include <cstring>

#include "engine/core/debug_link.h"
#include "engine/core/locks.h"
#include "engine/core/wire.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/sprite_bank.h"

namespace {
// Size of every name and title field in the file; copies into char arrays take at most kNameSize -
// 1 bytes.
constexpr size_t kNameSize = 64;

// What the element area of a file holds: its records, as many as fit whole.
struct ElementArea {
    std::span<const uint8_t> bytes;
    // Counts whole records only, so a trailing partial record is ignored.
    size_t count = 0;
};

std::span<const uint8_t> RecordAt(const ElementArea& area, size_t index) {
    // Callers keep index below area.count, since a subspan beyond the span is undefined behaviour.
    return area.bytes.subspan(index * kElementTemplateSize, kElementTemplateSize);
}

// Refuses ranges outside the area, records that are their own ancestors, and trees too deep or
// too large to build.
class TreeCheck {
public:
    explicit TreeCheck(const ElementArea& area) : area_(area) {}

    // Returns null when the range and everything under it is acceptable, otherwise the reason.
    const char* Check(int64_t first, int64_t count) { return Range(first, count, 0); }

private:
    const char* Range(int64_t first, int64_t count, int depth) {
        // An empty range passes whatever its first index is, so childless records may carry any
        // firstChild.
        if (count == 0) return nullptr;
        // Computed in 64 bits so an int32 first plus a uint32 count cannot wrap: first 10 with
        // count 5 needs at least 15 records.
        if (first < 0 || count < 0 || static_cast<uint64_t>(first + count) > area_.count)
            return "an element range lies outside the file";
        if (depth >= kLayoutMaxDepth) return "the element tree is too deep";
        for (int64_t i = first; i < first + count; ++i) {
            // total_ counts every visit across the whole check, so a subtree reached from two
            // parents counts twice, just as AddLayoutElements would build it twice.
            if (++total_ > kLayoutMaxElements) return "the element tree has too many elements";
            // ancestors_ holds the path from the root range down to here, so a cycle is reported
            // as a cycle rather than as excess depth.
            if (IsAncestor(i)) return "an element is its own descendant";
            ElementTemplate record = Ui_ReadElementTemplate(RecordAt(area_, static_cast<size_t>(i)));
            ancestors_.push_back(i);
            const char* why = Range(record.firstChild, record.childCount, depth + 1);
            ancestors_.pop_back();
            if (why) return why;
        }
        return nullptr;
    }

    bool IsAncestor(int64_t index) const {
        for (int64_t a : ancestors_)
            if (a == index) return true;
        return false;
    }

    const ElementArea& area_;
    std::vector<int64_t> ancestors_;
    int total_ = 0;
};

// The window records of a file, or nullopt (with a diagnostic) when they do not fit in it.
bool WindowArea(std::span<const uint8_t> file, int32_t* count, ElementArea* area) {
    Reader reader(file);
    reader.skip(4);
    int32_t n = reader.i32();
    // The count must fit whole window records into what follows the header; everything after those
    // records is the element area.
    if (!reader.ok() || n < 0 || static_cast<uint64_t>(n) > (file.size() - kLayoutHeaderSize) / kLayoutWindowSize) {
        Debug_Print("Layout file refused: its window count does not fit in the file.\n");
        return false;
    }
    size_t elementStart = kLayoutHeaderSize + static_cast<size_t>(n) * kLayoutWindowSize;
    *count = n;
    area->bytes = file.subspan(elementStart);
    area->count = area->bytes.size() / kElementTemplateSize;
    return true;
}

// Reads the fields in the order Ui_WriteLayout writes them.
LayoutWindowRecord ReadWindowRecord(std::span<const uint8_t> record) {
    Reader reader(record);
    LayoutWindowRecord w;
    w.name = reader.fixedString(kNameSize);
    w.title = reader.fixedString(kNameSize);
    w.flags = reader.u32();
    w.rect.left = reader.i32();
    w.rect.top = reader.i32();
    w.rect.right = reader.i32();
    w.rect.bottom = reader.i32();
    w.contentWidth = reader.i32();
    w.contentHeight = reader.i32();
    w.firstElement = reader.i32();
    w.elementCount = reader.i32();
    return w;
}

// Applies a symmetric limit to coordinates and content sizes, with both ends included.
bool WithinLimit(int32_t value) { return value >= -kLayoutMaxCoordinate && value <= kLayoutMaxCoordinate; }

bool SizesInRange(const LayoutWindowRecord& w) {
    return WithinLimit(w.rect.left) && WithinLimit(w.rect.top) && WithinLimit(w.rect.right) &&
           WithinLimit(w.rect.bottom) && WithinLimit(w.contentWidth) && WithinLimit(w.contentHeight);
}

// Builds elements recursively under parent with no bounds checks of its own, so the range must
// pass TreeCheck first. An element that Ui_NewChild fails to create is skipped together with its
// children.
void AddLayoutElements(const ElementArea& area, int32_t first, uint32_t count, UiElement* parent, SpriteBank* bank) {
    for (uint32_t i = 0; i < count; ++i) {
        ElementTemplate record = Ui_ReadElementTemplate(RecordAt(area, static_cast<size_t>(first) + i));
        UiElement* element = Ui_NewChild(parent);
        if (!element) continue;
        std::memcpy(element->name, record.name, sizeof element->name);
        element->kinds = record.kinds;
        element->rect = record.rect;
        element->flags = record.flags;
        element->id = record.id;
        element->value = record.value;
        // Each of the four image slots is resolved by its own kind.
        for (int slot = 0; slot < 4; ++slot)
            Ui_ResolveLayoutImage(&element->images[slot], record.images[slot], record.kinds[slot], bank);
        if (record.childCount) AddLayoutElements(area, record.firstChild, record.childCount, element, bank);
    }
}

void ClearChildren(UiElement* element) {
    while (element->firstChild) Ui_DestroyElement(element->firstChild->prev);
}

// Every descendant with the client area's id goes, so a grafted window brings no second one.
void DestroyClientIds(UiElement* element) {
    // Searches again after every destroy until no element with the id is found.
    while (UiElement* client = Ui_FindElement(element->firstChild, element->childCount, UIID_CLIENT, true))
        Ui_DestroyElement(client);
}
}  // namespace

ElementTemplate Ui_ReadElementTemplate(std::span<const uint8_t> record) {
    Reader reader(record);
    ElementTemplate t;
    t.firstChild = reader.i32();
    t.childCount = reader.u32();
    std::string name = reader.fixedString(kNameSize);
    // Mirrors Ui_WriteElementTemplate field for field; the name is cut to 63 bytes.
    std::memcpy(t.name, name.data(), std::min(name.size(), kNameSize - 1));
    for (uint8_t& kind : t.kinds) kind = reader.u8();
    for (uint32_t& image : t.images) image = reader.u32();
    t.rect.left = reader.i32();
    t.rect.top = reader.i32();
    t.rect.right = reader.i32();
    t.rect.bottom = reader.i32();
    t.flags = reader.u32();
    t.id = reader.i32();
    t.value = reader.i32();
    return t;
}

void Ui_WriteElementTemplate(const ElementTemplate& element, Writer& writer) {
    writer.i32(element.firstChild);
    writer.u32(element.childCount);
    // The name's length stops at 64 bytes even when the array holds no terminator.
    writer.fixedString({element.name, strnlen(element.name, kNameSize)}, kNameSize);
    for (uint8_t kind : element.kinds) writer.u8(kind);
    for (uint32_t image : element.images) writer.u32(image);
    writer.i32(element.rect.left);
    writer.i32(element.rect.top);
    writer.i32(element.rect.right);
    writer.i32(element.rect.bottom);
    writer.u32(element.flags);
    writer.i32(element.id);
    writer.i32(element.value);
}

LayoutWindowRecord& Ui_AddLayoutWindow(LayoutDesc& layout, std::string_view name, uint32_t flags, ClipRect rect,
                                       std::span<const ElementTemplate> elements) {
    LayoutWindowRecord& w = layout.windows.emplace_back();
    w.name = name;
    w.flags = flags;
    w.rect = rect;
    // Content size is the rect's inclusive size, so rect 0,0,199,99 gives 200 by 100.
    w.contentWidth = rect.right - rect.left + 1;
    w.contentHeight = rect.bottom - rect.top + 1;
    w.firstElement = static_cast<int32_t>(layout.elements.size());
    w.elementCount = static_cast<int32_t>(elements.size());
    // Templates are appended as given, so their firstChild values must already index the whole
    // element area rather than this window's block.
    layout.elements.insert(layout.elements.end(), elements.begin(), elements.end());
    return w;
}

std::vector<uint8_t> Ui_WriteLayout(const LayoutDesc& layout) {
    Writer writer;
    // Writes the tag, the window count, every window record and then every element template in one
    // area, the order WindowArea and ReadWindowRecord expect.
    writer.fixedString("KXT2", 4);
    writer.i32(static_cast<int32_t>(layout.windows.size()));
    for (const LayoutWindowRecord& w : layout.windows) {
        writer.fixedString(w.name, kNameSize);
        writer.fixedString(w.title, kNameSize);
        writer.u32(w.flags);
        writer.i32(w.rect.left);
        writer.i32(w.rect.top);
        writer.i32(w.rect.right);
        writer.i32(w.rect.bottom);
        writer.i32(w.contentWidth);
        writer.i32(w.contentHeight);
        writer.i32(w.firstElement);
        writer.i32(w.elementCount);
    }
    for (const ElementTemplate& element : layout.elements) Ui_WriteElementTemplate(element, writer);
    return writer.take();
}

bool Ui_ReadLayout(std::span<const uint8_t> file, LayoutDesc* out) {
    int32_t count = 0;
    ElementArea area;
    if (!WindowArea(file, &count, &area)) return false;
    // out is cleared only after the header checks pass, so a refused file leaves it unchanged.
    // Every whole element record is read, without TreeCheck.
    out->windows.clear();
    out->elements.clear();
    for (int32_t i = 0; i < count; ++i)
        out->windows.push_back(ReadWindowRecord(
            file.subspan(kLayoutHeaderSize + static_cast<size_t>(i) * kLayoutWindowSize, kLayoutWindowSize)));
    for (size_t i = 0; i < area.count; ++i) out->elements.push_back(Ui_ReadElementTemplate(RecordAt(area, i)));
    return true;
}

UiWindow* Ui_CreateWindowFromLayout(std::span<const uint8_t> file, std::string_view name, UiHandler handler,
                                    SpriteBank* bank, UiWindow** ownerSlot) {
    int32_t count = 0;
    ElementArea area;
    // name must be shorter than 64 bytes. Only the first record with a matching name is tried; if
    // that record is refused, null is returned without looking further.
    if (file.empty() || name.size() >= kNameSize || !WindowArea(file, &count, &area)) return nullptr;
    for (int32_t i = 0; i < count; ++i) {
        auto raw = file.subspan(kLayoutHeaderSize + static_cast<size_t>(i) * kLayoutWindowSize, kLayoutWindowSize);
        // A name without its terminator is compared over the whole 64-byte field and matches nothing.
        if (strnlen(reinterpret_cast<const char*>(raw.data()), kNameSize) != name.size() ||
            std::memcmp(raw.data(), name.data(), name.size()) != 0)
            continue;
        LayoutWindowRecord record = ReadWindowRecord(raw);
        if (!SizesInRange(record)) {
            Debug_Printf("Layout window \"%s\" refused: its rectangle or content size is out of range.\n",
                         record.name.c_str());
            return nullptr;
        }
        if (const char* why = TreeCheck(area).Check(record.firstElement, record.elementCount)) {
            Debug_Printf("Layout window \"%s\" refused: %s.\n", record.name.c_str(), why);
            return nullptr;
        }
        WindowTemplate tmpl;
        tmpl.contentWidth = record.contentWidth;
        tmpl.contentHeight = record.contentHeight;
        tmpl.rect = record.rect;
        tmpl.flags = record.flags;
        tmpl.handler = handler;
        std::memcpy(tmpl.title, record.title.data(), std::min(record.title.size(), kNameSize - 1));
        // gUiLock is taken only around creation and element building; the checks before it read
        // just the file.
        LockGuard lock(gUiLock);
        UiWindow* window = Ui_CreateWindow(&tmpl, ownerSlot);
        if (!window) return nullptr;
        UiElement* client = Ui_FindWindowElement(window, UIID_CLIENT);
        // Without a client element, the window is returned without its name or its layout
        // elements.
        if (client) {
            std::memcpy(window->name, record.name.data(), std::min(record.name.size(), kNameSize - 1));
            if (record.elementCount)
                AddLayoutElements(area, record.firstElement, static_cast<uint32_t>(record.elementCount), client, bank);
        }
        return window;
    }
    return nullptr;
}

void Ui_ResolveLayoutImage(UiImage* out, uint32_t image, uint8_t kind, SpriteBank* bank) {
    *out = {};
    switch (kind) {
        case IMG_SPRITE:
        case IMG_TINTED_SPRITE: {
            // Sprite images pack the bank entry in the low 16 bits and the frame in the high 16,
            // so 0x00030002 is entry 2, frame 3. An entry or frame outside the bank leaves the
            // image empty.
            uint16_t entry = static_cast<uint16_t>(image & 0xFFFF);
            uint16_t frame = static_cast<uint16_t>(image >> 16);
            if (bank && entry < bank->entries.size() && frame < bank->entries[entry].frameCount)
                out->sprite = {bank, entry, frame};
            break;
        }
        case IMG_PICTURE:
            // A picture uses the whole value as an entry, with frame 0.
            if (bank && image < bank->entries.size()) out->sprite = {bank, static_cast<uint16_t>(image), 0};
            break;
        case IMG_COLOUR: out->colour = image; break;
        // Unknown kinds keep the empty image set at the top.
        default: break;
    }
}

// Builds the named window from the display's shared layout as a temporary window with no handler
// or owner slot. Its client's children replace element's old children, and the temporary window is
// then destroyed. Nothing changes if the window cannot be built.
void Ui_GraftLayout(UiElement* element, std::string_view name) {
    if (!element || !gDisplay) return;
    LockGuard lock(gUiLock);
    UiWindow* window = Ui_CreateWindowFromLayout(gDisplay->sharedLayout, name, nullptr, gDisplay->guiBank, nullptr);
    if (!window) return;
    if (UiElement* client = Ui_FindWindowElement(window, UIID_CLIENT)) {
        ClearChildren(element);
        while (client->firstChild) Ui_MoveElement(client->firstChild, element);
        element->flags |= EF_CONTAINER;
    }
    // Runs even when the temporary window has no client, clearing any UIID_CLIENT descendants that
    // element already had.
    DestroyClientIds(element);
    Ui_DestroyWindow(window);
}
