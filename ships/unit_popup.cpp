#include "ships/unit_popup.h"

#include <algorithm>
#include <iterator>
#include <list>
#include <vector>

#include "engine/core/flags.h"
#include "engine/core/locks.h"
#include "engine/gfx/sprite_bank.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_windows.h"
#include "runtime/camera.h"
#include "runtime/world_hooks.h"
#include "runtime/world_object.h"

const std::array<const char*, kPopupContainerCount> kPopupContainerNames = {
    "ActionContainer",
    "LootBuildingContainer",
    "LootShipContainer",
    "ShipOptionsContainer",
    "SearchContainer",
    "TransferContainer",
    "ShipMessageContainer",
    "FriendlyShipTransferContainer",
    "FriendlyShipOptionsContainer",
};
std::array<UiWindow*, kPopupContainerCount> gPopupContainers{};
const std::array<uint8_t, kPopupKindCount> kPopupContainerOfKind = {0, 1, 1, 3, 4, 5, 4, 4, 6, 6, 4, 7, 8, 4, 1};

namespace {
constexpr int32_t kWorldViewId = 100;

// The logbook covers the battle screen without leaving it: the root window and the containers stay
// up under it, and a game saved there must read the pop-ups' kinds.
bool BattleWindowsUp() {
    if (gScreenId.load() == SCREEN_BATTLE) return true;
    return Flags_Any(FLAG_LOGBOOK_OPEN) && gPopupContainers[0] != nullptr;
}

// The battle screen's world view, found through the root window's owner slot, which the toolkit
// clears when the window goes: a view destroyed with pop-ups open is never reached again.
UiElement* WorldView() {
    if (!BattleWindowsUp()) return nullptr;
    return Ui_FindWindowElement(gScreenRootWindow, kWorldViewId);
}

// The open pop-ups; a list so that the slots' pointers stay valid while others open and close.
std::list<UnitPopup> sOpenPopups;
uint32_t sNextSerial = 0;

struct PopupRef {
    const UnitPopup* popup;
    uint32_t serial;
};

bool StillOpen(PopupRef ref) {
    for (const UnitPopup& popup : sOpenPopups) {
        if (&popup == ref.popup && popup.serial == ref.serial) return true;
    }
    return false;
}

// Whether the root is still a child of the world view: a view destroyed with pop-ups open took
// their trees with it, and its records must not reach them.
bool InView(const UiElement* view, const UiElement* root) {
    if (!view || !root) return false;
    const UiElement* child = view->firstChild;
    for (int32_t i = 0; i < view->childCount && child; ++i, child = child->next) {
        if (child == root) return true;
    }
    return false;
}

void CopyTemplateElement(UiElement* element, const UiElement& model, uint8_t kind, UiDrawFn fillArg) {
    std::copy(std::begin(model.name), std::end(model.name), element->name);
    element->kinds = model.kinds;
    element->rect = model.rect;
    element->flags = model.flags;
    element->heapText = model.heapText;
    element->id = model.id + kPopupRootId;
    element->value = kind;
    if (model.kinds[0] == IMG_DRAW_FN)
        Ui_SetDrawFn(element, fillArg);
    else
        element->images = model.images;
}

UiElement* BuildRoot(UiElement* view, const UiElement* client, const UiWindow* container, uint8_t kind,
                     UiDrawFn fillArg) {
    UiElement* root = Ui_NewChild(view);
    if (!root) return nullptr;
    if (const UiElement* back = Ui_FindElement(client->firstChild, client->childCount, kPopupBackgroundId, false)) {
        root->kinds = back->kinds;
        root->images[0] = back->images[0];
    }
    root->flags = EF_PIXEL_HIT;
    root->id = kPopupRootId;
    root->rect = container->layoutRect;
    const UiElement* model = client->firstChild;
    for (int32_t i = 0; i < client->childCount && model; ++i, model = model->next) {
        if (model->id < kPopupFirstTemplateId || model->id > kPopupLastTemplateId) continue;
        if (UiElement* element = Ui_NewChild(root)) CopyTemplateElement(element, *model, kind, fillArg);
    }
    return root;
}

void FillAll(const UnitPopup& popup) {
    if (!popup.fill) return;
    popup.fill(popup.owner, popup.root);
    UiElement* element = popup.root->firstChild;
    for (int32_t i = 0; i < popup.root->childCount && element; ++i, element = element->next)
        popup.fill(popup.owner, element);
}

// The inverse of Ui_ResolveRect along one axis: a point before the view's near edge is kept as
// a negative offset from its far edge, so that it resolves to the same pixel.
int32_t RelativeTo(int32_t screen, int32_t low, int32_t high) {
    return screen >= low ? screen - low : screen - high - 1;
}

// Moves a span of the given size that starts at start to lie within low..high, its near end
// first when it is longer than that.
int32_t KeepWithin(int32_t start, int32_t size, int32_t low, int32_t high) {
    return std::max(low, std::min(start, high - size + 1));
}

int32_t PictureHeight(const WorldObject* owner) {
    if (owner->anim.flags & OBJ_ANIM_PLAIN_FRAME) return owner->plainFrame ? owner->plainFrame->height : 0;
    return owner->anim.frame && owner->anim.frame->sprite ? owner->anim.frame->sprite->height : 0;
}

// Calls the fill routine for the pop-up's elements in order until one answers true; stops when
// a fill routine closed the pop-up.
void RefreshOne(PopupRef ref) {
    std::vector<UiElement*> elements;
    const UiElement* root = ref.popup->root;
    UiElement* element = root->firstChild;
    for (int32_t i = 0; i < root->childCount && element; ++i, element = element->next) elements.push_back(element);
    for (UiElement* e : elements) {
        if (!StillOpen(ref) || ref.popup->fill(ref.popup->owner, e)) return;
    }
}
}  // namespace

