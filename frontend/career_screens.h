#pragma once
// The screens that end a career: end of career, court trial.
#include "frontend/career_state.h"

void Career_ScreenInit();
void Trial_ScreenInit();
