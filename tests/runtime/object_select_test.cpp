/*
 * Checks Obj_NextSelected on the selection list. Adding pushes an object onto the head of the
 * list. Null gives the head, each object gives its successor, the last object wraps to the head,
 * and an object that is not selected gives null. Removing an object relinks the walk around it.
 */
#include "runtime/object_select.h"

#include <gtest/gtest.h>

#include "runtime/world_object.h"
#include "tests/runtime/world_fixture.h"

namespace {
class ObjectSelectTest : public WorldTest {};

// Every object in these tests is a player-side ship.
WorldObject* Ship() {
    WorldObject* object = Obj_Create(OBJ_SHIP);
    object->side = kSidePlayer;
    return object;
}

TEST_F(ObjectSelectTest, NextSelectedWalksAndWrapsTheSelection) {
    WorldObject* a = Ship();
    WorldObject* b = Ship();
    WorldObject* c = Ship();
    WorldObject* loose = Ship();
    EXPECT_EQ(Obj_NextSelected(nullptr), nullptr) << "empty selection";
    // With an empty selection, even a real but unselected object gives null.
    EXPECT_EQ(Obj_NextSelected(a), nullptr) << "empty selection, unselected object";
    // Adding pushes onto the head: the list reads c, b, a.
    for (WorldObject* o : {a, b, c}) Obj_AddToSelection(o);
    struct Case {
        const char* name;
        const WorldObject* from;
        const WorldObject* expected;
    };
    const Case cases[] = {
        {"null gives the head", nullptr, c},
        {"head to its successor", c, b},
        {"middle to its successor", b, a},
        {"last wraps to the head", a, c},
        {"unselected object gives null", loose, nullptr},
    };
    for (const Case& k : cases) EXPECT_EQ(Obj_NextSelected(k.from), k.expected) << k.name;

    Obj_RemoveFromSelection(b);
    EXPECT_EQ(Obj_NextSelected(c), a) << "removal relinks the walk";
    EXPECT_EQ(Obj_NextSelected(b), nullptr) << "a removed object is no longer selected";
    Obj_RemoveFromSelection(c);
    // With one object left, its successor is itself, so repeated calls stay on it.
    EXPECT_EQ(Obj_NextSelected(a), a) << "a lone selected object cycles to itself";
}
}  // namespace
