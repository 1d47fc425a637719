// The standard frame gadgets every window receives, their groups (title, scroll bars, the boxes
// at the corners), and the placing of the scroll thumbs.
#include <cstring>

#include "engine/core/locks.h"
#include "engine/ui/ui_windows.h"

namespace {
// Builds one frame record. first and count name a range of child records in this same table. Each
// image packs entry 0 with the frame in the high half, so every gadget image is a frame of the GUI
// bank's first entry; without an image the kinds stay IMG_NONE.
ElementTemplate Gadget(int32_t id, int32_t first, uint32_t count, std::array<uint16_t, 4> frames, bool hasImage,
                       ClipRect rect, uint32_t flags) {
    ElementTemplate t;
    t.id = id;
    t.firstChild = first;
    t.childCount = count;
    t.rect = rect;
    t.flags = flags;
    if (hasImage) {
        t.kinds.fill(IMG_SPRITE);
        for (int i = 0; i < 4; ++i) t.images[i] = static_cast<uint32_t>(frames[i]) << 16;
    }
    return t;
}

// The same frame for all four states.
ElementTemplate Gadget(int32_t id, int32_t first, uint32_t count, uint16_t frame, ClipRect rect, uint32_t flags) {
    return Gadget(id, first, count, {frame, frame, frame, frame}, true, rect, flags);
}

// A record with no image, used for the client area and the inset thumb channels.
ElementTemplate Bare(int32_t id, int32_t first, uint32_t count, ClipRect rect, uint32_t flags) {
    return Gadget(id, first, count, {}, false, rect, flags);
}

// Records are addressed by position. For example, record 3, the vertical track -12, owns records
// 24 to 28, and the last of those, a bare channel inset 14 pixels from each end, owns record 36,
// the thumb -13, two levels below the track. The client record's flags 0x80100000 combine
// EF_TOP_LEVEL and EF_CONTAINER.
std::array<ElementTemplate, kFrameTemplateCount> BuildFrameTemplates() {
    std::array<ElementTemplate, kFrameTemplateCount> t = {
        Bare(-19, 0, 0, {4, 18, -19, -19}, 0x80100000),
        Gadget(-20, 0, 0, 18, {4, 4, -19, 17}, 0xa0002130),
        Gadget(-22, 21, 3, 22, {-18, 0, -1, 17}, 0xa0000100),
        Gadget(-12, 24, 5, 24, {-18, 18, -5, -19}, 0xa0012010),
        Gadget(-23, 29, 2, 26, {-18, -18, -1, -1}, 0xa0000000),
        Gadget(-16, 31, 5, 28, {4, -18, -19, -5}, 0xa0012010),
        Gadget(-1, 0, 0, 0, {0, 0, 9, 9}, 0xa0082000),
        Gadget(-2, 14, 1, 1, {10, 0, -11, 3}, 0xa0002010),
        Gadget(-3, 0, 0, 3, {-10, 0, -1, 9}, 0xa0082000),
        Gadget(-5, 15, 2, 7, {-4, 10, -1, -11}, 0xa0002010),
        Gadget(-8, 0, 0, 17, {-10, -10, -1, -1}, 0xa0082000),
        Gadget(-7, 17, 2, 14, {10, -4, -11, -1}, 0xa0002010),
        Gadget(-6, 0, 0, 12, {0, -10, 9, -1}, 0xa0082000),
        Gadget(-4, 19, 2, 4, {0, 10, 3, -11}, 0xa0002010),
        Gadget(-24, 0, 0, 2, {0, 0, -1, -1}, 0x30000040),
        Gadget(-25, 0, 0, 9, {0, 0, -1, -1}, 0x30000000),
        Gadget(-26, 0, 0, 11, {0, 0, -1, -1}, 0x30000100),
        Gadget(-28, 0, 0, 13, {0, 0, -1, -1}, 0x30000000),
        Gadget(-27, 0, 0, 16, {0, 0, -1, -1}, 0x30000040),
        Gadget(-29, 0, 0, 6, {0, 0, -1, -1}, 0x30000100),
        Gadget(-30, 0, 0, 5, {0, 0, -1, -1}, 0x30000000),
        Gadget(-9, 0, 0, {30, 30, 31, 32}, true, {4, 4, -5, -5}, 0x200020a0),
        Gadget(-31, 0, 0, 19, {0, 0, -1, -1}, 0x30080100),
        Gadget(-32, 0, 0, 20, {0, 0, -1, -1}, 0x30080100),
        Gadget(0, 0, 0, 23, {0, 0, -1, -1}, 0x20000000),
        Gadget(0, 0, 0, 25, {0, 0, -1, -1}, 0x20000100),
        Gadget(-11, 0, 0, {33, 33, 34, 35}, true, {0, 0, -1, 18}, 0x20012040),
        Gadget(-14, 0, 0, {36, 36, 37, 38}, true, {0, -19, -1, -1}, 0x20012140),
        Bare(0, 36, 1, {0, 14, -1, -15}, 0x30000000),
        Gadget(-34, 0, 0, 19, {0, 0, -1, -1}, 0x30000000),
        Gadget(-33, 0, 0, 21, {0, 0, -1, -1}, 0x30000000),
        Gadget(0, 0, 0, 27, {0, 0, -1, -1}, 0x20000000),
        Gadget(0, 0, 0, 29, {0, 0, -1, -1}, 0x20000040),
        Gadget(-15, 0, 0, {39, 39, 40, 41}, true, {0, 0, 18, -1}, 0x20012100),
        Gadget(-18, 0, 0, {42, 42, 43, 44}, true, {-19, 0, -1, -1}, 0x20012140),
        Bare(0, 39, 1, {14, 0, -15, -1}, 0x30000000),
        Gadget(-13, 37, 2, 49, {-10, 0, -1, -1}, 0x00002010),
        Gadget(0, 0, 0, 48, {0, 0, -1, -1}, 0x10000000),
        Gadget(0, 0, 0, 50, {0, 0, -1, -1}, 0x10000100),
        Gadget(-17, 40, 2, 46, {0, -10, -1, -1}, 0x00002010),
        Gadget(0, 0, 0, 45, {0, 0, -1, -1}, 0x10000000),
        Gadget(0, 0, 0, 47, {0, 0, -1, -1}, 0x10000040),
    };
    // Only the title record gets a caption.
    std::strcpy(t[1].name, "<Untitled>");
    return t;
}

// An id the window lacks gives null, which the show and hide setters ignore.
void ShowIds(UiWindow* window, std::initializer_list<int32_t> ids, bool show) {
    for (int32_t id : ids) {
        UiElement* element = Ui_FindWindowElement(window, id);
        if (show)
            Ui_ShowElement(element);
        else
            Ui_HideElement(element);
    }
}

// Each slot is cleared and then resolved by its own kind, so a slot that is not IMG_SPRITE, or
// whose frame is out of range, ends up empty rather than keeping its old frame.
void SetGadgetFrame(UiWindow* window, int32_t id, uint16_t frame) {
    UiElement* element = Ui_FindWindowElement(window, id);
    if (!element) return;
    for (int slot = 0; slot < 4; ++slot) {
        element->images[slot] = {};
        Ui_ResolveGadgetImage(&element->images[slot], static_cast<uint32_t>(frame) << 16, element->kinds[slot]);
    }
}

// The member pointer lets one helper set any edge of the client's stored rect; a window without a
// client is left unchanged.
void SetClientEdge(UiWindow* window, int32_t ClipRect::*edge, int32_t value) {
    if (UiElement* client = Ui_FindWindowElement(window, UIID_CLIENT)) client->rect.*edge = value;
}

void SetWindowFlag(UiWindow* window, uint32_t flag, bool on) {
    if (on)
        window->flags |= flag;
    else
        window->flags &= ~flag;
}

// A thumb spans [start, end] of a channel of length L for the visible part [first, last] of total.
void PlaceThumb(UiElement* thumb, int32_t first, int32_t last, int32_t total, int32_t length, bool vertical) {
    // A zero or negative total leaves the thumb where it is, which also keeps the divisions below
    // from dividing by zero.
    if (!thumb || total <= 0) return;
    // The 64-bit product is cut to 32 bits and divided as unsigned.
    auto unsignedDiv = [](int64_t a, int32_t b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) / static_cast<uint32_t>(b));
    };
    // With first 100, last 199, total 400 and length 200: start = 100*200/400+1 = 51 and end =
    // 200*99/400+51 = 100. A first of 0 or less starts at 0, and a last at or past total-1 ends at
    // length.
    int32_t start = first <= 0 ? 0 : unsignedDiv(static_cast<int64_t>(first) * length, total) + 1;
    int32_t end =
        last >= total - 1 ? length : unsignedDiv(static_cast<int64_t>(length) * (last - first), total) + start;
    if (vertical) {
        thumb->rect.top = start;
        thumb->rect.bottom = end;
    } else {
        thumb->rect.left = start;
        thumb->rect.right = end;
    }
}
}  // namespace

