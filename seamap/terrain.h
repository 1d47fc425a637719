#pragma once
// The terrain renderer's camera.

// Recentres the ground on the camera goal; the main loop calls it at the start of every full step.
void Terrain_UpdateCamera(bool force);
