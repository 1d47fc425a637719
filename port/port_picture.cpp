/*
 * Builds the port's pictures from the town picture. On arrival, the town picture is laid under
 * each of five panel backdrops, with the panel's art and its shadow drawn over it. The picture is
 * then copied into entry 48 of the port bank, and the text area's shade is drawn onto the town
 * picture. The information text is shown in a one-row list whose picture is a surface sized to
 * that row. Element rectangles are read and bank entries are loaded before gDisplayLock is taken,
 * so these steps follow the lock order. Restoring after display loss repeats the text, the copy
 * and the colour keys.
 */
#include "port/port_picture.h"

#include <array>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/flags.h"
#include "engine/core/locks.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/draw.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/gfx/sprite_blit.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_lists.h"
#include "engine/ui/ui_windows.h"
#include "port/port_info_text.h"
#include "port/port_screen.h"
#include "runtime/campaign.h"
#include "runtime/towns.h"

SpriteBank* gPortBank = nullptr;
SpriteBank* gPortPictures = nullptr;
SpriteBank gPortPanelPictures;

namespace {
constexpr std::array<const char*, kPortPanelPictureCount> kPanelNames = {"BuyShip", "RepairShip", "Recruit", "Plunder",
                                                                         "Trade"};
constexpr int32_t kPanelArtElement = 666;
constexpr int32_t kTownPictureElement = 1;
constexpr uint16_t kPictureSurfaceEntry = 42;
constexpr uint16_t kPictureCopyEntry = 48;
constexpr int32_t kShadowDrop = 4;
constexpr int32_t kTextShadeInset = 5;
constexpr uint32_t kPanelKey = 255;
constexpr uint32_t kInfoKey = 0;
constexpr size_t kBlendTableSize = 65536;

// Walks at most gUiWindowCount windows of the ring, so a ring that links back to itself still
// ends; null when no window has the name.
UiWindow* WindowNamed(std::string_view name) {
    UiWindow* window = gUiWindowRing;
    for (int32_t i = 0; window && i < gUiWindowCount; ++i, window = window->next) {
        if (name == window->name) return window;
    }
    return nullptr;
}

// Loads the entry on demand; null when the bank is missing or the load fails, and every caller
// checks for null before drawing.
Surface* BankSurface(SpriteBank* bank, uint16_t index) {
    if (!bank || !Sprite_LoadEntryByIndex(bank, index)) return nullptr;
    return bank->entries[index].surface;
}

// Releases any old surface and marks the entry unloaded at its new size, so a failed GiveSurface
// leaves an empty entry rather than a stale picture.
void ResetEntry(SpriteBankEntry& entry, int32_t width, int32_t height) {
    Surface_Release(entry.surface);
    entry.surface = nullptr;
    entry.frames.clear();
    entry.flags = SE_NOT_LOADED;
    entry.width = width;
    entry.height = height;
}

// A created surface counts as the entry's loaded picture.
bool GiveSurface(SpriteBankEntry& entry, int32_t width, int32_t height) {
    entry.surface = Surface_Create(width, height);
    if (!entry.surface) return false;
    entry.flags = 0;
    return true;
}

// Draw order matters: the town picture first, then the art's shadow offset by kShadowDrop through
// the shade table, then the art itself on top. All of it is clipped to the 611x600 picture.
void ComposePanel(uint16_t index, Surface* townPicture, const SpriteFrame* art) {
    SpriteBankEntry& entry = gPortPanelPictures.entries[index];
    const ClipRect whole{0, 0, kPortPictureWidth - 1, kPortPictureHeight - 1};
    if (townPicture)
        Surface_BltFast(entry.surface, 0, 0, townPicture, 0, 0, kPortPictureWidth, kPortPictureHeight, false);
    if (art) {
        Sprite_DrawShadow(entry.surface, &whole, art, 0, kShadowDrop, 0, Port_ShadeTable());
        Sprite_Draw(entry.surface, &whole, art, 0, 0);
    }
}

// Keeps the bank at exactly five entries and rebuilds each one on every call. An entry whose
// surface cannot be created is skipped and its panel's art element keeps its sprite. A panel
// without element 666 gets a blank surface that still takes colour key 255.
void ComposePanels(Surface* townPicture) {
    if (gPortPanelPictures.entries.size() != kPortPanelPictureCount)
        gPortPanelPictures.entries = std::vector<SpriteBankEntry>(kPortPanelPictureCount);
    for (uint16_t n = 0; n < kPortPanelPictureCount; ++n) {
        SpriteBankEntry& entry = gPortPanelPictures.entries[n];
        ResetEntry(entry, kPortPictureWidth, kPortPictureHeight);
        if (!GiveSurface(entry, kPortPictureWidth, kPortPictureHeight)) continue;
        // Element 666 of the window named by kPanelNames[n] holds that panel's art; the element is
        // then switched from the art sprite to the composed picture.
        if (UiElement* artElement = Ui_FindWindowElement(WindowNamed(kPanelNames[n]), kPanelArtElement)) {
            const SpriteFrame* art = Ui_ResolveSprite(artElement->images[0].sprite);
            {
                LockGuard guard(gDisplayLock);
                ComposePanel(n, townPicture, art);
            }
            Ui_SetImageKinds(artElement, IMG_PICTURE);
            Ui_SetPicture(artElement, {&gPortPanelPictures, n, 0});
        }
        Surface_SetColourKey(entry.surface, kPanelKey, kPanelKey);
    }
}

// Under gDisplayLock; the copy's entry is loaded before, as the bank's lock comes first.
void CopyToPictureSurface(Surface* copy, Surface* townPicture) {
    if (copy && townPicture)
        Surface_BltFast(copy, 0, 0, townPicture, 0, 0, kPortPictureWidth - 1, kPortPictureHeight - 1, false);
}

// The text area's rectangle over the town picture: relative to the picture's element when the
// panel has one, else to the window. Read before the display lock: the elements' lock comes first.
std::optional<ClipRect> TextShadeRect() {
    // Example: the text area at {100,50,300,200} and the picture element at {20,10,...} give
    // {80,40,275,190}, with the right edge pulled in by kTextShadeInset.
    ClipRect area;
    // Without the text area element there is no shade at all.
    if (!Ui_ElementRectById(gPortWindow, kPortInfoElement, &area)) return std::nullopt;
    ClipRect origin = gPortWindow->rect;
    Ui_ElementRectById(gPortWindow, kTownPictureElement, &origin);
    return ClipRect{area.left - origin.left, area.top - origin.top, area.right - kTextShadeInset - origin.left,
                    area.bottom - origin.top};
}

// Under gDisplayLock.
void ShadeTextArea(Surface* townPicture, const std::optional<ClipRect>& shade) {
    if (townPicture && shade)
        Gfx_ShadeRect(townPicture, nullptr, shade->left, shade->top, shade->right, shade->bottom, 0, Port_ShadeTable());
}

// The text area becomes a list of one row that shows the information surface.
UiElement* InfoRow(UiElement* area) {
    // The area's old children are destroyed before the new row is added, so repeated calls do not
    // pile up rows.
    Port_ReleaseInfoSurface();
    while (area->firstChild) Ui_DestroyElement(area->firstChild);
    Ui_MakeList(area);
    // The one row is kPortInfoLines tall, the same height as the information surface it shows.
    UiElement* row = Ui_AddListRow(area, nullptr, kPortInfoLines, 0);
    if (!row) return nullptr;
    Ui_SetImageKinds(row, IMG_PICTURE);
    Ui_SetPicture(row, {&gPortInfoSurface, 0, 0});
    return row;
}

// The surface is one entry, as wide as the caller asks and kPortInfoLines tall. Colour key 0 makes
// its key-0 pixels transparent over the shaded picture behind it.
void CreateInfoSurface(int32_t width) {
    if (gPortInfoSurface.entries.empty()) gPortInfoSurface.entries = std::vector<SpriteBankEntry>(1);
    SpriteBankEntry& entry = gPortInfoSurface.entries[0];
    LockGuard guard(gDisplayLock);
    ResetEntry(entry, width, kPortInfoLines);
    if (GiveSurface(entry, width, kPortInfoLines)) Surface_SetColourKey(entry.surface, kInfoKey, kInfoKey);
}
}  // namespace

