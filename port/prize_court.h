#pragma once
// The prize court's windows.
#include <cstdint>

struct UiEvent;

int Prize_FrontHandler(UiEvent* event);
int Prize_GoodsHandler(UiEvent* event);
int Prize_ShipsHandler(UiEvent* event);
// Set by the prize court and the governor audience: the court does not sit on arrival.
extern int32_t gPortCourtExempt;
