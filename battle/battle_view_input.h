#pragma once
// The mouse in the battle screen's world view: the cursor, selection, and the orders a press or a
// release gives the selected ships and land units.
struct UiEvent;
struct WorldObject;

// The cursor for what lies under the mouse (every mouse poll over the view).
void Battle_ViewCursor(const UiEvent* event);
void Battle_ViewLeftPress(const UiEvent* event);
void Battle_ViewLeftRelease(const UiEvent* event);
void Battle_ViewRightPress();
// A right click on the ship: its attack window, its own orders or the docking window, by whose
// ship it is and what is selected.
void Battle_ViewRightPressShip(WorldObject* picked);
// Selects the ships and land units inside the rectangle from the drag start to the mouse.
void Battle_SelectInDragRect(const UiEvent* event);
