#pragma once
// The shipyard's panels on the demo layout over the fleet fixture: a town of the best attitude with
// wealth and cash and an empty yard, the flagship sound, and helpers that open the panels and press
// their elements.
#include <cstdint>

#include "portservices/shipyard_panels.h"
#include "runtime/campaign.h"
#include "runtime/port_save_state.h"
#include "ships/fleet_campaign.h"
#include "ships/shipyard_prices.h"
#include "tests/port/fleet_fixture.h"

class YardPanelTest : public FleetPanelTest {
protected:
    YardPanelTest() {
        Ships_InstallCampaignRoutines();
        TownRecord& town = gTowns[kTown];
        town.attitudeBase = 5;
        town.attitudeAdjust = 0;
        town.wealth = 10000;
        town.shipyardCash = 50000;
        town.shipyardStock.fill(0);
        gPortState.repairDays = -1;
        gPrizeCourt = PrizeCourtBlock{};
        Sound(flagship);
    }
    ~YardPanelTest() override {
        Yard_FreeOffers();
        gYardFleet.clear();
        gRepairOrders.clear();
        gRepairEstimates.fill({});
        gCampRoutines = Camp_DefaultRoutines();
    }

    static void Sound(ShipObject* ship) {
        for (MastGroup& mast : ship->masts) mast.condition = 255;
        ship->riggingCondition = 255;
        ship->hullCondition = 255;
    }
    ShipObject* AddSound(uint32_t shipClass) {
        ShipObject* ship = AddShip(shipClass);
        Sound(ship);
        return ship;
    }

    static UiWindow* Repair() { return Port_Window(PW_REPAIR_SHIP); }
    static UiWindow* Trade() { return Port_Window(PW_BUY_SHIP); }
    static void OpenRepair() {
        Ui_CloseWindow(Port_Window(PW_PICTURE));
        OpenPanel(PW_REPAIR_SHIP);
    }
    static void OpenTrade() {
        OpenRepair();
        Release(PW_REPAIR_SHIP, 1);
    }
    static void Activate(PortWindowId window, int32_t id, int32_t value = 0) {
        Ui_SendEvent(Port_Window(window), Element(window, id), UIEV_ACTIVATED, value);
    }
    static int32_t Gold() { return static_cast<int32_t>(Camp_TotalGold()); }
};
