/*
 * Creates, links, finds, measures and destroys the GUI element tree, and sets element images,
 * state flags and text. A parent's children, or a window's top-level elements, form a circular
 * doubly linked ring whose head pointer and count sit side by side. RingOf picks that ring, and
 * AppendToRing and UnlinkFromRing keep the links, the head and the count in step, so every walk
 * bounded by a count meets each member once. Rectangles are stored relative to the parent and
 * resolved on demand by climbing to the window. Creation, destruction, moving, image setting and
 * text setting take gUiLock; the kind and flag setters take none. Template records fill elements
 * recursively by index into one flat record array.
 */
#include "engine/ui/ui_element.h"

#include <cstring>

#include "engine/core/locks.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/font.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_text_edit.h"
#include "engine/ui/ui_video.h"
#include "engine/ui/ui_windows.h"

namespace {
// The ring an element belongs to: its parent's children, or its window's top-level elements.
struct RingRef {
    // Address of the head pointer, so an edit can replace the head itself; it is null for an empty
    // ring.
    UiElement** first;
    // The count kept beside the head; every append and unlink adjusts it, so walks bounded by it
    // match the ring.
    int32_t* count;
};

// A child uses its parent's ring whatever its window field holds; only an element with no parent
// uses its window's list.
RingRef RingOf(UiElement* element) {
    if (element->parent) return {&element->parent->firstChild, &element->parent->childCount};
    return {&element->window->firstElement, &element->window->elementCount};
}

// Appends at the tail, just before the head: with ring A,B and head A, a new C gets next A and
// prev B, giving A,B,C. An empty ring makes the element its own neighbour and the head.
void AppendToRing(RingRef ring, UiElement* element) {
    UiElement*& first = *ring.first;
    if (!first) {
        first = element;
        element->next = element->prev = element;
    } else {
        element->next = first;
        element->prev = first->prev;
        first->prev->next = element;
        first->prev = element;
    }
    ++*ring.count;
}

// A ring of one is recognised by next pointing to itself, and the head is cleared. Removing the
// head moves the head to the old second element, and the links are nulled so the element no longer
// points into the ring.
void UnlinkFromRing(RingRef ring, UiElement* element) {
    UiElement*& first = *ring.first;
    if (element->next == element) {
        first = nullptr;
    } else {
        element->prev->next = element->next;
        element->next->prev = element->prev;
        if (first == element) first = element->next;
    }
    element->next = element->prev = nullptr;
    --*ring.count;
}

// Climbs from element through its parents and reports whether candidate is the element itself or
// one of its ancestors; a null element gives false.
bool IsSelfOrAncestor(const UiElement* candidate, const UiElement* element) {
    for (const UiElement* e = element; e; e = e->parent)
        if (e == candidate) return true;
    return false;
}

// The same image goes into all four state slots under the lock; the kinds are untouched, so each
// slot's kind still decides which member is read.
void SetAllImages(UiElement* element, const UiImage& image) {
    if (!element) return;
    LockGuard lock(gUiLock);
    element->images.fill(image);
}

// Unpacks a template image: the low 16 bits give the entry and the high 16 bits the frame, so
// 0x00120000 is entry 0, frame 18. The bank is the display's GUI bank, or null without a display.
SpriteRef GadgetRef(uint32_t image) {
    SpriteRef ref;
    ref.bank = gDisplay ? gDisplay->guiBank : nullptr;
    ref.entry = static_cast<uint16_t>(image & 0xFFFF);
    ref.frame = static_cast<uint16_t>(image >> 16);
    return ref;
}

// The element's own ring walked with its children first, as the rebinding wants.
void RebindElement(UiElement* element, const SpriteBank* oldBank, SpriteBank* newBank) {
    // Descendants are rebound first through the count-bounded walk, then this element's own four
    // slots.
    Ui_RebindImages(element->firstChild, element->childCount, oldBank, newBank);
    for (int slot = 0; slot < 4; ++slot) {
        uint8_t kind = element->kinds[slot];
        SpriteRef& ref = element->images[slot].sprite;
        // Only slots whose kind reads the sprite member are changed; any other kind leaves its
        // sprite field as it is.
        bool sprite = kind == IMG_SPRITE || kind == IMG_TINTED_SPRITE || kind == IMG_PICTURE;
        // References into any bank other than the old one are left alone.
        if (sprite && ref.bank == oldBank) ref.bank = newBank;
    }
}
}  // namespace

