#pragma once
// GUI elements: the tree of buttons, pictures, labels, list rows and frame gadgets inside a
// window. Each element has a rectangle relative to its parent, four images (one per visual
// state), a flag word, an id, a caption or heap text, and a value word.
//
// The tree is guarded by gUiLock. The flag setters take no lock: their callers are handlers
// (already under gUiLock) and screen code on the main thread.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/platform/surface.h"

struct SpriteBank;
struct SpriteBankEntry;
struct SpriteFrame;
struct AnimPlayer;
struct ClipDecoder;
struct UiWindow;
struct UiElement;

// Element flags.
enum : uint32_t {
    EF_STATE1 = 0x1,
    EF_STATE2 = 0x2,
    EF_DISABLED = 0x4,
    EF_HIDDEN = 0x8,
    EF_TILE = 0x10,
    EF_CENTRE_X = 0x20,
    EF_RIGHT = 0x40,
    EF_CENTRE_Y = 0x80,
    EF_BOTTOM = 0x100,
    EF_REMAP = 0x1000,
    EF_CLICKABLE = 0x2000,
    EF_HOVER_HIGHLIGHT = 0x4000,
    EF_RIGHT_CLICKABLE = 0x8000,
    EF_AUTO_REPEAT = 0x10000,
    EF_HOLD = 0x20000,
    EF_TEXT_FIELD = 0x40000,
    EF_PIXEL_HIT = 0x80000,
    EF_CONTAINER = 0x100000,
    EF_LIST_ROW = 0x200000,
    EF_HEAP_TEXT = 0x800000,
    EF_FONT = 0x0F000000,
    EF_HIT_PARENT = 0x10000000,
    EF_AUTO_HEIGHT = 0x20000000,
    EF_WRAP_TEXT = 0x40000000,
    EF_TOP_LEVEL = 0x80000000,
};
constexpr int kElementFontShift = 24;

// Image kinds.
enum : uint8_t {
    IMG_NONE = 0,
    IMG_SPRITE = 1,
    IMG_PICTURE = 2,
    IMG_TINTED_SPRITE = 3,
    IMG_ANIM = 4,
    IMG_COLOUR = 5,
    IMG_DRAW_FN = 6,
    IMG_RECT = 7,
    IMG_VIDEO = 8,
};

// Ids of the toolkit's own elements; screens use 0 and above.
enum : int32_t {
    UIID_RESIZE_TOP_LEFT = -1,
    UIID_RESIZE_TOP = -2,
    UIID_RESIZE_TOP_RIGHT = -3,
    UIID_RESIZE_LEFT = -4,
    UIID_RESIZE_RIGHT = -5,
    UIID_RESIZE_BOTTOM_LEFT = -6,
    UIID_RESIZE_BOTTOM = -7,
    UIID_RESIZE_BOTTOM_RIGHT = -8,
    UIID_CLOSE = -9,
    UIID_CLOSE_HOLD = -10,
    UIID_VSCROLL_UP = -11,
    UIID_VSCROLL = -12,
    UIID_VSCROLL_THUMB = -13,
    UIID_VSCROLL_DOWN = -14,
    UIID_HSCROLL_LEFT = -15,
    UIID_HSCROLL = -16,
    UIID_HSCROLL_THUMB = -17,
    UIID_HSCROLL_RIGHT = -18,
    UIID_CLIENT = -19,
    UIID_TITLE = -20,
    UIID_SLIDER_HTRACK = -35,
    UIID_SLIDER_HTHUMB = -36,
    UIID_SLIDER_VTRACK = -37,
    UIID_SLIDER_VTHUMB = -38,
    UIID_LIST = -39,
};

using UiDrawFn = void (*)(UiElement* element, const ClipRect* clip, const ClipRect* rect);

// A sprite or picture image names its bank, entry and frame, and is looked up whenever it is
// drawn or hit: releasing the entry while a window shows it leaves no dangling frame.
struct SpriteRef {
    SpriteBank* bank = nullptr;  // null: no image
    uint16_t entry = 0;
    uint16_t frame = 0;
};

