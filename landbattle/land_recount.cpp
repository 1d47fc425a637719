#include "landbattle/land_recount.h"

void Land_RecountLandingParty() {}
void Land_RecountTownFighters() {}
void Land_RecountByKind() {}
int16_t Land_PercentRemaining(uint8_t) { return 0; }
