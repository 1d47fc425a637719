#pragma once
// A computer fleet and the player's fleet for the fleet AI's tests: fleets of chosen sizes and
// types at a chosen distance, ships able to fight, and the advisor queue readable.
#include <string>
#include <vector>

#include "engine/video/advisor.h"
#include "runtime/towns.h"
#include "ships/ai_codes.h"
#include "ships/fleet_ring.h"
#include "ships/fleet_type.h"
#include "tests/ships/boarding_fixture.h"

class AiTest : public BoardingTest {
protected:
    static constexpr uint8_t kEnemy = 2;

    AiTest() {
        Advisor_ResetSlots(true);
        gNationRelations = {};
        gCampaign.nation = kNationBritish;
        gCampaign.infamy = 0;
    }
    ~AiTest() override {
        Advisor_ResetSlots(true);
        gNationRelations = {};
        gCampaign = CampaignState{};
    }

    static void OnScreen(uint32_t screen, int32_t sceneMode) {
        gScreenId = screen;
        gSceneMode = sceneMode;
    }

    // The player's fleet of `ships` ships at the origin.
    static ShipObject* PlayerFleet(int ships) {
        ShipObject* flagship = At(0, kSidePlayer);
        gPlayerFlagship = Ship_Object(flagship);
        for (int i = 1; i < ships; ++i) Fleet_Join(At(0, kSidePlayer), flagship);
        return flagship;
    }

    // A computer fleet of `ships` ships `distance` east of the player, its distance refreshed.
    static ShipObject* Computer(uint8_t type, int32_t distance, int ships = 1, uint8_t side = kEnemy) {
        ShipObject* leader = At(distance, side);
        for (int i = 1; i < ships; ++i) Fleet_Join(At(distance, side), leader);
        leader->fleetType = type;
        leader->distanceToPlayer = distance;
        return leader;
    }

    // Guns manned and munitions enough to fight.
    static void Arm(ShipObject* ship) {
        ship->guns = 10;
        ship->gunners = 10;
        ship->munitions = 10 * gTuning.munitionsPerGun * 4 + 1;
    }

    static std::vector<std::string> QueuedClips() {
        std::vector<std::string> paths;
        for (const AdvisorClipSlot* slot = gAdvisorQueue; slot; slot = slot->next)
            paths.emplace_back(slot->path.data());
        return paths;
    }
};