// One image slot; which member counts depends on the slot's kind.
struct UiImage {
    SpriteRef sprite;            // IMG_SPRITE, IMG_TINTED_SPRITE, IMG_PICTURE (entry only)
    AnimPlayer* anim = nullptr;  // IMG_ANIM
    UiDrawFn draw = nullptr;     // IMG_DRAW_FN
    uint32_t colour = 0;         // IMG_COLOUR, IMG_RECT
};

// What an IMG_VIDEO element shows: its offscreen surface, the clip decoded into it, and the
// clip's size (the part of the surface that holds the picture).
struct UiVideo {
    Surface* surface = nullptr;
    ClipDecoder* clip = nullptr;
    int32_t width = 0;
    int32_t height = 0;
};

struct UiElement {
    UiElement* next = nullptr;  // circular sibling ring
    UiElement* prev = nullptr;
    UiElement* firstChild = nullptr;
    int32_t childCount = 0;
    char name[64] = {};  // also the caption unless EF_HEAP_TEXT
    std::array<uint8_t, 4> kinds{};
    std::array<UiImage, 4> images{};
    // Scroll containers (first, last, visible size, total) and sliders (positions in [2],
    // minimum and maximum as two i16 in [3]) keep their numbers here rather than in images.
    std::array<int32_t, 4> control{};
    ClipRect rect;  // relative to the parent; negative coordinates count from the far edge
    uint32_t flags = 0;
    int32_t id = 0;
    // The value word holds integers only: row heights, tint colours, slider values.
    int32_t value = 0;
    // The EF_HEAP_TEXT buffer; its size is its capacity, terminator included (empty: none).
    std::vector<char> heapText;
    UiVideo video;
    UiElement* parent = nullptr;  // null for a top-level element
    UiWindow* window = nullptr;   // the window of a top-level element
};

// A 120-byte element description, as in the gadget table and layout files. Sprite images hold
// a u16 entry in the low half and a u16 frame in the high half.
struct ElementTemplate {
    int32_t firstChild = 0;
    uint32_t childCount = 0;
    char name[64] = {};
    std::array<uint8_t, 4> kinds{};
    std::array<uint32_t, 4> images{};
    ClipRect rect;
    uint32_t flags = 0;
    int32_t id = 0;
    int32_t value = 0;
};

// Creating and destroying.
UiElement* Ui_NewTopElement(UiWindow* window);
UiElement* Ui_NewChild(UiElement* parent);
UiElement* Ui_NewChildById(UiWindow* window, int32_t id);
// Copies the model's name, images, rect, flags, id and value; the kinds start as IMG_NONE.
UiElement* Ui_NewChildFrom(UiElement* parent, const UiElement* model);
// Copies a template record into the element and adds its children from the same records.
void Ui_FillFromTemplate(UiElement* element, const ElementTemplate& record, const ElementTemplate* records,
                         size_t recordCount);
void Ui_AddTemplateChildren(const ElementTemplate* records, size_t recordCount, UiElement* parent, int32_t first,
                            uint32_t count);
// Kind 1 only: the frame of the GUI bank's entry (0: the gadget entry); left unset out of range.
void Ui_ResolveGadgetImage(UiImage* out, uint32_t image, uint8_t kind);
void Ui_DestroyElement(UiElement* element);
void Ui_DestroyChildById(UiWindow* window, UiElement* element, int32_t id);
// Moves an element (with its children) from its ring to the end of the parent's children.
void Ui_MoveElement(UiElement* element, UiElement* newParent);

