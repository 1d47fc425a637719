#pragma once
// Sliders: a track and a thumb that pick one of a number of positions. The slider element keeps
// its positions in control[2], its minimum and maximum as two i16 in control[3] (minimum low),
// and its value in the value word.
#include <cstdint>

struct UiElement;

bool Ui_MakeSlider(UiElement* element);
// The slider of a slider element or one of its parts; null for anything else.
UiElement* Ui_SliderOf(UiElement* node);
void Ui_SetSlider(UiElement* node, int32_t positions, int32_t value, int32_t minimum, int32_t maximum);
void Ui_PlaceSliderThumb(UiElement* node);
void Ui_BeginSliderDrag(UiElement* thumb);
int32_t Ui_SliderMinimum(const UiElement* slider);
int32_t Ui_SliderMaximum(const UiElement* slider);
// One drag step: the value for the mouse position, the thumb placed and UIEV_ACTIVATED sent when
// it changed.
void Ui_DragSlider(UiElement* thumb);
// One step of a track press toward the mouse.
void Ui_StepSlider(UiElement* track);
