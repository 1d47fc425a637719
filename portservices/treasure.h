#pragma once
// Buried treasure: its panel and its bury, dig and map-selling windows.
struct UiEvent;

int Treasure_PanelHandler(UiEvent* event);
int Treasure_BuryHandler(UiEvent* event);
int Treasure_DigHandler(UiEvent* event);
int Treasure_SellMapsHandler(UiEvent* event);

// Adds the treasure map a governor hands over to the campaign's treasure records.
void Treasure_AddGovernorMap();
