/*
 * Fills the hover box for the ship in gPickedObject when its window opens, and ignores later
 * events. The name sets the box's width and the mouse sets its place, then three gauges show crew,
 * guns and cargo. The crew and cargo gauges show their level by moving an element's top edge,
 * while the guns gauge picks a sprite frame.
 */
#include "battle/ship_info.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "battle/battle_dialogs.h"
#include "engine/gfx/display_device.h"
#include "engine/gfx/font.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "runtime/render_list.h"
#include "runtime/tuning.h"
#include "ships/message_box.h"
#include "ships/ship_object.h"

namespace {
enum ShipInfoElement : int32_t { INFO_CREW = 1, INFO_GUNS = 2, INFO_CARGO = 3, INFO_NAME = 4 };
constexpr size_t kInfoNameFont = 2;
constexpr uint16_t kGunsGaugeEntry = 30;
constexpr int32_t kGaugeHeight = 16;
constexpr int32_t kMenPerGaugeRow = 5;
constexpr int32_t kFirstGunsFrame = 2;
constexpr int32_t kMostGunsSteps = 6;
constexpr int32_t kFrameExtra = 7;

// Width in pixels of the name in font 2 with its kerning; 0 when the display, font table or glyphs
// are missing, so the box falls back to its margins alone.
int32_t NameWidth(std::string_view name) {
    if (!gDisplay || !gDisplay->fontTable) return 0;
    const FontEntry& font = gDisplay->fontTable[kInfoNameFont];
    return font.glyphs ? Font_MeasureText(font.glyphs, name, &font.kerning) : 0;
}

// The box keeps its layout height; its width follows the name, and it sits clear of the cursor.
void PlaceBox(UiWindow* window, std::string_view name, int32_t mouseX, int32_t mouseY) {
    const UiElement* nameElement = Ui_FindWindowElement(window, INFO_NAME);
    // Example: a 60-pixel name and a name element at left 10 give width 73; with mouseX 200 the
    // box spans 160..240 before clamping.
    const int32_t width = NameWidth(name) + (nameElement ? nameElement->rect.left : 0) + 3;
    // Subtracted here and added back below, so the box keeps its layout height.
    const int32_t height = window->layoutRect.bottom - window->layoutRect.top - kFrameExtra;
    window->rect.left = mouseX - width / 2 - 4;
    window->rect.right = window->rect.left + width + kFrameExtra;
    // In the lower half of the screen the box ends 20 pixels above the cursor; in the upper half
    // it starts 30 below it.
    if (mouseY > Ui_ScreenHeight() / 2) {
        window->rect.bottom = mouseY - 20;
        window->rect.top = window->rect.bottom - height - kFrameExtra;
    } else {
        window->rect.top = mouseY + 30;
        window->rect.bottom = window->rect.top + height + kFrameExtra;
    }
    Ui_ClampToScreen(window);
    // The size is recomputed after clamping, counting both edges.
    window->width = window->rect.right - window->rect.left + 1;
    window->height = window->rect.bottom - window->rect.top + 1;
}

// A gauge shows its fill by how far down its top edge sits in its 16 rows.
void SetGaugeFill(UiWindow* window, int32_t id, int32_t rows) {
    // Example: 10 rows put the top edge at 6. A missing element is skipped.
    if (UiElement* gauge = Ui_FindWindowElement(window, id))
        gauge->rect.top = kGaugeHeight - std::clamp(rows, 0, kGaugeHeight);
}

int32_t CrewRows(const ShipObject* ship) {
    // Summed in 64 bits so the three counts cannot overflow. Five men fill a row, e.g. 42 men give
    // 8 rows, and 80 or more fill all 16.
    const int64_t men = int64_t{ship->sailors} + ship->gunners + ship->troops;
    return static_cast<int32_t>(std::clamp<int64_t>(men / kMenPerGaugeRow, 0, kGaugeHeight));
}

int32_t GunsFrame(const ShipObject* ship) {
    // Steps are guns per deck for the class row, giving frames 2, 4, 6 or 8. For example, 24 guns
    // at 10 per deck give 2 steps and frame 6, and 3 steps or more all show frame 8.
    const int32_t steps = ship->guns / gTuning.gunDeckCount[Ship_ClassRow(ship)];
    return kFirstGunsFrame + std::min(kMostGunsSteps, 2 * std::clamp(steps, 0, kMostGunsSteps));
}

// Truncated in floating point first: a hostile hold must not reach an undefined conversion.
int32_t CargoRows(const ShipObject* ship) {
    float cargo = 0.0f;
    for (const float tons : ship->cargo) cargo += tons;
    // Example: 50 tons in a 200-ton hold give 4 rows.
    const float rows = cargo * kGaugeHeight / static_cast<float>(gTuning.holdCapacity[Ship_ClassRow(ship)]);
    // Zero, negative and NaN totals all give 0 rows, since the comparison fails for each of them.
    return rows > 0.0f ? static_cast<int32_t>(std::min(rows, static_cast<float>(kGaugeHeight))) : 0;
}

void OpenShipInfo(UiWindow* window, const ShipObject* ship, int32_t mouseX, int32_t mouseY) {
    // The name array need not be terminated; strnlen stops at its size.
    const std::string_view name(ship->name.data(), strnlen(ship->name.data(), ship->name.size()));
    MessageBox_SetText(window, INFO_NAME, std::string(name));
    PlaceBox(window, name, mouseX, mouseY);
    SetGaugeFill(window, INFO_CREW, CrewRows(ship));
    // Without the battle screen bank, the guns gauge keeps its current sprite.
    if (gBattleScreenBank)
        Ui_SetSpriteById(window, INFO_GUNS,
                         {gBattleScreenBank, kGunsGaugeEntry, static_cast<uint16_t>(GunsFrame(ship))});
    SetGaugeFill(window, INFO_CARGO, CargoRows(ship));
}
}  // namespace

int Battle_ShipInfoHandler(UiEvent* event) {
    // Returns 1 only when the window opens over a ship; any other event or pick returns 0.
    if (event->code != UIEV_OPENED) return 0;
    WorldObject* picked = gPickedObject;
    if (!picked || picked->type != OBJ_SHIP) return 0;
    OpenShipInfo(event->window, Ship_From(picked), event->mouseX, event->mouseY);
    return 1;
}
