#include "runtime/world_object.h"

#include "ships/land_objects.h"
#include "ships/ship_order_targets.h"
#include "ships/ship_orders.h"

// The object type table is made here because its default routines are the ships' and the units'
// own. Row fields: first, free list, live, peak, default move, default target, record size.
std::array<ObjectTypeEntry, kObjectTypeCount + 2> gObjectTypes = {{
    {nullptr, nullptr, 0, 0, nullptr, nullptr, 0},
    {nullptr, nullptr, 0, 0, Order_GoTo, Order_Attack, 1552},
    {nullptr, nullptr, 0, 0, nullptr, nullptr, 300},
    {nullptr, nullptr, 0, 0, nullptr, nullptr, 184},
    {nullptr, nullptr, 0, 0, Unit_MoveTick, nullptr, 888},
    {nullptr, nullptr, 0, 0, nullptr, nullptr, 160},
    {nullptr, nullptr, 0, 0, nullptr, nullptr, 480},
    {nullptr, nullptr, 0, 0, nullptr, nullptr, 316},
    {nullptr, nullptr, 0, 0, nullptr, nullptr, 172},
    {nullptr, nullptr, 0, 0, nullptr, nullptr, 164},
    {nullptr, nullptr, 0, 0, nullptr, nullptr, 160},
    {nullptr, nullptr, 0, 0, nullptr, nullptr, 168},
    {nullptr, nullptr, 0, 0, nullptr, nullptr, 160},
    {nullptr, nullptr, 0, 0, nullptr, nullptr, 160},
    {nullptr, nullptr, 0, 0, nullptr, nullptr, 188},
    {nullptr, nullptr, 0, 0, nullptr, nullptr, 160},
    {nullptr, nullptr, 0, 0, nullptr, nullptr, 216},
    {nullptr, nullptr, 0, 0, nullptr, nullptr, 0},
}};
