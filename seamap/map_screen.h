#pragma once
// The sea-map screen.
void Map_Enter();
