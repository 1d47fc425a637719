#include "portservices/yard_trade_panel.h"

// The trading panel draws the icons; until it lands they keep their layout pictures.
void Yard_SetWealthIcons(UiWindow*, int32_t, int32_t) {}