// Appends a new element at the end of the window's top-level elements, marked EF_TOP_LEVEL; a null
// window gives null and allocates nothing.
UiElement* Ui_NewTopElement(UiWindow* window) {
    if (!window) return nullptr;
    LockGuard lock(gUiLock);
    auto* element = new UiElement;  // freed by Ui_DestroyElement
    element->window = window;
    element->flags = EF_TOP_LEVEL;
    AppendToRing({&window->firstElement, &window->elementCount}, element);
    return element;
}

// Ids count on from the last sibling: after children with ids 0, 1 and 7 the new one gets 8, and
// the first child gets 0.
UiElement* Ui_NewChild(UiElement* parent) {
    if (!parent) return nullptr;
    LockGuard lock(gUiLock);
    auto* element = new UiElement;  // freed by Ui_DestroyElement
    // The window stays null; Ui_OwnerWindow reaches the window through the top ancestor instead.
    element->parent = parent;
    // A layout may give the last sibling any id; the next one wraps as 32 bits do.
    element->id =
        parent->firstChild ? static_cast<int32_t>(static_cast<uint32_t>(parent->firstChild->prev->id) + 1) : 0;
    AppendToRing({&parent->firstChild, &parent->childCount}, element);
    return element;
}

// The parent is found by a recursive search of the whole window; a missing id passes null on,
// which gives null.
UiElement* Ui_NewChildById(UiWindow* window, int32_t id) { return Ui_NewChild(Ui_FindWindowElement(window, id)); }

// The model's id replaces the one counted from the siblings; a null model leaves the bare new
// child.
UiElement* Ui_NewChildFrom(UiElement* parent, const UiElement* model) {
    UiElement* element = Ui_NewChild(parent);
    if (!element || !model) return element;
    std::memcpy(element->name, model->name, sizeof element->name);
    element->images = model->images;
    element->rect = model->rect;
    element->flags = model->flags;
    element->id = model->id;
    element->value = model->value;
    return element;
}

// Leaves out untouched for any kind but IMG_SPRITE, for a missing bank, and for an entry or frame
// out of range, so a caller wanting an empty slot must clear it first. The frame is checked
// against frameCount without loading the entry.
void Ui_ResolveGadgetImage(UiImage* out, uint32_t image, uint8_t kind) {
    if (kind != IMG_SPRITE) return;
    SpriteRef ref = GadgetRef(image);
    if (!ref.bank || ref.entry >= ref.bank->entries.size()) return;
    if (ref.frame >= ref.bank->entries[ref.entry].frameCount) return;
    out->sprite = ref;
}

// Creates count children from consecutive records starting at first: first 21 with count 3 reads
// records 21, 22 and 23. A negative first creates none, and a range running past recordCount stops
// at the end after creating the ones before it.
void Ui_AddTemplateChildren(const ElementTemplate* records, size_t recordCount, UiElement* parent, int32_t first,
                            uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        size_t index = static_cast<size_t>(first) + i;
        if (first < 0 || index >= recordCount) return;
        const ElementTemplate& record = records[index];
        UiElement* element = Ui_NewChild(parent);
        // Filling a child may add its own children in turn, so nesting in the records becomes
        // nesting in the tree.
        if (element) Ui_FillFromTemplate(element, record, records, recordCount);
    }
}

void Ui_FillFromTemplate(UiElement* element, const ElementTemplate& record, const ElementTemplate* records,
                         size_t recordCount) {
    // All 64 bytes are copied and the last one is forced to a terminator, so a record name without
    // one is cut at 63 characters.
    std::memcpy(element->name, record.name, sizeof element->name);
    element->name[63] = '\0';
    element->kinds = record.kinds;
    element->rect = record.rect;
    element->flags = record.flags;
    element->id = record.id;
    // Each slot is resolved by its own kind, so slots of other kinds keep the new element's empty
    // image.
    for (int slot = 0; slot < 4; ++slot)
        Ui_ResolveGadgetImage(&element->images[slot], record.images[slot], record.kinds[slot]);
    if (record.childCount) Ui_AddTemplateChildren(records, recordCount, element, record.firstChild, record.childCount);
}

