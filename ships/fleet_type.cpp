/*
 * Maps each fleet kind to the lookout's announcing clip, with guard and patrol sharing one, and
 * accepts the composition file without reading it.
 */
#include "ships/fleet_type.h"

const char* Fleet_LookoutClip(uint8_t type) {
    switch (type) {
        case FLEET_TRADE: return "gfx/ad/cnk/cntraders.smk";
        case FLEET_GUARD:
        case FLEET_PATROL: return "gfx/ad/cnk/cnbattle.smk";
        case FLEET_PIRATE: return "gfx/ad/cnk/cnpirates.smk";
        case FLEET_PIRATEHUNTER: return "gfx/ad/cnk/cnpirhunt.smk";
        default: return nullptr;
    }
}

bool Ai_LoadFleetComposition(std::string_view) { return true; }