bool Battle_OpenUnitPopup(WorldObject* owner, uint8_t kind, UnitPopup** slot, UnitPopupFill fill, UiDrawFn fillArg) {
    LockGuard ui(gUiLock);
    UiElement* view = WorldView();
    if (!slot || !owner || !view || kind >= kPopupKindCount) return false;
    const UiWindow* container = gPopupContainers[kPopupContainerOfKind[kind]];
    const UiElement* client = Ui_FindWindowElement(container, UIID_CLIENT);
    if (!client) return false;
    Battle_CloseUnitPopup(slot);
    UiElement* root = BuildRoot(view, client, container, kind, fillArg);
    if (!root) return false;
    UnitPopup& popup = sOpenPopups.emplace_back(UnitPopup{root, owner, fill, fillArg, ++sNextSerial});
    FillAll(popup);
    Battle_PlaceUnitPopup(&popup);
    *slot = &popup;
    return true;
}

bool Battle_CloseUnitPopup(UnitPopup** slot) {
    if (!slot || !*slot) return false;
    LockGuard ui(gUiLock);
    UnitPopup* popup = *slot;
    *slot = nullptr;
    if (InView(WorldView(), popup->root)) Ui_DestroyElement(popup->root);
    sOpenPopups.remove_if([popup](const UnitPopup& open) { return &open == popup; });
    return false;
}

uint8_t Battle_UnitPopupKind(UnitPopup* const* slot) {
    if (!slot) return kNoPopup;
    LockGuard ui(gUiLock);
    const UnitPopup* popup = *slot;
    if (!popup || !InView(WorldView(), popup->root) || !popup->root->firstChild) return kNoPopup;
    return static_cast<uint8_t>(popup->root->firstChild->value);
}

void Battle_PlaceUnitPopup(const UnitPopup* popup) {
    LockGuard ui(gUiLock);
    ClipRect view;
    ClipRect rect;
    const UiElement* world = WorldView();
    if (!popup || !InView(world, popup->root) || !Ui_ElementRect(world, &view)) return;
    if (!Ui_ElementRect(popup->root, &rect)) return;
    const WorldObject* owner = popup->owner;
    int32_t x = 0;
    int32_t y = 0;
    Render_WorldToScreen(owner->x, owner->y, &x, &y);
    const int32_t width = rect.right - rect.left + 1;
    const int32_t height = rect.bottom - rect.top + 1;
    int32_t left = x - width / 2;
    int32_t top = y - height / 2;
    if (owner->type != OBJ_SHIP) top += Hook_TerrainHeightAt(owner->x, owner->y);
    const int32_t picture = PictureHeight(owner);
    top -= owner->type == OBJ_BUILDING ? picture / 2 : picture;
    // The pop-up of an owner the player sees stays whole inside the view: past its edge it is cut
    // off, its buttons out of reach, or hides under the panel beside the view.
    if (x >= view.left && x <= view.right && y >= view.top && y <= view.bottom) {
        left = KeepWithin(left, width, view.left, view.right);
        top = KeepWithin(top, height, view.top, view.bottom);
    }
    popup->root->rect = {RelativeTo(left, view.left, view.right), RelativeTo(top, view.top, view.bottom),
                         RelativeTo(left + width - 1, view.left, view.right),
                         RelativeTo(top + height - 1, view.top, view.bottom)};
}

void Battle_RefreshUnitPopups() {
    LockGuard ui(gUiLock);
    const UiElement* view = WorldView();
    if (!view) return;
    // Fill routines may close or open pop-ups, so the walk follows the view's pop-ups as they were.
    std::vector<PopupRef> popups;
    const UiElement* child = view->firstChild;
    for (int32_t i = 0; i < view->childCount && child; ++i, child = child->next) {
        if (child->id != kPopupRootId) continue;
        for (const UnitPopup& popup : sOpenPopups) {
            if (popup.root == child) popups.push_back({&popup, popup.serial});
        }
    }
    for (PopupRef ref : popups) {
        if (!StillOpen(ref)) continue;
        Battle_PlaceUnitPopup(ref.popup);
        if (ref.popup->fill) RefreshOne(ref);
    }
}
