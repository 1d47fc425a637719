#pragma once
// The battle screen's windows, made from its layout in this order, each kept in its own owner
// slot: several share a layout name ("LeavingConfirm" seven times), so code finds them by slot.
#include <array>
#include <cstddef>
#include <cstdint>

struct SpriteBank;
struct UiElement;
struct UiWindow;

enum BattleWindow : uint8_t {
    BW_SCREEN,
    BW_ACTION_CONTAINER,
    BW_LOOT_BUILDING_CONTAINER,
    BW_LOOT_SHIP_CONTAINER,
    BW_SHIP_OPTIONS_CONTAINER,
    BW_SEARCH_CONTAINER,
    BW_TRANSFER_CONTAINER,
    BW_SHIP_MESSAGE_CONTAINER,
    BW_FRIENDLY_TRANSFER_CONTAINER,
    BW_FRIENDLY_OPTIONS_CONTAINER,
    BW_GALLEON_ATTACK,
    BW_FRIGATE_ATTACK,
    BW_FLUYTE_ATTACK,
    BW_BRIG_ATTACK,
    BW_PINNACE_ATTACK,
    BW_SLOOP_ATTACK,
    BW_ROWING_BOAT_ATTACK,
    BW_SHIP_MOVE,
    BW_FRIENDLY_SHIP_ORDERS,
    BW_ROWING_BOAT_ORDERS,
    BW_OFFICER_COMMANDS,
    BW_PIRATE_COMMANDS,
    BW_OFFICER_COMMANDS_2,
    BW_BUILDING_ATTACK,
    BW_LAND_DEPLOYMENT,
    BW_DEPLOY_1,
    BW_DEPLOY_2,
    BW_ROWING_BOAT_DEPLOY,
    BW_OFFER_TERMS,
    BW_TERMS_GOODS,
    BW_ENVOY,
    BW_SURRENDER_SUMMARY,
    BW_MEN_ASHORE_CONFIRM,
    BW_SELECT_OFFICER,
    BW_RELEASE_AND_LEAVE_CONFIRM,
    BW_PRESS_MEN,
    BW_RELEASE_AND_LEAVE_CONFIRM_2,
    BW_TREASURE_CHEST,
    BW_SURRENDERED,
    BW_PRISONER,
    BW_ATTACH_CANNON,
    BW_POST_SEA_BATTLE,
    BW_POST_SEA_BATTLE_2,
    BW_POST_SEA_BATTLE_LEAVE,
    BW_SHIP_INFO,
    BW_RIGHT_HAND_INFO,
    BW_LEAVING_CONFIRM,
    BW_NO_SAILORS_MESSAGE,
    BW_NO_OFFICER_MESSAGE,
    BW_DOCK_SHIP,
    BW_FLEET_FULL_MESSAGE,
    BW_MISSION_MESSAGE,
    BW_COUNT
};

// The slots; BW_SCREEN's window is also gScreenRootWindow. The nine pop-up containers are kept
// in gPopupContainers instead, where the pop-ups find them; their rows here stay empty. The
// toolkit clears a slot when its window is destroyed.
extern std::array<UiWindow*, BW_COUNT> gBattleWindows;
// Element 100 of the root window: the world view.
extern UiElement* gViewElement;
constexpr int32_t kBattleViewElement = 100;
// The layout the windows are made from.
constexpr const char* kBattleLayoutPath = "gfx/bs/bs.kxt";
constexpr int32_t kBattleDetailsButton = 20;

// Makes the windows from the layout file with the bank as their image bank; a missing file makes
// none. Call under gUiLock.
void Battle_CreateWindows(const char* layoutPath, SpriteBank* bank);
// Destroys every window and empties the slots.
void Battle_DestroyWindows();

// The small windows a right click opens beside the mouse to give an order: one at a time.
bool Battle_CommandWindowOpen();
void Battle_CloseCommandWindows();
