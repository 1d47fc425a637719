#pragma once
// The boats afloat in the order they were launched (the type chain holds the newest first).
#include <algorithm>
#include <vector>

#include "ships/lifeboats.h"

inline std::vector<Lifeboat*> BoatsAfloat() {
    std::vector<Lifeboat*> boats;
    for (WorldObject* o = gObjectTypes[OBJ_LIFEBOAT].first; o; o = o->nextOfType) {
        if (!(o->flags & OF_DESTROYED)) boats.push_back(Lifeboat_From(o));
    }
    std::reverse(boats.begin(), boats.end());
    return boats;
}
