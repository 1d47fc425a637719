#pragma once
// The handlers of the logbook's pages, one per row of the page table.
struct UiEvent;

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
