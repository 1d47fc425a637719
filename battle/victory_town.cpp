#include "battle/victory_town.h"

int Pillage_BootyHandler(UiEvent*) { return 0; }
int Pillage_DestroyHandler(UiEvent*) { return 0; }
int Pillage_OccupyHandler(UiEvent*) { return 0; }
int Pillage_TortureHandler(UiEvent*) { return 0; }
void Pillage_ListGovernorCandidates() {}
void Pillage_ShowCandidates(UiWindow*) {}
void Pillage_ShowCandidate(UiWindow*, int32_t) {}
uint8_t Pillage_InterrogateGovernor(int32_t) { return 0; }
void Pillage_CaptureTown() {}