// The table is built once, during static initialisation.
const std::array<ElementTemplate, kFrameTemplateCount> kFrameTemplates = BuildFrameTemplates();

// Each of the first count records becomes a top-level element, while child ranges are bounded by
// the whole table, so records must come from the frame table for their child indices to hold.
void Ui_AddGadgets(const ElementTemplate* records, UiWindow* window, int count) {
    for (int i = 0; i < count; ++i) {
        const ElementTemplate& record = records[i];
        UiElement* element = Ui_NewTopElement(window);
        if (element) Ui_FillFromTemplate(element, record, records, kFrameTemplateCount);
    }
}

// hide true hides the title group, and the return value tells whether the title is shown. The
// client's top becomes 18, just under the title's bottom edge of 17, or 4 without it. The close
// box is refreshed with its closable state passed through unchanged.
bool Ui_ShowTitle(UiWindow* window, bool hide) {
    if (!window) return false;
    LockGuard lock(gUiLock);
    ShowIds(window, {UIID_TITLE, -30, -31}, !hide);
    SetClientEdge(window, &ClipRect::top, hide ? 4 : 18);
    SetWindowFlag(window, WF_TITLE, !hide);
    Ui_UpdateCloseBox(window, !(window->flags & WF_CLOSABLE));
    return !hide;
}