// The table is taken as 65536 bytes straight from the display; the empty span goes to the shading
// routines as is.
std::span<const uint8_t> Port_ShadeTable() {
    if (!gDisplay || !gDisplay->blendTable) return {};
    return {gDisplay->blendTable, kBlendTableSize};
}

// At a beach, or when currentTown is outside 0..kTownCount-1, this gives the beach entry 39;
// otherwise it gives the town's own portPicture.
uint16_t Port_TownPictureEntry() {
    const int32_t place = gCampaign.currentTown;
    if (Flags_Any(FLAG_AT_BEACH) || place < 0 || place >= kTownCount) return kBeachPictureEntry;
    return gTowns[static_cast<size_t>(place)].portPicture;
}

Surface* Port_TownPicture() { return BankSurface(gPortPictures, Port_TownPictureEntry()); }

// The copy surface is loaded and the shade rectangle is read before gDisplayLock is taken. The
// town picture is copied before it is shaded, so entry 48 keeps the picture without the shade.
void Port_ComposePicture(Surface* townPicture) {
    ComposePanels(townPicture);
    Surface* copy = BankSurface(gPortBank, kPictureCopyEntry);
    const std::optional<ClipRect> shade = TextShadeRect();
    LockGuard guard(gDisplayLock);
    CopyToPictureSurface(copy, townPicture);
    ShadeTextArea(townPicture, shade);
}

