/*
 * Builds sliders and turns pointer input into their values. Ui_MakeSlider gives the slider element
 * two children, the track first and the thumb second; Ui_PlaceSliderThumb and Ui_StepSlider find
 * the thumb as the first child's next and do nothing unless there are exactly two children.
 * Ui_SetSlider stores positions, limits and value and places the thumb. A drag starts with
 * Ui_BeginSliderDrag, which records the grip and confines the mouse, and each Ui_DragSlider then
 * maps the pointer to a value.
 */
#include "engine/ui/ui_slider.h"

#include <algorithm>

#include "engine/core/locks.h"
#include "engine/gfx/anim_draw.h"
#include "engine/gfx/anim_player.h"
#include "engine/gfx/mouse_state.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"

namespace {
constexpr int32_t kDefaultThumbSize = 10;
// Slider flags the track does not inherit.
constexpr uint32_t kTrackDropped = EF_HOVER_HIGHLIGHT | EF_RIGHT_CLICKABLE | EF_HOLD | EF_TEXT_FIELD | EF_PIXEL_HIT;

// Every id from UIID_SLIDER_VTHUMB to UIID_SLIDER_HTRACK counts as a part, so those ids must stay
// contiguous.
bool IsSliderPart(const UiElement* e) { return e->id <= UIID_SLIDER_HTRACK && e->id >= UIID_SLIDER_VTHUMB; }

bool IsHorizontal(const UiElement* slider) {
    return slider->firstChild && slider->firstChild->id == UIID_SLIDER_HTRACK;
}

int32_t Positions(const UiElement* slider) { return slider->control[2]; }

void StoreLimits(UiElement* slider, int32_t minimum, int32_t maximum) {
    // Each limit keeps only its low 16 bits: minimum 2 and maximum 9 store 0x00090002, and the
    // readers sign-extend each half.
    slider->control[3] = static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(maximum)) << 16) |
                                              static_cast<uint16_t>(minimum));
}

// The thumb's length along the slider, from its normal image.
int32_t ThumbLength(UiElement* thumb, bool horizontal) {
    const UiImage& image = thumb->images[0];
    // An image that does not resolve counts as kDefaultThumbSize pixels.
    switch (thumb->kinds[0]) {
        case IMG_SPRITE:
        case IMG_TINTED_SPRITE: {
            LockGuard banks(gSpriteBanks.lock);
            const SpriteFrame* frame = Ui_ResolveSprite(image.sprite);
            if (!frame) return kDefaultThumbSize;
            return horizontal ? frame->width : frame->height;
        }
        case IMG_PICTURE: {
            LockGuard banks(gSpriteBanks.lock);
            SpriteBankEntry* entry = Ui_ResolvePicture(image.sprite);
            if (!entry) return kDefaultThumbSize;
            return horizontal ? entry->width : entry->height;
        }
        case IMG_ANIM: {
            int32_t width = 0;
            int32_t height = 0;
            if (!image.anim || !image.anim->anim || !Anim_NodeSize(image.anim->anim, &width, &height))
                return kDefaultThumbSize;
            return horizontal ? width : height;
        }
        default: return kDefaultThumbSize;
    }
}

int32_t UnsignedDiv(int64_t numerator, int64_t denominator) {
    // Divides the low 32 bits of each operand as unsigned numbers.
    return static_cast<int32_t>(static_cast<uint32_t>(numerator) / static_cast<uint32_t>(denominator));
}
}  // namespace

UiElement* Ui_SliderOf(UiElement* node) {
    if (!node) return nullptr;
    // Any element that is not a part is taken as the slider itself.
    if (IsSliderPart(node)) return node->parent;
    return node;
}

int32_t Ui_SliderMinimum(const UiElement* slider) { return static_cast<int16_t>(slider->control[3] & 0xFFFF); }
int32_t Ui_SliderMaximum(const UiElement* slider) {
    return static_cast<int16_t>(static_cast<uint32_t>(slider->control[3]) >> 16);
}

