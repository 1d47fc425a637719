#pragma once
// The handlers of the logbook's pages, one per row of the page table.
struct UiEvent;
struct UiElement;
struct ClipRect;

int Logbook_FleetPageHandler(UiEvent* event);
int Logbook_CrewPageHandler(UiEvent* event);
int Logbook_MissionsHandler(UiEvent* event);
int Logbook_LettersHandler(UiEvent* event);
int Logbook_LoadPageHandler(UiEvent* event);
int Logbook_SavePageHandler(UiEvent* event);
int Logbook_OptionsHandler(UiEvent* event);
int Logbook_EndGameHandler(UiEvent* event);
int Logbook_BuildAPirateHandler(UiEvent* event);
int Logbook_ShipInformationHandler(UiEvent* event);
int Logbook_CrewGraphHandler(UiEvent* event);

// The fleet page's load gauge of a slot: the gauge picture shown from the bottom up, as high as
// the ship's load fills its hold.
void Logbook_FleetGaugeDraw(UiElement* element, const ClipRect* clip, const ClipRect* rect);
