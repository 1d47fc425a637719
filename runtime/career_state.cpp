/*
 * Storage for the career state; the end code starts at 2, a running career.
 */
#include "runtime/career_state.h"

uint8_t gEndReason = 0;
int32_t gArrestReason = 0;
int32_t gCareerEndCode = 2;
