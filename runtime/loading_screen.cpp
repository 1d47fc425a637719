#include "runtime/loading_screen.h"

#include "engine/core/flags.h"

// Nothing is drawn yet: the screens that call these only rely on the input being given back.
void Screen_ShowLoading() {}

void Screen_FadeOutAndClear() { Flags_Clear(FLAG_INPUT_SUSPENDED); }