// Ends an edit, unlinks the element, frees its subtree, drops its video and hot-element standing,
// then deletes it; null does nothing.
void Ui_DestroyElement(UiElement* element) {
    if (!element) return;
    LockGuard lock(gUiLock);
    // An edit of this element or of one below it ends first, so no key writes into freed text.
    if (gDisplay && IsSelfOrAncestor(element, gDisplay->textEdit.element)) Input_EndTextEdit();
    // After this unlink, each recursive call removes the current last child from this element's
    // ring, so the loop below ends once firstChild becomes null.
    UnlinkFromRing(RingOf(element), element);
    while (element->firstChild) Ui_DestroyElement(element->firstChild->prev);
    // The surface goes with the element whatever the keep flag says, and no video slot may keep
    // a freed element.
    element->flags &= ~EF_WRAP_TEXT;
    Ui_StopVideoInElement(element);
    // The recursion reaches each descendant too, so whichever freed element was hot is cleared
    // after the idle state is set.
    if (element == gUiHotElement) {
        Ui_SetIdle();
        gUiHotElement = nullptr;
    }
    delete element;
}

// Searches only the direct children of element, or, when element is null, the window's top-level
// elements. A missing id gives null, which Ui_DestroyElement ignores.
void Ui_DestroyChildById(UiWindow* window, UiElement* element, int32_t id) {
    LockGuard lock(gUiLock);
    if (element)
        Ui_DestroyElement(Ui_FindElement(element->firstChild, element->childCount, id, false));
    else if (window)
        Ui_DestroyElement(Ui_FindElement(window->firstElement, window->elementCount, id, false));
}

// The element keeps its id, subtree and flags except EF_TOP_LEVEL, and loses its window, since a
// child reaches its window through its ancestors. It lands at the tail of the new parent's ring.
void Ui_MoveElement(UiElement* element, UiElement* newParent) {
    LockGuard lock(gUiLock);
    UnlinkFromRing(RingOf(element), element);
    element->parent = newParent;
    element->window = nullptr;
    element->flags &= ~EF_TOP_LEVEL;
    AppendToRing({&newParent->firstChild, &newParent->childCount}, element);
}

// Walks count elements from first, and also stops on a null link. With recursive set it is a
// depth-first search in which an element is tested before its children and a child before later
// siblings; the first match wins.
UiElement* Ui_FindElement(UiElement* first, int32_t count, int32_t id, bool recursive) {
    LockGuard lock(gUiLock);
    UiElement* element = first;
    for (int32_t i = 0; i < count && element; ++i, element = element->next) {
        if (element->id == id) return element;
        if (recursive && element->firstChild) {
            if (UiElement* found = Ui_FindElement(element->firstChild, element->childCount, id, true)) return found;
        }
    }
    return nullptr;
}

// Searches every top-level element and all their descendants, so both frame gadgets and layout
// elements inside the client are found, with the first match in ring order winning.
UiElement* Ui_FindWindowElement(const UiWindow* window, int32_t id) {
    if (!window) return nullptr;
    return Ui_FindElement(window->firstElement, window->elementCount, id, true);
}

// Looks only one level under the client element, so equal ids deeper in the tree are never
// returned.
UiElement* Ui_FindLayoutElement(const UiWindow* window, int32_t id) {
    UiElement* client = Ui_FindWindowElement(window, UIID_CLIENT);
    return client ? Ui_FindElement(client->firstChild, client->childCount, id, false) : nullptr;
}

UiWindow* Ui_OwnerWindow(const UiElement* element) {
    if (!element) return nullptr;
    while (element->parent) element = element->parent;
    return element->window;
}

// False for a top-level element, the client included; true only when the topmost ancestor has the
// client id.
bool Ui_InClientArea(const UiElement* element) {
    if (!element || !element->parent) return false;
    while (element->parent) element = element->parent;
    return element->id == UIID_CLIENT;
}

