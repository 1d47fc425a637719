/*
 * Defines the shared screen state declared in the header, with every flag cleared and every
 * pointer null at start.
 */
#include "runtime/screen_state.h"

uint32_t gCourseFlags = 0;
AnimBank* gMapShipAnims = nullptr;
int16_t gRouteLandingPlace = 0;
WorldObject* gSailSelectedFleet = nullptr;
UiWindow* gSailFoodPopup = nullptr;
UiWindow* gSailEscortPopup = nullptr;
UiWindow* gSailInfoPopup = nullptr;
ObjRef gCommandTarget;
MathPoint gOrderPoint;
uint8_t gLandFightActive = 0;
