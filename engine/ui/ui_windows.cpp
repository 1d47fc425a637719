#include "engine/ui/ui_windows.h"

// No window can be opened yet, so none is drawn.
int Ui_DrawAllWindows() { return 0; }
