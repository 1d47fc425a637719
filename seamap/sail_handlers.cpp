#include "seamap/sail_handlers.h"

// The handlers are not built yet.
int Sail_ScreenHandler(UiEvent*) { return 0; }
int Sail_ArrivalHandler(UiEvent*) { return 0; }
int Sail_SurrenderHandler(UiEvent*) { return 0; }
void Sail_UpdateButtons() {}
void Sail_BeginModal() {}
void Sail_EndModal() {}
