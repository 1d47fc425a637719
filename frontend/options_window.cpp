/*
 * Drives one options page shared by the start-up menu and the logbook, told apart by which id
 * table is passed in. Opening writes the labels, makes the sliders on first use and sets them from
 * gTuning, the flags and gVolumes. Activation toggles the frame limiter or audio and applies
 * volumes at once; release plays a voice test and, in the menu, commits through the leave button.
 * Scroll speed, message speed and detail are written back only by Options_Commit, which also saves
 * the settings file. The menu commits it on leaving and the logbook on closing.
 */
#include "frontend/options_window.h"

#include <string>

#include "engine/audio/music.h"
#include "engine/audio/volumes.h"
#include "engine/config/config_file.h"
#include "engine/core/flags.h"
#include "engine/core/random.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_slider.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "frontend/logbook.h"
#include "frontend/logbook_pages.h"
#include "frontend/menu_screen.h"
#include "runtime/tuning.h"

// Eight element ids per page, in OptionsIds order. The menu's table is also recognised by its
// address.
const OptionsIds kMenuOptionsIds = {4, 6, 10, 14, 16, 18, 20, 22};
const OptionsIds kLogbookOptionsIds = {2, 4, 6, 8, 10, 12, 14, 16};

namespace {
constexpr int32_t kMenuLeaveButton = 99;
constexpr uint32_t kScrollUnit = 64;
constexpr uint16_t kMenuThumbEntry = 6;
constexpr uint16_t kLogbookThumbEntry = 3;

struct OptionLabel {
    int32_t menuId;
    int32_t logbookId;
    const char* text;
};
constexpr OptionLabel kOptionLabels[] = {
    {3, 1, "D\xE9tails Graphiques"},
    {5, 3, "Limiteur de vitesse"},
    {9, 5,
     "Vitesse de D\xE9"
     "filement"},
    {13, 7, "Vitesse des Messages"},
    {15, 9, "Audio"},
    {17, 11, "Volume de la Musique"},
    {19, 13, "Volume des Effets"},
    {21, 15, "Volume des Voix"},
};

constexpr const char* kVoiceTests[] = {
    "gfx/ad/cnk/cnack.smk",  "gfx/ad/cnk/cnack2.smk", "gfx/ad/cnk/cnack3.smk", "gfx/ad/cnk/cnack4.smk",
    "gfx/ad/cnk/cnack3.smk", "gfx/ad/sm/smaye.smk",   "gfx/ad/cm/maar.smk",    "gfx/ad/cm/mack1.smk",
    "gfx/ad/cm/mack2.smk",   "gfx/ad/cm/mack3.smk",   "gfx/ad/cm/mack5.smk",   "gfx/ad/qm/qmack1.smk",
    "gfx/ad/qm/qmack2.smk",  "gfx/ad/qm/qmack3.smk",  "gfx/ad/qm/qmack4.smk",  "gfx/ad/qm/qmack6.smk",
    "gfx/ad/qm/qyes.smk",
};
constexpr int kVoiceTestCount = sizeof kVoiceTests / sizeof kVoiceTests[0];

// The menu is recognised by address alone, so a copy of kMenuOptionsIds would be handled as the
// logbook.
bool IsMenu(const OptionsIds& ids) { return &ids == &kMenuOptionsIds; }

int32_t SliderValue(UiWindow* window, int32_t id) {
    UiElement* slider = Ui_FindWindowElement(window, id);
    return slider ? slider->value : 0;
}

void SetSwitchText(UiWindow* window, int32_t id, bool on) {
    Ui_SetElementTextById(window, id, on ? "Oui" : "Non", false);
}

// The first opening turns the element into a slider with the window's thumb picture.
void SetSlider(UiWindow* window, int32_t id, SpriteRef thumb, int32_t positions, int32_t value) {
    UiElement* element = Ui_FindWindowElement(window, id);
    if (!element) return;
    // A slider already exists when the first child is a track; in that case only its range and
    // value are set again.
    bool made = element->firstChild &&
                (element->firstChild->id == UIID_SLIDER_HTRACK || element->firstChild->id == UIID_SLIDER_VTRACK);
    if (!made) {
        Ui_MakeSlider(element);
        // With exactly two children, the second one is the thumb and gets the given picture.
        if (element->childCount == 2) {
            Ui_SetSprite(element->firstChild->next, thumb);
            Ui_SetImageKinds(element->firstChild->next, IMG_SPRITE);
        }
    }
    Ui_SetSlider(element, positions, value, 0, 32767);
}

void Open(UiWindow* window, const OptionsIds& ids, SpriteRef thumb) {
    for (const OptionLabel& label : kOptionLabels)
        Ui_SetElementTextById(window, IsMenu(ids) ? label.menuId : label.logbookId, label.text, false);
    if (IsMenu(ids)) Ui_SetElementTextById(window, kMenuLeaveButton, "Menu principal", false);
    SetSlider(window, ids.detail, thumb, kDetailPositions, Options_DetailLevel());
    SetSlider(window, ids.scroll, thumb, kScrollPositions, Options_ScrollToSlider(gTuning.scrollStep));
    SetSlider(window, ids.message, thumb, kMessagePositions, Options_MessageToSlider(gTuning.messageSpeed));
    SetSlider(window, ids.music, thumb, kVolumePositions, Options_VolumeToSlider(gVolumes[VOLUME_MUSIC].setting));
    SetSlider(window, ids.effects, thumb, kVolumePositions, Options_VolumeToSlider(gVolumes[VOLUME_EFFECTS].setting));
    SetSlider(window, ids.voice, thumb, kVolumePositions, Options_VolumeToSlider(gVolumes[VOLUME_VOICE].setting));
    SetSwitchText(window, ids.limiter, Flags_Any(FLAG_FRAME_LIMITER));
    SetSwitchText(window, ids.audio, gTuning.audioEnabled != 0);
}

// Both halves of the volume entry get the same value.
void SetVolume(VolumeChannel channel, uint32_t volume) { gVolumes[channel] = {volume, volume}; }

void ToggleAudio(UiEvent* event, int32_t id) {
    // Turning audio off stops the music; turning it on restarts the remembered track with its
    // remembered loop setting.
    if (gTuning.audioEnabled) {
        gTuning.audioEnabled = 0;
        Music_Stop();
    } else {
        gTuning.audioEnabled = 1;
        // Music_Play keeps the path it is given: the remembered one is copied first.
        std::string track = gMusicPath;
        Music_Play(track, gMusicLoop);
    }
    Menu_Click(event);
    SetSwitchText(event->window, id, gTuning.audioEnabled != 0);
}

void OptionActivated(UiEvent* event, const OptionsIds& ids) {
    UiElement* slider = Ui_SliderOf(event->element);
    int32_t id = slider ? slider->id : event->element->id;
    // The volume is computed before the branch; when no slider is found it is
    // Options_SliderToVolume(0), which is 0.
    uint32_t volume = Options_SliderToVolume(slider ? slider->value : 0);
    if (id == ids.limiter) {
        Menu_Click(event);
        Flags_Toggle(FLAG_FRAME_LIMITER);
        SetSwitchText(event->window, id, Flags_Any(FLAG_FRAME_LIMITER));
    } else if (id == ids.audio) {
        ToggleAudio(event, id);
    } else if (id == ids.music) {
        SetVolume(VOLUME_MUSIC, volume);
        Music_SetVolume(volume);
    } else if (id == ids.effects) {
        SetVolume(VOLUME_EFFECTS, volume);
        // Loop sounds follow the effects volume through Snd_LoopVolumeFor.
        SetVolume(VOLUME_LOOPS, Snd_LoopVolumeFor(volume));
        Menu_Click(event);
    } else if (id == ids.voice) {
        SetVolume(VOLUME_VOICE, volume);
    } else {
        Menu_Click(event);
    }
}

void PlayVoiceTest() {
    Advisor_ResetSlots(true);
    // Picks one of the 17 entries with Rand_Next() modulo the count.
    int draw = Rand_Next() % kVoiceTestCount;
    Advisor_RequestClip(kVoiceTests[draw], false, false, nullptr, 0);
}

void OptionReleased(UiEvent* event, const OptionsIds& ids) {
    UiElement* slider = Ui_SliderOf(event->element);
    int32_t id = slider ? slider->id : event->element->id;
    // The voice test plays on release in both pages; the rest of this function acts only in the
    // menu.
    if (id == ids.voice) PlayVoiceTest();
    if (!IsMenu(ids)) return;
    if (id == ids.effects) Menu_Click(event);
    if (id == kMenuLeaveButton) {
        // A settings file that cannot be written leaves the options to this run alone: the
        // refusal click tells the player. The button is the page's only way out, so it still leaves.
        if (Options_Commit(event->window, ids)) {
            Menu_Click(event);
        } else {
            Menu_RefuseClick(event);
        }
        Menu_ReplacePanel(gMainMenuPanel);
    }
}

int Handle(UiEvent* event, const OptionsIds& ids, SpriteRef thumb) {
    switch (event->code) {
        case UIEV_OPENED: Open(event->window, ids, thumb); break;
        case UIEV_ACTIVATED:
            if (event->element) OptionActivated(event, ids);
            break;
        case UIEV_RELEASED:
            if (event->element) OptionReleased(event, ids);
            break;
        case UIEV_CLOSED:
            // The logbook commits when its page closes and plays the refusal click if saving
            // fails; the menu commits only through its leave button.
            if (!IsMenu(ids) && !Options_Commit(event->window, ids)) Menu_RefuseClick(event);
            break;
        default: break;
    }
    return 0;
}
}  // namespace