// With parent {10,20,109,219}, rect {4,18,-19,-19} gives left 14, top 38, right 109+1-19=91 and
// bottom 219+1-19=201, so -1 lands on the parent's far edge itself.
ClipRect Ui_ResolveRect(const ClipRect& rect, const ClipRect& parent) {
    auto along = [](int32_t c, int32_t low, int32_t high) { return c >= 0 ? low + c : high + 1 + c; };
    return {along(rect.left, parent.left, parent.right), along(rect.top, parent.top, parent.bottom),
            along(rect.right, parent.left, parent.right), along(rect.bottom, parent.top, parent.bottom)};
}

// Resolves recursively up to the window; top-level rectangles resolve against the window's rect. A
// null element, or a root with no window, gives an all-zero rect and false.
bool Ui_ElementRect(const UiElement* element, ClipRect* out) {
    if (!element) {
        *out = {0, 0, 0, 0};
        return false;
    }
    if (!element->parent) {
        if (!element->window) {
            *out = {0, 0, 0, 0};
            return false;
        }
        const UiWindow* window = element->window;
        *out = Ui_ResolveRect(element->rect, window->rect);
        // The client moves by the scroll offset and takes the content's size: with visible.top 40
        // and contentHeight 500, its top rises by 40 and its bottom lies 500 below that.
        if (element->id == UIID_CLIENT) {
            out->left -= window->visible.left;
            out->top -= window->visible.top;
            out->right = out->left + window->contentWidth;
            out->bottom = out->top + window->contentHeight;
        }
        return true;
    }
    ClipRect parent;
    if (!Ui_ElementRect(element->parent, &parent)) {
        *out = {0, 0, 0, 0};
        return false;
    }
    *out = Ui_ResolveRect(element->rect, parent);
    return true;
}

bool Ui_ElementRectById(const UiWindow* window, int32_t id, ClipRect* out) {
    UiElement* element = Ui_FindWindowElement(window, id);
    if (!element) return false;
    return Ui_ElementRect(element, out);
}

// The first set flag in that order wins, so flags with both EF_STATE2 and EF_DISABLED give slot 2;
// slot 0 is normal and slot 3 is disabled.
int Ui_CurrentSlot(const UiElement* element) {
    if (element->flags & EF_STATE1) return 1;
    if (element->flags & EF_STATE2) return 2;
    if (element->flags & EF_DISABLED) return 3;
    return 0;
}

uint8_t Ui_CurrentImageKind(const UiElement* element) { return element->kinds[Ui_CurrentSlot(element)]; }

UiImage* Ui_CurrentImage(UiElement* element) { return &element->images[Ui_CurrentSlot(element)]; }

// Bank and entry are checked before the entry is touched, and the frame before loading, so an
// out-of-range frame never loads the entry; after loading, the frame is checked against the frames
// actually present.
const SpriteFrame* Ui_ResolveSprite(const SpriteRef& ref) {
    if (!ref.bank || ref.entry >= ref.bank->entries.size()) return nullptr;
    SpriteBankEntry& entry = ref.bank->entries[ref.entry];
    if (ref.frame >= entry.frameCount || !Sprite_LoadEntry(&entry)) return nullptr;
    return ref.frame < entry.frames.size() ? &entry.frames[ref.frame] : nullptr;
}

// A picture uses the entry only, with no frame check, and counts only when the entry loads and has
// a surface.
SpriteBankEntry* Ui_ResolvePicture(const SpriteRef& ref) {
    if (!ref.bank || ref.entry >= ref.bank->entries.size()) return nullptr;
    SpriteBankEntry& entry = ref.bank->entries[ref.entry];
    if (!Sprite_LoadEntry(&entry) || !entry.surface) return nullptr;
    return &entry;
}

// Each setter writes one fresh image into all four slots, so members it doesn't name are zeroed:
// setting a sprite drops any anim, routine or colour. Sprites and pictures share the sprite
// member; the slot kinds decide how it is read.
void Ui_SetSprite(UiElement* element, SpriteRef sprite) { SetAllImages(element, {sprite, nullptr, nullptr, 0}); }
void Ui_SetPicture(UiElement* element, SpriteRef picture) { SetAllImages(element, {picture, nullptr, nullptr, 0}); }
void Ui_SetAnim(UiElement* element, AnimPlayer* anim) { SetAllImages(element, {{}, anim, nullptr, 0}); }
void Ui_SetDrawFn(UiElement* element, UiDrawFn draw) { SetAllImages(element, {{}, nullptr, draw, 0}); }

