#pragma once
// The options windows: the start-up screen's "Options" panel and the logbook's options page.
// Both change the live settings at once and write "Brinemark.cfg" when the player leaves them.
#include <cstdint>

#include "engine/ui/ui_element.h"

struct UiEvent;
struct UiWindow;

// Slider positions of each setting.
constexpr int32_t kDetailPositions = 3;
constexpr int32_t kScrollPositions = 16;
constexpr int32_t kMessagePositions = 8;
constexpr int32_t kVolumePositions = 256;

// A volume 0..9999 as a slider value 0..255 and back (rounded toward zero, and down).
int32_t Options_VolumeToSlider(uint32_t volume);
uint32_t Options_SliderToVolume(int32_t value);
// The slider value of the scroll speed (64..1024 in steps of 64) and of the message speed (1..8).
int32_t Options_ScrollToSlider(uint32_t speed);
int32_t Options_MessageToSlider(uint8_t speed);
// 0 no detail, 1 the first detail bit, 2 both.
int32_t Options_DetailLevel();

// The element ids of one options window.
struct OptionsIds {
    int32_t detail;
    int32_t limiter;
    int32_t scroll;
    int32_t message;
    int32_t audio;
    int32_t music;
    int32_t effects;
    int32_t voice;
};
extern const OptionsIds kMenuOptionsIds;
extern const OptionsIds kLogbookOptionsIds;

// Stores the scroll speed, message speed and detail level the window's sliders show, then writes
// the configuration file; false when it could not be written (the settings hold for this run).
bool Options_Commit(UiWindow* window, const OptionsIds& ids);

int Menu_OptionsHandler(UiEvent* event);
