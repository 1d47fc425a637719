#pragma once
// The texts the port and the sea map share, in Windows-1252: the first six are fixed, the rest
// are filled once at program start by Port_InitTexts.
#include <cstddef>

enum PortTextId : size_t {
    PORT_TEXT_CRUISE,
    PORT_TEXT_ANCHOR,
    PORT_TEXT_TOWN_NAME,
    PORT_TEXT_QUAY_LEFT_BEHIND,
    PORT_TEXT_ABANDON,
    PORT_TEXT_OPEN_FLEET_SCREEN,
    PORT_TEXT_EMBARK,
    PORT_TEXT_QUAY_TOO_MUCH,
    PORT_TEXT_RATION_STORES,
    PORT_TEXT_RUM_STORES,
    PORT_TEXT_FRUIT_STORES,
    PORT_TEXT_CATTLE_STORES,
    PORT_TEXT_CONTINUE_VOYAGE,
    PORT_TEXT_SHIPS_AT_QUAY,
    PORT_TEXT_MAP_LEGEND,
    PORT_TEXT_WEATHER,
    PORT_TEXT_BURIED_TREASURE,
    PORT_TEXT_LOGBOOK,
    PORT_TEXT_HOSTILE,
    PORT_TEXT_FRIENDLY,
    PORT_TEXT_VERY_FRIENDLY,
    PORT_TEXT_GARRISON,
    PORT_TEXT_NATIONALITY,
    PORT_TEXT_LEAVE,
    PORT_TEXT_YOU_HAVE,
    PORT_TEXT_SHIPS_CANNOT_SAIL,
    PORT_TEXT_COUNT
};

// Fills the entries from PORT_TEXT_EMBARK on.
void Port_InitTexts();
// The entry; one not yet filled reads as an empty text.
const char* Port_Text(PortTextId id);
