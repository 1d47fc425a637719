#pragma once
// The sailing screen.
void Sail_Enter();
