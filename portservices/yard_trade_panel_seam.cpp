#include "portservices/yard_trade_panel.h"

// The trading panel has not landed: an offered ship keeps the picture it was made with.
void Yard_SetShipSprite(int32_t, uint8_t, ShipObject*) {}
