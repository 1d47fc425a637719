#pragma once
// The campaign clock.

// One game step of the campaign clock.
void Clock_Advance();
