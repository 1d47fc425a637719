/*
 * Performs the sailing screen's per-step panel work. The wind panel takes its flag strips, date,
 * wind name, sail gauge and dial wind marker from the flagship's wind and returns without a
 * flagship. The position marker is scaled from the camera's world coordinates onto the map
 * element. Sail_UpdatePanels runs the nearby-list rebuild, Tab selection, description, position
 * marker and score texts in that order, all written into gScreenRootWindow.
 */
#include "seamap/sail_panels.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/core/random.h"
#include "engine/gfx/math.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/platform/key_latch.h"
#include "engine/shell/app_shell.h"
#include "runtime/camera.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/tuning.h"
#include "seamap/map_panel.h"
#include "seamap/sail_screen.h"
#include "seamap/sea_screen_state.h"
#include "ships/ship_object.h"
#include "ships/wind_field.h"

namespace {
constexpr int32_t kDateId = 74;
constexpr int32_t kWindMarkerId = 76;
constexpr int32_t kWindNameId = 77;
constexpr int32_t kMapId = 80;
constexpr int32_t kPositionId = 81;
constexpr int32_t kFameId = 16;
constexpr int32_t kInfamyId = 17;
constexpr int32_t kGoldId = 18;
// World extent mapped onto the map element's pixel rectangle.
constexpr int64_t kPanelWorldWidth = 245'760'000;
constexpr int64_t kPanelWorldHeight = 163'840'000;

// MulDiv: the 64-bit product divided with rounding half away from zero.
int32_t MulDiv(int64_t a, int64_t b, int64_t c) {
    const int64_t product = a * b;
    const int64_t half = c / 2;
    // The half is added or subtracted to match the sign of the result. MulDiv(7, 1, 2) gives 8 / 2
    // = 4, and MulDiv(-7, 1, 2) gives -8 / 2 = -4.
    const int64_t rounded = (product < 0) == (c < 0) ? product + half : product - half;
    return static_cast<int32_t>(rounded / c);
}

ShipObject* PanelFlagship() { return gPlayerFlagship ? Ship_From(gPlayerFlagship) : nullptr; }

UiElement* PanelRootElement(int32_t id) { return Ui_FindWindowElement(gScreenRootWindow, id); }

// The wind band's strip frame, held to the frames the bank has.
int32_t StripFrameFor(uint8_t strength) {
    // Strength 200 gives frame 12, cut to the bank's last frame when it has fewer. Without the
    // bank entry, the frame is not cut.
    int32_t frame = strength / 16;
    if (gSailScreenBank && SAILBANK_FLAG_STRIPS < gSailScreenBank->entries.size()) {
        const int32_t frames = gSailScreenBank->entries[SAILBANK_FLAG_STRIPS].frameCount;
        frame = std::min(frame, std::max(frames - 1, 0));
    }
    return frame;
}

void UpdateStrips(uint8_t strength) {
    const int32_t frame = StripFrameFor(strength);
    for (int box = 0; box < static_cast<int>(kSailFlagBoxCount); ++box) {
        // The record keeps the frame + 1, so that the 0 a saved game holds asks for a new strip.
        if (Sail_FlagBoxWord(box, FLAGBOX_STRIP_FRAME) == frame + 1) continue;
        Sail_SetFlagBoxWord(box, FLAGBOX_STRIP_FRAME, frame + 1);
        const SpriteRef ref{gSailScreenBank, SAILBANK_FLAG_STRIPS, static_cast<uint16_t>(frame)};
        const SpriteFrame* strip = Ui_ResolveSprite(ref);
        const int32_t width = strip ? strip->width : 0;
        Sail_SetFlagBoxWord(box, FLAGBOX_STRIP_WIDTH, width);
        // A zero width gives scroll 0 and avoids a modulo by zero.
        Sail_SetFlagBoxWord(box, FLAGBOX_SCROLL, width > 0 ? Rand_Next() % width : 0);
    }
}

void PlaceWindMarker(uint8_t direction) {
    UiElement* marker = PanelRootElement(kWindMarkerId);
    int32_t cx = 0, cy = 0, r = 0;
    // Without the marker or a dial centre, the marker is left where it was.
    if (!marker || !Sail_DialCentre(&cx, &cy, &r)) return;
    Ui_SetSprite(marker, SpriteRef{gSailScreenBank, SAILBANK_WIND_MARKER, direction});
    const int64_t sine = gSineTable[direction];
    // Adding 64 to the byte direction reads the table a quarter turn on, giving the cosine. The >>
    // 15 scales the radius product back from the table's fixed point.
    const int64_t cosine = gSineTable[direction + 64u];
    Sail_PlaceCentred(marker, cx - static_cast<int32_t>((r * sine) >> 15),
                      cy + static_cast<int32_t>((r * cosine) >> 15));
}

void ShowPanelSailGauge(const ShipObject* flagship) {
    // orderedSpeed 128 with windGaugeScale 16 gives frame 8.
    const int32_t frame = flagship->orderedSpeed * gTuning.windGaugeScale / 256;
    Ui_SetSprite(PanelRootElement(kSailGaugeElement),
                 SpriteRef{gSailScreenBank, SAILBANK_SAIL_GAUGE, static_cast<uint16_t>(frame)});
}

void WriteNumber(int32_t id, const char* format, uint32_t value) {
    char text[24];
    std::snprintf(text, sizeof text, format, static_cast<int>(value));
    Map_SetText(gScreenRootWindow, id, text);
}
}  // namespace

void Sail_UpdateWindPanel() {
    const ShipObject* flagship = PanelFlagship();
    if (!flagship) return;
    UpdateStrips(flagship->windStrength);
    Map_SetRawText(gScreenRootWindow, kDateId, Clock_FormatDateTime(gDate));
    Map_SetText(gScreenRootWindow, kWindNameId, Sail_WindName(flagship->windStrength));
    ShowPanelSailGauge(flagship);
    PlaceWindMarker(flagship->windDirection);
}

void Sail_PlacePositionMarker() {
    ClipRect map;
    UiElement* marker = PanelRootElement(kPositionId);
    if (!marker || !Ui_ElementRectById(gScreenRootWindow, kMapId, &map)) return;
    // With the camera at x 122,880,000 (half the width) and a map from left 10 to right 209 (200
    // pixels), MulDiv gives 100, so x is 110.
    const int32_t x = map.left + MulDiv(gCameraX, map.right - map.left + 1, kPanelWorldWidth);
    const int32_t y = map.top + MulDiv(gCameraY, map.bottom - map.top + 1, kPanelWorldHeight);
    Sail_PlaceCentred(marker, x, y);
}

void Sail_UpdatePanels() {
    // The list is rebuilt first so that stepping sees the fresh count and town, and the
    // description then reads the stepped index.
    Sail_BuildNearbyList();
    // Both keys are polled every step, so a Shift tapped long before does not turn a later Tab.
    const bool tab = Key_TakePressed(VKEY_TAB);
    const bool shift = Key_DownOrPressed(VKEY_SHIFT);
    Sail_StepNearbySelection(tab, shift);
    Sail_DescribeNearby();
    Sail_PlacePositionMarker();
    WriteNumber(kFameId, "%d", gCampaign.fame);
    WriteNumber(kInfamyId, "%d", gCampaign.infamy);
    WriteNumber(kGoldId, "$%d", gCampaign.totalGold);
}
