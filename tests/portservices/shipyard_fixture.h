#pragma once
// A ship world at a town whose attitude level is chosen, an empty quay and no advisor clip queued.
#include <cstring>

#include "engine/video/advisor.h"
#include "runtime/campaign.h"
#include "runtime/towns.h"
#include "ships/shipyard_prices.h"
#include "ships/spoils_pool.h"
#include "tests/ships/ship_fixture.h"

class ShipyardTest : public ShipTest {
protected:
    static constexpr int16_t kTown = 12;
    static constexpr int16_t kBeach = 90;

    ShipyardTest() {
        saved_ = gTowns[kTown];
        Spoils_Reset(gDockPool, 0);
        Advisor_ResetSlots(true);
        AtLevel(5);
    }
    ~ShipyardTest() override {
        gTowns[kTown] = saved_;
        gCampaign.currentTown = 0;
        Spoils_Reset(gDockPool, 0);
        Advisor_ResetSlots(true);
        gYardOffers.clear();
    }

    // At the town, whose attitude level becomes the given one (0..5).
    static void AtLevel(int8_t level) {
        gCampaign.currentTown = kTown;
        gTowns[kTown].attitudeBase = level;
        gTowns[kTown].attitudeAdjust = 0;
    }

    static bool ClipQueued(const char* path) {
        for (const AdvisorClipSlot* slot = gAdvisorQueue; slot; slot = slot->next) {
            if (std::strcmp(slot->path.data(), path) == 0) return true;
        }
        return false;
    }

    // A ship of the class with every mast, the rigging and the hull as new.
    static ShipObject* Sound(uint32_t shipClass) {
        ShipObject* ship = Make(shipClass, kSidePlayer);
        for (MastGroup& mast : ship->masts) mast.condition = 255;
        ship->riggingCondition = 255;
        ship->hullCondition = 255;
        return ship;
    }

    static void Crew(ShipObject* ship, int32_t sailors) {
        ship->sailors = sailors;
        ship->gunners = ship->troops = ship->officers = ship->passengers = ship->prisoners = 0;
    }

private:
    TownRecord saved_;
};
