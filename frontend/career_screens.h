#pragma once
// The screens that end a career or show its credits: end of career, court trial, credits.
#include <cstdint>

// The end-of-career story: 1 captured, 3 no ships left.
extern uint8_t gEndReason;

void Career_ScreenInit();
void Trial_ScreenInit();
void Credits_ScreenInit();