bool Ui_MakeSlider(UiElement* element) {
    if (!element) return false;
    LockGuard lock(gUiLock);
    while (element->firstChild) Ui_DestroyElement(element->firstChild->prev);
    ClipRect rect;
    Ui_ElementRect(element, &rect);
    // Wider than tall is horizontal; a square slider is vertical.
    bool horizontal = rect.bottom - rect.top < rect.right - rect.left;
    UiElement* track = Ui_NewChild(element);
    if (track) {
        track->id = horizontal ? UIID_SLIDER_HTRACK : UIID_SLIDER_VTRACK;
        track->kinds = element->kinds;
        track->images = element->images;
        // The track takes over the slider's images, leaving the slider itself with none to draw.
        element->kinds.fill(IMG_NONE);
        track->rect = {0, 0, -1, -1};
        // The track keeps the slider's other flags, but never EF_TOP_LEVEL, and is always
        // clickable.
        track->flags = (element->flags & ~kTrackDropped) | EF_CLICKABLE | EF_AUTO_REPEAT;
        track->flags &= ~EF_TOP_LEVEL;
    }
    UiElement* thumb = Ui_NewChild(element);
    if (thumb) {
        thumb->id = horizontal ? UIID_SLIDER_HTHUMB : UIID_SLIDER_VTHUMB;
        thumb->rect = {0, 0, -1, -1};
        thumb->flags = EF_CLICKABLE | EF_CENTRE_X | EF_CENTRE_Y;
    }
    element->flags |= EF_CONTAINER;
    // False when either child could not be made.
    return element->childCount == 2;
}

void Ui_SetSlider(UiElement* node, int32_t positions, int32_t value, int32_t minimum, int32_t maximum) {
    UiElement* slider = Ui_SliderOf(node);
    if (!slider) return;
    LockGuard lock(gUiLock);
    // Zero positions count as one. The unsigned comparisons send a negative value or maximum to
    // the last position.
    uint32_t p = positions == 0 ? 1 : static_cast<uint32_t>(positions);
    slider->control[2] = static_cast<int32_t>(p);
    if (static_cast<uint32_t>(value) > p - 1) value = static_cast<int32_t>(p - 1);
    if (minimum < 0) minimum = 0;
    if (static_cast<uint32_t>(maximum) >= p) maximum = static_cast<int32_t>(p - 1);
    int32_t storedMin = minimum;
    int32_t storedMax = maximum;
    // Reversed limits are swapped: positions 10, value 15, minimum 7 and maximum 3 give limits 3
    // and 7 and value 7.
    if (maximum < minimum) {
        storedMin = maximum;
        storedMax = static_cast<uint32_t>(minimum) < p ? minimum : static_cast<int32_t>(p - 1);
    } else if (static_cast<uint32_t>(minimum) > p) {
        storedMin = 0;
    }
    if (static_cast<uint32_t>(value) < static_cast<uint32_t>(storedMin)) value = storedMin;
    if (static_cast<uint32_t>(value) > static_cast<uint32_t>(storedMax)) value = storedMax;
    StoreLimits(slider, storedMin, storedMax);
    slider->value = value;
    Ui_PlaceSliderThumb(slider);
}

void Ui_PlaceSliderThumb(UiElement* node) {
    UiElement* slider = Ui_SliderOf(node);
    if (!slider || slider->childCount != 2) return;
    LockGuard lock(gUiLock);
    bool horizontal = IsHorizontal(slider);
    UiElement* thumb = slider->firstChild->next;
    ClipRect rect;
    Ui_ElementRect(slider, &rect);
    int32_t size = ThumbLength(thumb, horizontal);
    // With length 110, thumb 10 and 5 positions, value 2 places the thumb at 100*2/4 = 50,
    // covering 50..59; fewer than two positions centre it.
    int32_t length = horizontal ? rect.right - rect.left + 1 : rect.bottom - rect.top + 1;
    int32_t travel = length - size;
    int32_t p = Positions(slider);
    // A thumb wider than its slider is centred over it rather than sent off by a wrapped product.
    int32_t offset =
        (p < 2 || travel < 0) ? travel / 2 : UnsignedDiv(static_cast<int64_t>(travel) * slider->value, p - 1);
    if (horizontal)
        thumb->rect = {offset, 0, offset + size - 1, -1};
    else
        thumb->rect = {0, offset, -1, offset + size - 1};
}