// The client's right edge becomes -19 to make room for the bar, or -5 without it; both the close
// group and the corner group depend on the bar.
bool Ui_ShowVScroll(UiWindow* window, bool hide) {
    if (!window) return false;
    LockGuard lock(gUiLock);
    ShowIds(window, {UIID_VSCROLL, -32, -33}, !hide);
    SetClientEdge(window, &ClipRect::right, hide ? -5 : -19);
    SetWindowFlag(window, WF_VSCROLL, !hide);
    Ui_UpdateCloseBox(window, !(window->flags & WF_CLOSABLE));
    Ui_UpdateCornerBox(window);
    return !hide;
}

// The horizontal bar affects only the client's bottom edge and the corner group.
bool Ui_ShowHScroll(UiWindow* window, bool hide) {
    if (!window) return false;
    LockGuard lock(gUiLock);
    ShowIds(window, {UIID_HSCROLL, -29, -28, -34}, !hide);
    SetClientEdge(window, &ClipRect::bottom, hide ? -5 : -19);
    SetWindowFlag(window, WF_HSCROLL, !hide);
    Ui_UpdateCornerBox(window);
    return !hide;
}

// Group -22 shows when there is a title or a vertical bar, and -25 then takes frame 9 with the bar
// or 8 without it. The close button's state flags are cleared first; WF_CLOSABLE records whether
// it was left enabled.
void Ui_UpdateCloseBox(UiWindow* window, bool disable) {
    if (!window) return;
    LockGuard lock(gUiLock);
    bool vbar = window->flags & WF_VSCROLL;
    bool box = (window->flags & WF_TITLE) || vbar;
    ShowIds(window, {-22, -24, -25}, box);
    if (box) SetGadgetFrame(window, -25, vbar ? 9 : 8);
    UiElement* close = Ui_FindWindowElement(window, UIID_CLOSE);
    if (close) close->flags &= ~(EF_STATE1 | EF_STATE2 | EF_DISABLED);
    if (disable) {
        Ui_DisableElement(close);
        window->flags &= ~WF_CLOSABLE;
    } else {
        window->flags |= WF_CLOSABLE;
    }
}

// Both corner pieces hide when neither bar shows. Otherwise -26 takes frame 10 only when the
// horizontal bar shows alone, else 11, and -27 takes frame 16 with the horizontal bar, else 15.
void Ui_UpdateCornerBox(UiWindow* window) {
    if (!window) return;
    LockGuard lock(gUiLock);
    bool vbar = window->flags & WF_VSCROLL;
    bool hbar = window->flags & WF_HSCROLL;
    if (!vbar && !hbar) {
        ShowIds(window, {-23, -26, -27}, false);
        return;
    }
    ShowIds(window, {-23, -26, -27}, true);
    SetGadgetFrame(window, -26, hbar && !vbar ? 10 : 11);
    SetGadgetFrame(window, -27, hbar ? 16 : 15);
}

// Only an axis whose bar flag is set is fitted. The thumb is searched for recursively, since it
// sits inside the track's channel, and the channel's resolved length maps the visible span against
// the content size.
void Ui_FitScrollThumbs(UiWindow* window) {
    if (!window) return;
    LockGuard lock(gUiLock);
    const ClipRect& v = window->visible;
    for (bool vertical : {true, false}) {
        if (!(window->flags & (vertical ? WF_VSCROLL : WF_HSCROLL))) continue;
        UiElement* track = Ui_FindWindowElement(window, vertical ? UIID_VSCROLL : UIID_HSCROLL);
        if (!track) continue;
        UiElement* thumb = Ui_FindElement(track->firstChild, track->childCount,
                                          vertical ? UIID_VSCROLL_THUMB : UIID_HSCROLL_THUMB, true);
        if (!thumb || !thumb->parent) continue;
        ClipRect channel;
        Ui_ElementRect(thumb->parent, &channel);
        if (vertical)
            PlaceThumb(thumb, v.top, v.bottom, window->contentHeight, channel.bottom - channel.top, true);
        else
            PlaceThumb(thumb, v.left, v.right, window->contentWidth, channel.right - channel.left, false);
    }
}
