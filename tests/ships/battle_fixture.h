#pragma once
// Ships on the battle screen for the gunnery, shot and fire tests: placed near, with hull outlines,
// contacts and radars, guns on chosen decks only, and the advisor queue readable.
#include <string>
#include <vector>

#include "engine/video/advisor.h"
#include "runtime/overlay_anim.h"
#include "ships/attack_paths.h"
#include "ships/ship_motion.h"
#include "ships/ship_radar.h"
#include "ships/ship_stores.h"
#include "tests/ships/ship_fixture.h"

class BattleTest : public ShipTest {
protected:
    BattleTest() {
        gScreenId = SCREEN_BATTLE;
        gSceneMode = 3;
        Advisor_ResetSlots(true);
        Combat_FreeAttackPaths();
    }
    ~BattleTest() override {
        Advisor_ResetSlots(true);
        Combat_FreeAttackPaths();
        Fx_ClearOverlays();
    }

    // A ship at (x, y) with no guns on any deck, no men and no munitions.
    static ShipObject* Place(uint32_t shipClass, uint8_t nation, int32_t x, int32_t y, uint8_t heading) {
        ShipObject* ship = Make(shipClass, nation);
        ship->header.flags |= OF_NEAR;
        ship->header.x = x;
        ship->header.y = y;
        ship->header.heading = heading;
        for (GunDeck& deck : ship->decks) {
            deck.guns = 0;
            deck.gunners = 0;
            Ship_RecomputeDeck(deck);
        }
        Ship_UpdateHullOutline(ship);
        return ship;
    }

    static void ArmDeck(ShipObject* ship, size_t deck, uint8_t guns, uint8_t gunners) {
        ship->decks[deck].guns = guns;
        ship->decks[deck].gunners = gunners;
        ship->guns += guns;
        ship->gunners += gunners;
        Ship_RecomputeDeck(ship->decks[deck]);
    }

    // Every ship sees every other one, and the radars are built.
    static void SeeEachOther(const std::vector<ShipObject*>& ships) {
        for (ShipObject* ship : ships) {
            ship->contactCount = 0;
            for (ShipObject* other : ships) {
                if (other != ship) ship->contacts[ship->contactCount++] = other;
            }
        }
        for (ShipObject* ship : ships) ASSERT_TRUE(Ship_BuildRadar(ship));
    }

    static std::vector<std::string> QueuedClips() {
        std::vector<std::string> paths;
        for (const AdvisorClipSlot* slot = gAdvisorQueue; slot; slot = slot->next)
            paths.emplace_back(slot->path.data());
        return paths;
    }
    static bool Queued(const std::string& path) {
        for (const std::string& queued : QueuedClips()) {
            if (queued == path) return true;
        }
        return false;
    }
};
