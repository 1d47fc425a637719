#pragma once
// The voyage screen.
void Voyage_Enter();
