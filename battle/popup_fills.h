#pragma once
// What the battle screen's unit pop-ups show at every step: the fight alongside, the loot of a
// ship or a building, the prize crew and the friendly transfer sliders, and the animated icons.
// Each fill routine sees the pop-up's root once, then each element; all return false so the
// refresh visits every element. The battle screen installs them where the ships and the land
// battle look them up.
#include <cstdint>

struct BuildingPopupView;
struct UiElement;
struct WorldObject;

bool Battle_FillActionPopup(WorldObject* owner, UiElement* element);
bool Battle_FillBuildingLootPopup(WorldObject* owner, UiElement* element);
bool Battle_FillShipLootPopup(WorldObject* owner, UiElement* element);
bool Battle_FillTransferPopup(WorldObject* owner, UiElement* element);
bool Battle_FillFriendlyTransferPopup(WorldObject* owner, UiElement* element);
bool Battle_FillIconPopupKind6(WorldObject* owner, UiElement* element);
bool Battle_FillIconPopupKind13(WorldObject* owner, UiElement* element);
bool Battle_FillFouledPopup(WorldObject* owner, UiElement* element);
bool Battle_FillLandingPopup(WorldObject* owner, UiElement* element);

// The building fill on the state the land battle keeps for the building.
void Battle_FillBuildingFrom(const BuildingPopupView& view, UiElement* element);

// The building icon banks in the order of the screen's bank table.
enum BuildingIcon : uint8_t { ICON_COINS, ICON_PEOPLE_INSIDE, ICON_BURN, ICON_NO_PLUNDER };
BuildingIcon Battle_BuildingIcon(const BuildingPopupView& view);

// The sliders of a prize-crew pop-up (kind 5) and of one between two of the player's ships (kind
// 11), made the first time and then set to the marks; root is the pop-up's root element.
void Battle_BuildTransferSliders(UiElement* root);
void Battle_BuildFriendlyTransferSliders(UiElement* root);

// Puts the fill routines into the ships' table and the land battle's building hook, and takes
// them out again when the screen leaves.
void Battle_InstallPopupFills();
void Battle_RemovePopupFills();
