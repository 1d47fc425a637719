#pragma once
// The handlers of the sailing screen's three parley windows: food, escort and news. Each composes
// its text when the window opens (the sailing screen pauses) and settles the deal on a click on
// accept (element 2) or decline (element 3); the parley then ends.
struct UiEvent;

int Ai_HandleFoodPopup(UiEvent* event);
int Ai_HandleEscortPopup(UiEvent* event);
int Ai_HandleInfoPopup(UiEvent* event);
