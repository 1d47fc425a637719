#pragma once
// The victory screen's transfer table on "SeaPillage" (six visible rows with their sliders, the
// scroll arrows and the load gauge) and the salvage pop-up "CashPopup".
#include <cstdint>

#include "battle/victory_state.h"

struct UiElement;
struct UiEvent;

// The fleet's hold room, what it holds and what is marked, in tons.
void Pillage_ComputeCapacity();
// Tons per unit of the row's kind.
float Pillage_UnitWeight(const LootRow& row);
// Recomputes the tonnage and redraws the six visible rows.
void Pillage_RefreshLootRows();
// Writes the two numbers beside the row slider's.
void Pillage_ShowRowAmounts(UiElement* slider);
// Counts the rows holding something for the current mode and shows or hides the arrows.
void Pillage_CountShownRows();
// Rows holding something before the first shown row (above), or from it to the end.
uint32_t Pillage_CountRowsBeside(bool above);
void Pillage_UpdateLoadGauge();
// The table's events of "SeaPillage" (arrows, the rows' buttons and sliders); true when the
// event was one of them.
bool Pillage_LootTableEvent(UiEvent* event);

int Pillage_CashPopupHandler(UiEvent* event);