void Ui_BeginSliderDrag(UiElement* thumb) {
    UiElement* slider = Ui_SliderOf(thumb);
    if (!slider || thumb == slider) return;
    LockGuard lock(gUiLock);
    ClipRect s;
    ClipRect r;
    Ui_ElementRect(slider, &s);
    Ui_ElementRect(thumb, &r);
    int32_t x = gMouseX;
    int32_t y = gMouseY;
    // The grip is recorded even when zero positions end the call before any clip or drag state is
    // set.
    gUiGripX = x - r.left;
    gUiGripY = y - r.top;
    int32_t p = Positions(slider);
    if (p == 0) return;
    ClipRect confine;
    if (thumb->id == UIID_SLIDER_VTHUMB) {
        // Keeps the pointer, less its grip, between the slider's top and its bottom less the
        // thumb's height, whatever the limits.
        confine = {x, gUiGripY + s.top, x, gUiGripY + s.bottom + r.top - r.bottom - 1};
    } else {
        int32_t travel = (s.right - s.left) - (r.right - r.left);
        int32_t minimum = Ui_SliderMinimum(slider);
        int32_t maximum = Ui_SliderMaximum(slider);
        confine.top = confine.bottom = y;
        // A nonzero minimum moves the left end in by travel*minimum/positions.
        confine.left = gUiGripX + s.left + (minimum != 0 ? travel * minimum / p : 0);
        // Short of the last position by the positions above the maximum, so the maximum stays reachable.
        confine.right = maximum == p - 1 ? x + s.right - r.right : gUiGripX + s.right - travel * (p - 1 - maximum) / p;
    }
    Input_SetMouseClip(&confine);
    gUiInputState = UIST_DRAG_SLIDER;
}

void Ui_DragSlider(UiElement* thumb) {
    UiElement* slider = Ui_SliderOf(thumb);
    // Only horizontal thumbs are dragged here.
    if (!slider || thumb->id != UIID_SLIDER_HTHUMB) return;
    ClipRect s;
    ClipRect r;
    Ui_ElementRect(slider, &s);
    Ui_ElementRect(thumb, &r);
    int64_t travel = static_cast<int64_t>(s.right - s.left) - (r.right - r.left);
    // A thumb as wide as its slider or wider has nowhere to travel.
    if (travel <= 0) return;
    // The position whose thumb place is nearest to where the pointer holds the thumb, so that the
    // thumb stays under the pointer rather than reaching each place half a step early.
    int64_t offset = std::clamp<int64_t>(gMouseX - gUiGripX - s.left, 0, travel);
    int64_t steps = std::max(Positions(slider) - 1, 0);
    // Travel 100 with 5 positions (4 steps) maps offset 60 to 580/200 = 2 and offset 63 to 604/200
    // = 3.
    auto v = static_cast<int32_t>((2 * offset * steps + travel) / (2 * travel));
    v = std::max(v, Ui_SliderMinimum(slider));
    v = std::min(v, Ui_SliderMaximum(slider));
    if (v == slider->value) return;
    slider->value = v;
    Ui_PlaceSliderThumb(slider);
    Ui_SendEvent(gUiMouseWindow, slider, UIEV_ACTIVATED, v);
}

void Ui_StepSlider(UiElement* track) {
    UiElement* slider = Ui_SliderOf(track);
    if (!slider || slider->childCount != 2) return;
    UiElement* thumb = slider->firstChild->next;
    ClipRect r;
    Ui_ElementRect(thumb, &r);
    bool horizontal = track->id == UIID_SLIDER_HTRACK;
    int32_t mouse = horizontal ? gMouseX.load() : gMouseY.load();
    int32_t low = horizontal ? r.left : r.top;
    int32_t high = horizontal ? r.right : r.bottom;
    uint32_t value = static_cast<uint32_t>(slider->value);
    // Past the thumb's far edge steps up, before its near edge steps down, on the thumb nothing;
    // each stops at the last position or 0 and at the stored limits, and a negative value counts
    // as already at the last position.
    if (mouse > high) {
        if (value >= static_cast<uint32_t>(Positions(slider)) - 1 || slider->value >= Ui_SliderMaximum(slider)) return;
        ++slider->value;
    } else if (mouse < low) {
        if (slider->value == 0 || slider->value <= Ui_SliderMinimum(slider)) return;
        --slider->value;
    } else {
        return;
    }
    Ui_PlaceSliderThumb(slider);
    Ui_SendEvent(gUiMouseWindow, slider, UIEV_ACTIVATED, slider->value);
}
