/*
 * Defines two sprite bank pointers, both null until something assigns them.
 */
#include "port/port_screen.h"

SpriteBank* gPortBank = nullptr;
SpriteBank* gOfficerPortraits = nullptr;