// Kinds and routine both cover all four slots; the kinds are set without the lock, the routine
// under it.
void Ui_InstallDrawFn(UiElement* element, UiDrawFn draw) {
    if (!element) return;
    Ui_SetImageKinds(element, IMG_DRAW_FN);
    Ui_SetDrawFn(element, draw);
}

void Ui_InstallDrawFnById(UiWindow* window, int32_t id, UiDrawFn draw) {
    Ui_InstallDrawFn(Ui_FindWindowElement(window, id), draw);
}
void Ui_SetColour(UiElement* element, uint32_t colour) { SetAllImages(element, {{}, nullptr, nullptr, colour}); }
void Ui_ClearImages(UiElement* element) { SetAllImages(element, {}); }

void Ui_SetSpriteById(UiWindow* window, int32_t id, SpriteRef sprite) {
    Ui_SetSprite(Ui_FindWindowElement(window, id), sprite);
}

void Ui_SetPictureById(UiWindow* window, int32_t id, SpriteRef picture) {
    Ui_SetPicture(Ui_FindWindowElement(window, id), picture);
}

void Ui_SetAnimById(UiWindow* window, int32_t id, AnimPlayer* anim) {
    Ui_SetAnim(Ui_FindWindowElement(window, id), anim);
}

void Ui_SetDrawFnById(UiWindow* window, int32_t id, UiDrawFn draw) {
    Ui_SetDrawFn(Ui_FindWindowElement(window, id), draw);
}

void Ui_SetColourById(UiWindow* window, int32_t id, uint32_t colour) {
    Ui_SetColour(Ui_FindWindowElement(window, id), colour);
}

void Ui_ClearImagesById(UiWindow* window, int32_t id) { Ui_ClearImages(Ui_FindWindowElement(window, id)); }

// Sets all four slot kinds without the lock and without changing the images.
void Ui_SetImageKinds(UiElement* element, uint8_t kind) {
    if (element) element->kinds.fill(kind);
}

void Ui_SetImageKindsById(UiWindow* window, int32_t id, uint8_t kind) {
    Ui_SetImageKinds(Ui_FindWindowElement(window, id), kind);
}

namespace {
// Returns its argument so that calls can chain; null passes through unchanged.
UiElement* SetFlag(UiElement* element, uint32_t flag, bool on) {
    if (!element) return element;
    if (on)
        element->flags |= flag;
    else
        element->flags &= ~flag;
    return element;
}
}  // namespace

UiElement* Ui_SetState1(UiElement* element) { return SetFlag(element, EF_STATE1, true); }
UiElement* Ui_ClearState1(UiElement* element) { return SetFlag(element, EF_STATE1, false); }
UiElement* Ui_SetState2(UiElement* element) { return SetFlag(element, EF_STATE2, true); }
UiElement* Ui_ClearState2(UiElement* element) { return SetFlag(element, EF_STATE2, false); }
// Hiding only sets the flag; the subtree stays in the tree and findable by id.
UiElement* Ui_HideElement(UiElement* element) { return SetFlag(element, EF_HIDDEN, true); }
UiElement* Ui_ShowElement(UiElement* element) { return SetFlag(element, EF_HIDDEN, false); }
UiElement* Ui_DisableElement(UiElement* element) { return SetFlag(element, EF_DISABLED, true); }
UiElement* Ui_EnableElement(UiElement* element) { return SetFlag(element, EF_DISABLED, false); }

// Any edit of this element ends first, since its buffer is replaced. The buffer is zero-filled, so
// its text starts empty; capacity 0 leaves no buffer, and a later heap write returns
// UI_TEXT_NO_BUFFER.
void Ui_AllocHeapText(UiElement* element, size_t capacity) {
    if (!element) return;
    LockGuard lock(gUiLock);
    if (gDisplay && gDisplay->textEdit.element == element) Input_EndTextEdit();
    element->heapText.assign(capacity, '\0');
    element->flags |= EF_HEAP_TEXT;
}

