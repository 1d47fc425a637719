/*
 * The prize court's three handlers answer every event with 0.
 */
#include "port/prize_court.h"

int32_t gPortCourtExempt = 0;

int Prize_FrontHandler(UiEvent*) { return 0; }
int Prize_GoodsHandler(UiEvent*) { return 0; }
int Prize_ShipsHandler(UiEvent*) { return 0; }
