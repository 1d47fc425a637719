#include "port/recruitment.h"

int Recruit_PanelHandler(UiEvent*) { return 0; }
