#pragma once
// How the current career stands: why it ended, why the captain was arrested, and the code the
// career-end rule leaves for the end-of-career screen.
#include <cstdint>

// The end-of-career story: 1 captured, 3 no ships left.
extern uint8_t gEndReason;
extern int32_t gArrestReason;
// 2 while a career runs.
extern int32_t gCareerEndCode;
