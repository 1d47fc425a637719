#pragma once
// The demo folder's advisor: a small clip for every remark the game's screens ask of it (the
// remark's name written on a plain ground) and the idle picture shown between them.
#include <string>
#include <vector>

// The remarks' names under "gfx/ad/" without the ".smk" ending ("qm/qnospace" ...).
const std::vector<std::string>& DemoAdvisor_ClipNames();
// Writes the clips and "gfx/ad/addef.spb" into the game folder; false when one cannot be written.
bool DemoAdvisor_WriteFiles();