// The surface is as wide as the row, inclusive. Example: a row spanning 10..409 gives 400 pixels,
// while the text is laid out over the area's width of right minus left. Does nothing without the
// text area or when no row can be added.
void Port_DrawInfoText(Surface* surface) {
    UiElement* area = Ui_FindWindowElement(gPortWindow, kPortInfoElement);
    if (!area) return;
    UiElement* row = InfoRow(area);
    if (!row) return;
    ClipRect rowRect;
    Ui_ElementRect(row, &rowRect);
    CreateInfoSurface(rowRect.right - rowRect.left + 1);
    if (surface) Surface_SetColourKey(surface, kPanelKey, kPanelKey);
    ClipRect areaRect;
    Ui_ElementRect(area, &areaRect);
    const int32_t width = areaRect.right - areaRect.left;
    // The built text is kept in the row's value, and the list is relaid out around it.
    row->value = Port_BuildInfoText({0, 0, width, kPortInfoLines - 1}, width);
    Ui_RelayoutList(Ui_ListOf(row));
}

// Order: text and key 255 on entry 42, then entry 42 copied whole into entry 48, panel keys reset,
// the town picture copied over entry 48, the shade redrawn and the town picture keyed.
void Port_RestorePictures(Surface* townPicture) {
    Port_DrawInfoText(BankSurface(gPortBank, kPictureSurfaceEntry));
    Surface* copy = BankSurface(gPortBank, kPictureCopyEntry);
    Surface* source = BankSurface(gPortBank, kPictureSurfaceEntry);
    const std::optional<ClipRect> shade = TextShadeRect();
    LockGuard guard(gDisplayLock);
    if (copy && source) Surface_BltFast(copy, 0, 0, source, 0, 0, source->width, source->height, false);
    for (SpriteBankEntry& entry : gPortPanelPictures.entries) {
        if (entry.surface) Surface_SetColourKey(entry.surface, kPanelKey, kPanelKey);
    }
    CopyToPictureSurface(copy, townPicture);
    ShadeTextArea(townPicture, shade);
    if (townPicture) Surface_SetColourKey(townPicture, kPanelKey, kPanelKey);
}

// Acts only on UIEV_OPENED and not while the logbook is open; returns 0 for every event.
int Port_PictureHandler(UiEvent* event) {
    if (!event || event->code != UIEV_OPENED || Flags_Any(FLAG_LOGBOOK_OPEN)) return 0;
    Port_DrawInfoText(Port_TownPicture());
    if (UiElement* picture = Ui_FindWindowElement(event->window, kTownPictureElement)) {
        Ui_SetImageKinds(picture, IMG_PICTURE);
        Ui_SetPicture(picture, {gPortPictures, Port_TownPictureEntry(), 0});
    }
    return 0;
}

// Shades the rectangle, then draws its edges in colour 0; draws nothing without a back buffer or a
// rectangle.
void Port_DrawFrame(UiElement*, const ClipRect* clip, const ClipRect* rect) {
    if (!gBackBuffer || !rect) return;
    Gfx_ShadeRect(gBackBuffer, clip, rect->left, rect->top, rect->right, rect->bottom, 0, Port_ShadeTable());
    Gfx_DrawRectEdges(gBackBuffer, clip, rect->left, rect->top, rect->right, rect->bottom, 0);
}