// Finding and measuring.
UiElement* Ui_FindElement(UiElement* first, int32_t count, int32_t id, bool recursive);
// The window's own element of the id: one its layout put in the client area, never a part that an
// element made of its own (a list's rows, a scroll bar's arrows), whose ids count from 0 too.
UiElement* Ui_FindLayoutElement(const UiWindow* window, int32_t id);
UiElement* Ui_FindWindowElement(const UiWindow* window, int32_t id);
UiWindow* Ui_OwnerWindow(const UiElement* element);
bool Ui_InClientArea(const UiElement* element);
// c >= 0 counts from the parent's left (top) edge, c < 0 from its right (bottom) edge plus one.
ClipRect Ui_ResolveRect(const ClipRect& rect, const ClipRect& parent);
bool Ui_ElementRect(const UiElement* element, ClipRect* out);
bool Ui_ElementRectById(const UiWindow* window, int32_t id, ClipRect* out);
// The slot of the current state: state 1, else state 2, else disabled, else normal.
int Ui_CurrentSlot(const UiElement* element);
uint8_t Ui_CurrentImageKind(const UiElement* element);
UiImage* Ui_CurrentImage(UiElement* element);
// The frame a sprite image names, loading its entry when it was released; null when there is none.
const SpriteFrame* Ui_ResolveSprite(const SpriteRef& ref);
// The entry a picture image names, with its surface loaded; null when there is none.
SpriteBankEntry* Ui_ResolvePicture(const SpriteRef& ref);

// Setting images, kinds, flags and text.
void Ui_SetSprite(UiElement* element, SpriteRef sprite);
void Ui_SetPicture(UiElement* element, SpriteRef picture);
void Ui_SetAnim(UiElement* element, AnimPlayer* anim);
void Ui_SetDrawFn(UiElement* element, UiDrawFn draw);
void Ui_SetColour(UiElement* element, uint32_t colour);
void Ui_ClearImages(UiElement* element);
void Ui_SetSpriteById(UiWindow* window, int32_t id, SpriteRef sprite);
void Ui_SetPictureById(UiWindow* window, int32_t id, SpriteRef picture);
void Ui_SetAnimById(UiWindow* window, int32_t id, AnimPlayer* anim);
void Ui_SetDrawFnById(UiWindow* window, int32_t id, UiDrawFn draw);
void Ui_SetColourById(UiWindow* window, int32_t id, uint32_t colour);
void Ui_ClearImagesById(UiWindow* window, int32_t id);
void Ui_SetImageKinds(UiElement* element, uint8_t kind);
void Ui_SetImageKindsById(UiWindow* window, int32_t id, uint8_t kind);
// Makes the routine the element's image in every state, whatever image kinds its layout gave it;
// nothing for a null element or a window without the id.
void Ui_InstallDrawFn(UiElement* element, UiDrawFn draw);
void Ui_InstallDrawFnById(UiWindow* window, int32_t id, UiDrawFn draw);
UiElement* Ui_SetState1(UiElement* element);
UiElement* Ui_ClearState1(UiElement* element);
UiElement* Ui_SetState2(UiElement* element);
UiElement* Ui_ClearState2(UiElement* element);
UiElement* Ui_HideElement(UiElement* element);
UiElement* Ui_ShowElement(UiElement* element);
UiElement* Ui_DisableElement(UiElement* element);
UiElement* Ui_EnableElement(UiElement* element);

// Error codes of the text setters.
enum : int {
    UI_TEXT_TOO_LONG = -1,
    UI_TEXT_NO_BUFFER = -2,
    UI_TEXT_NOT_HEAP = -3,
    UI_TEXT_NO_WINDOW = -5,
    UI_TEXT_NO_ELEMENT = -6,
};
// Gives an EF_HEAP_TEXT element an empty heap buffer of capacity bytes (terminator included).
void Ui_AllocHeapText(UiElement* element, size_t capacity);
int Ui_SetElementText(UiElement* element, const char* text, bool heap);
int Ui_SetElementTextById(UiWindow* window, int32_t id, const char* text, bool heap);
// The text drawn for the element: the heap text when it has one, else the name.
std::string_view Ui_ElementText(const UiElement* element);
// Wrapped text is drawn this far inside its element's rectangle on every side.
constexpr int32_t kUiTextMargin = 2;
// The height of the element's text wrapped as it is drawn, inside the margins, in its font; 0 when
// it has no font.
int32_t Ui_ElementTextHeight(const UiElement* element);

// Loads the GUI sprite bank and moves every element image from the old bank into it.
bool Ui_SetSpriteBank(std::string_view path);
void Ui_RebindImages(UiElement* first, int32_t count, const SpriteBank* oldBank, SpriteBank* newBank);
