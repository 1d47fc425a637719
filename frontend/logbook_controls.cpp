#include "frontend/logbook_controls.h"

#include "engine/audio/effect_tables.h"
#include "engine/audio/sound_effects.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"

namespace {
constexpr int32_t kClickGroup = 3;
constexpr int32_t kRefusalGroup = 4;

void PlayAtMouse(const UiEvent* event, int32_t group) {
    Snd_PlayEffect(gUiSounds, group, event->mouseX, event->mouseY, true, false, 255, false);
}
}  // namespace

void Logbook_SetFont(UiElement* element, int font) {
    if (!element) return;
    element->flags = (element->flags & ~EF_FONT) | ((static_cast<uint32_t>(font) << kElementFontShift) & EF_FONT);
}

void Logbook_PlayClick(const UiEvent* event) { PlayAtMouse(event, kClickGroup); }

void Logbook_PlayRefusal(const UiEvent* event) { PlayAtMouse(event, kRefusalGroup); }
