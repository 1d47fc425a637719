#pragma once
// Unit pop-ups: small panels of the battle screen's world view that belong to one object (a ship
// or a building) and follow it on the screen. Each is a copy of one of the layout's container
// windows, made a child of the world view with id 5000, its elements 5001..5099. The opener
// picks the kind and the routine that fills the elements at every step.
//
// The world view is element 100 of the battle screen's root window. Every operation holds
// gUiLock: the step, the window handlers, the load and the window drawing hold it too, so no
// pop-up is built, read or destroyed under another thread.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/ui/ui_element.h"

struct UiWindow;
struct WorldObject;

constexpr uint8_t kNoPopup = 255;
// Kinds 0..14 name a container; every other kind but kNoPopup is refused.
constexpr uint8_t kPopupKindCount = 15;
constexpr int32_t kPopupRootId = 5000;
// A template element of id 1..99 becomes the pop-up's element of id 5000 + id.
constexpr int32_t kPopupFirstTemplateId = 1;
constexpr int32_t kPopupLastTemplateId = 99;
// The container's element whose image is the pop-up's background.
constexpr int32_t kPopupBackgroundId = 100;

// Called with the owner and one of its pop-up's elements; true stops the step's refresh of the
// remaining elements.
using UnitPopupFill = bool (*)(WorldObject* owner, UiElement* element);

// An open pop-up: its root element in the world view, its owner and how its elements are filled.
struct UnitPopup {
    UiElement* root = nullptr;
    WorldObject* owner = nullptr;
    UnitPopupFill fill = nullptr;
    UiDrawFn fillArg = nullptr;  // the draw routine of the template's custom-draw elements
    uint32_t serial = 0;         // tells a reused record from the one a refresh took
};

// The container windows of the layout, in the order the screen creates them; each slot is the
// window's owner slot, null while the screen has none.
constexpr size_t kPopupContainerCount = 9;
extern const std::array<const char*, kPopupContainerCount> kPopupContainerNames;
extern std::array<UiWindow*, kPopupContainerCount> gPopupContainers;
// The container of each kind, an index into gPopupContainers.
extern const std::array<uint8_t, kPopupKindCount> kPopupContainerOfKind;

// Builds a pop-up of that kind above the owner from its container, calls the fill routine once for
// the root and each element, and stores it in the slot, closing what the slot held. False, and
// nothing changed, without a world view or container, for a kind that is not 0..14, or when the
// root cannot be made.
bool Battle_OpenUnitPopup(WorldObject* owner, uint8_t kind, UnitPopup** slot, UnitPopupFill fill, UiDrawFn fillArg);
// Destroys the pop-up in the slot and clears the slot; safe on an empty slot. Always false.
bool Battle_CloseUnitPopup(UnitPopup** slot);
// The kind of the pop-up in the slot (its first element's value), 255 for none.
uint8_t Battle_UnitPopupKind(UnitPopup* const* slot);
// Moves the pop-up above its owner's point on the screen.
void Battle_PlaceUnitPopup(const UnitPopup* popup);
// Once a step: places every pop-up of the world view and lets its fill routine see its elements.
void Battle_RefreshUnitPopups();
