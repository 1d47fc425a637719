/*
 * Empty definitions; the picture handler ignores every event it gets.
 */
#include "port/port_picture.h"

int Port_PictureHandler(UiEvent*) { return 0; }
void Port_ComposePicture() {}
void Port_RestorePicture() {}
void Port_BuildInfoText(int32_t, int32_t, int32_t, int32_t) {}