// Returns 0 on success or a negative UI_TEXT code; a null text clears the chosen buffer. The name
// takes at most 63 characters plus the terminator, so 64 or more return UI_TEXT_TOO_LONG and leave
// it as it was.
int Ui_SetElementText(UiElement* element, const char* text, bool heap) {
    if (!element) return UI_TEXT_NO_ELEMENT;
    LockGuard lock(gUiLock);
    if (!heap) {
        if (!text) {
            element->name[0] = '\0';
            return 0;
        }
        // Measurement stops at the buffer size, so an overlong text is never scanned past 64
        // bytes.
        size_t length = strnlen(text, sizeof element->name);
        if (length >= sizeof element->name) return UI_TEXT_TOO_LONG;
        std::memcpy(element->name, text, length + 1);
        return 0;
    }
    // A heap write needs the flag and a buffer; with capacity 16, 15 characters fit and 16 are
    // refused.
    if (!(element->flags & EF_HEAP_TEXT)) return UI_TEXT_NOT_HEAP;
    if (element->heapText.empty()) return UI_TEXT_NO_BUFFER;
    if (!text) {
        element->heapText[0] = '\0';
        return 0;
    }
    size_t length = strnlen(text, element->heapText.size());
    if (length >= element->heapText.size()) return UI_TEXT_TOO_LONG;
    std::memcpy(element->heapText.data(), text, length + 1);
    return 0;
}

// A missing window and a missing element give different codes.
int Ui_SetElementTextById(UiWindow* window, int32_t id, const char* text, bool heap) {
    if (!window) return UI_TEXT_NO_WINDOW;
    UiElement* element = Ui_FindWindowElement(window, id);
    if (!element) return UI_TEXT_NO_ELEMENT;
    return Ui_SetElementText(element, text, heap);
}

// The heap text is used only when the flag is set and the buffer isn't empty; the length ends at
// the first terminator or at the buffer's end. The element must not be null.
std::string_view Ui_ElementText(const UiElement* element) {
    if ((element->flags & EF_HEAP_TEXT) && !element->heapText.empty())
        return {element->heapText.data(), strnlen(element->heapText.data(), element->heapText.size())};
    return {element->name, strnlen(element->name, sizeof element->name)};
}

// Any missing piece gives 0. The width is the rectangle's width less 4, the margin on both sides.
int32_t Ui_ElementTextHeight(const UiElement* element) {
    ClipRect rect;
    if (!element || !gDisplay || !gDisplay->fontTable || !Ui_ElementRect(element, &rect)) return 0;
    // The font index is flag bits 24 to 27: flags holding 0x03000000 pick table entry 3.
    const FontEntry& font = gDisplay->fontTable[(element->flags & EF_FONT) >> kElementFontShift];
    if (!font.glyphs) return 0;
    return Font_TextHeight(rect.right - rect.left - 2 * kUiTextMargin, font.glyphs, font.defaultFlags,
                           Ui_ElementText(element), 0, &font.kerning);
}

// The new bank loads outside the lock, and a failure leaves the old bank in place. Elements of
// every window are rebound before the old bank is freed, so no reference is left naming it; with
// no old bank there is nothing to rebind.
bool Ui_SetSpriteBank(std::string_view path) {
    if (!gDisplay) return false;
    SpriteBank* bank = Sprite_LoadBank(path, true);
    if (!bank) return false;
    LockGuard lock(gUiLock);
    SpriteBank* old = gDisplay->guiBank;
    if (old) {
        UiWindow* window = gUiWindowRing;
        for (int32_t i = 0; window && i < gUiWindowCount; ++i, window = window->next)
            Ui_RebindImages(window->firstElement, window->elementCount, old, bank);
        Sprite_FreeBank(old);
    }
    gDisplay->guiBank = bank;
    // Entry 0 is the gadget entry that template images name, and entry 1 the background; either is
    // null when the bank is too short.
    gDisplay->gadgetEntry = bank->entries.empty() ? nullptr : &bank->entries[0];
    gDisplay->backgroundEntry = bank->entries.size() > 1 ? &bank->entries[1] : nullptr;
    return true;
}

// Walks count siblings from first, each with its whole subtree.
void Ui_RebindImages(UiElement* first, int32_t count, const SpriteBank* oldBank, SpriteBank* newBank) {
    UiElement* element = first;
    for (int32_t i = 0; i < count && element; ++i, element = element->next) RebindElement(element, oldBank, newBank);
}
