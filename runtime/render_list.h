#pragma once
// The two lists of visible objects a screen's view draws, filled as objects are offered: list A
// in insertion order, list B in depth order. Drawing them finds the object under the mouse.
#include <array>
#include <cstdint>

struct WorldObject;

constexpr int32_t kRenderListCapacity = 2048;

struct RenderListEntry {
    WorldObject* object;
    int32_t screenX;
    int32_t screenY;
};

struct RenderList {
    int32_t count = 0;
    std::array<RenderListEntry, kRenderListCapacity> entries{};
};

extern RenderList gRenderListA;
extern RenderList gRenderListB;
extern WorldObject* gPickedObject;
// Where the pointer stood when gPickedObject was found: the pick holds for that point alone.
struct PickPoint {
    int32_t x;
    int32_t y;
};
extern PickPoint gPickPoint;

// Empties both lists. A step whose lists the frame will not draw passes false: objects are then
// only appended, since ordering a thousand of them each step and throwing the order away costs most
// of a sea-map frame.
void Render_ResetLists(bool drawn = true);
// Offers an object for drawing; true when it was put into the list at its depth place.
bool Render_AddSorted(RenderList& list, WorldObject* object);
// The sailing screen's variant: appended at the end, tested against the whole screen.
bool Render_AddVisible(RenderList& list, WorldObject* object);
// Whether a goes before b when list B is sorted.
bool Render_DrawsBefore(const WorldObject* a, const WorldObject* b);
// Sorts list B and draws both lists into the back surface (sea map and sailing screen), finding
// gPickedObject by the byte under the mouse.
void Render_DrawAndPick();
// A click acts on what lies under the pointer where it was made: unless the last frame picked at
// that very point, finds gPickedObject there by the same rule, drawing the lists into a scratch
// picture that is never shown. Call under gUiLock, as the frame's drawing runs.
void Render_PickAtClick(int32_t x, int32_t y);
