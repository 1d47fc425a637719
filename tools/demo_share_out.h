#pragma once
// The demo folder's files of the recruitment and the share-out: the crew's reactions to a
// share-out, and the port bank's entries the two panels draw (for the port bank's writer).
#include <utility>
#include <vector>

#include "engine/gfx/sprite_bank_file.h"

// The port bank's entries of the two panels, by entry number: the recruitment sliders' tracks
// (a frame per kind), the picture shown without candidates, the six plunder icons.
std::vector<std::pair<uint16_t, SpriteEntryImage>> DemoShareOut_PortBankEntries();
// The two crew reactions under "Audio/Ambient/".
bool DemoShareOut_WriteFiles();
