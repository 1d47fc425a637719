#include "frontend/logbook_pages.h"

// The letters, missions, end-game and build-a-pirate pages
// are not built yet: each shows its window empty.
int Logbook_MissionsHandler(UiEvent*) { return 0; }
int Logbook_LettersHandler(UiEvent*) { return 0; }
int Logbook_EndGameHandler(UiEvent*) { return 0; }
int Logbook_BuildAPirateHandler(UiEvent*) { return 0; }

// The crew graph page takes no action of its own.
int Logbook_CrewGraphHandler(UiEvent*) { return 0; }