// Volume 0 to 10000 maps linearly onto kVolumePositions: 5000 gives half of kVolumePositions,
// rounded down.
int32_t Options_VolumeToSlider(uint32_t volume) { return static_cast<int32_t>(volume) * kVolumePositions / 10000; }

// Multiplies by 10000 and shifts right by 8: a slider value of 128 gives 1280000 >> 8 = 5000.
uint32_t Options_SliderToVolume(int32_t value) { return static_cast<uint32_t>((value * 10000) >> 8); }

// Scroll steps are multiples of 64 stored one above the slider value: 192 gives 192 / 64 - 1 = 2,
// and Options_Commit writes (2 + 1) * 64 = 192 back.
int32_t Options_ScrollToSlider(uint32_t speed) { return static_cast<int32_t>(speed / kScrollUnit) - 1; }

// Message speed is stored one above the slider value, so speed 1 shows as 0.
int32_t Options_MessageToSlider(uint8_t speed) { return speed - 1; }

// The detail level counts the two detail flags, giving 0, 1 or 2.
int32_t Options_DetailLevel() { return (Flags_Any(FLAG_DETAIL_A) ? 1 : 0) + (Flags_Any(FLAG_DETAIL_B) ? 1 : 0); }

bool Options_Commit(UiWindow* window, const OptionsIds& ids) {
    gTuning.scrollStep = static_cast<uint32_t>(SliderValue(window, ids.scroll) + 1) * kScrollUnit;
    gTuning.messageSpeed = static_cast<uint8_t>(SliderValue(window, ids.message) + 1);
    // Both flags are cleared first. Level 1 then sets A, and level 2 sets both A and B, so a level
    // of 1 is always written back as A alone.
    Flags_Clear(FLAG_DETAIL_A | FLAG_DETAIL_B);
    int32_t detail = SliderValue(window, ids.detail);
    if (detail >= 1) Flags_Set(FLAG_DETAIL_A);
    if (detail == 2) Flags_Set(FLAG_DETAIL_B);
    // Only a zero result from Cfg_SaveConfig counts as success; the values above stay applied to
    // this run either way.
    return Cfg_SaveConfig() == 0;
}

// The menu page takes its slider thumb from the start-up bank, entry 6.
int Menu_OptionsHandler(UiEvent* event) { return Handle(event, kMenuOptionsIds, {gMenuBank, kMenuThumbEntry, 0}); }

int Logbook_OptionsHandler(UiEvent* event) {
    return Handle(event, kLogbookOptionsIds, {gLogbookBank, kLogbookThumbEntry, 0});
}
