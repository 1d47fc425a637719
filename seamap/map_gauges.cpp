/*
 * Shows the fleet's stores and crew as filling gauges. Each draw adds up one store, or the crew,
 * over the ships of the flagship's fleet ring. It scales that total against the capacities in
 * gGaugeCapacity to get the top row of the filled part. It then draws the gauge's full picture
 * clipped at that row, so only the part below it shows. The capacities must be set before the
 * first draw, or every gauge stays empty.
 */
#include "seamap/map_gauges.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/gfx/sprite_blit.h"
#include "engine/shell/display.h"
#include "engine/ui/ui_element.h"
#include "runtime/campaign.h"
#include "seamap/map_bank.h"
#include "seamap/map_state.h"
#include "ships/ship_object.h"

namespace {
// The goods of the gauges 90..93 in the hold's order: rations, rum, fruits, cattle.
constexpr std::array<uint8_t, 4> kGaugeGoods = {0, 1, 5, 6};
// A fleet ring longer than this is broken; the walk stops there.
constexpr int32_t kMaxFleetWalk = 1024;

// Calls fn on the flagship and on each ship reached through nextInFleet. It stops on a null link,
// on coming back to the flagship, or after kMaxFleetWalk ships. With no live flagship, fn is never
// called.
template <typename Fn>
void ForEachFleetShip(Fn fn) {
    auto* flagship = reinterpret_cast<ShipObject*>(Camp_LiveFlagship());
    ShipObject* ship = flagship;
    for (int32_t i = 0; ship && i < kMaxFleetWalk; ++i) {
        fn(*ship);
        ship = ship->nextInFleet;
        if (ship == flagship) break;
    }
}
}  // namespace

int32_t Map_ShipCrew(const ShipObject* ship) {
    return ship->sailors + ship->gunners + ship->troops + ship->officers + ship->passengers + ship->prisoners;
}

double Map_GaugeAmount(int32_t id) {
    double sum = 0;
    if (id == kGaugeCrew) {
        // The crew is summed with the same six counts the crew gauge's scale uses.
        ForEachFleetShip([&](const ShipObject& ship) { sum += Map_ShipCrew(&ship); });
    } else if (id >= kGaugeFirst && id < kGaugeCrew) {
        // The id picks a hold slot: gauge 92 gives kGaugeGoods[2], slot 5. Any id outside 90..94
        // leaves the sum at 0.
        const uint8_t good = kGaugeGoods[static_cast<size_t>(id - kGaugeFirst)];
        ForEachFleetShip([&](const ShipObject& ship) { sum += ship.cargo[good]; });
    }
    return sum;
}

bool Map_GaugeTop(int32_t id, double amount, const ClipRect& element, int32_t* top) {
    if (id < kGaugeFirst || id > kGaugeCrew || amount == 0) return false;
    const double height = element.bottom - element.top;
    double filled = 0;
    if (id == kGaugeCrew) {
        if (gGaugeCapacity.crew == 0) return false;
        // Crew example: a 100-pixel element, 30 men and a capacity of 60 give filled 50, so the
        // top is bottom - 50.
        filled = height * amount / gGaugeCapacity.crew;
    } else {
        const double scale = gGaugeCapacity.goods[static_cast<size_t>(id - kGaugeFirst)];
        // Written as !(scale > 0) so a negative or NaN scale is refused as well as zero.
        if (!(scale > 0)) return false;
        filled = amount * height * kLoadPerTon / scale;
    }
    // A store above its scale fills the gauge; the element's picture is no taller anyway.
    filled = std::clamp(filled, 0.0, height);
    *top = element.bottom - static_cast<int32_t>(std::floor(filled));
    return true;
}

void Map_DrawGauge(UiElement* element, const ClipRect* clip, const ClipRect* rect) {
    int32_t top = 0;
    // The amount is computed on each draw, so the gauge follows cargo and crew changes without any
    // other update.
    if (!element || !gBackBuffer || !Map_GaugeTop(element->id, Map_GaugeAmount(element->id), *rect, &top)) return;
    // Gauge ids 90..94 pick frames 0..4 of MAPBANK_GAUGES.
    const SpriteFrame* frame = Map_BankFrame(MAPBANK_GAUGES, element->id - kGaugeFirst);
    if (!frame) return;
    ClipRect lower = *clip;
    // Raising the clip's top to the computed row hides the part above it, even though the whole
    // picture is drawn from rect's corner.
    lower.top = std::max(lower.top, top);
    Sprite_Draw(gBackBuffer, &lower, frame, rect->left, rect->top);
}
