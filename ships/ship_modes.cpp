#include "ships/ship_modes.h"

#include "engine/shell/app_shell.h"
#include "ships/ship_object.h"

// Until the interaction modes exist a ship's tick leaves it to its orders and the screen.
bool Ship_NormalMode(WorldObject*) { return true; }

// Drifting halves the speed every fourth tick and ends below a speed of 2.
bool Ship_DriftMode(WorldObject* object) {
    if ((object->phase ^ static_cast<uint8_t>(gStepCounter.load())) & 3) return true;
    object->speed -= object->speed / 2;
    if (object->speed < 2) object->update = Ship_NormalMode;
    return true;
}

void Ship_SelectSprite(ShipObject*) {}

void Ship_UpdateNearFar(ShipObject*) {}

// Sinking is not simulated yet; the routine marks the state for those who test for it.
bool Combat_SinkingMode(WorldObject*) { return true; }
