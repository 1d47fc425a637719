#pragma once
// The screens that end a career or show its credits: end of career, court trial, credits.
#include "frontend/career_state.h"

void Career_ScreenInit();
void Trial_ScreenInit();
void Credits_ScreenInit();
