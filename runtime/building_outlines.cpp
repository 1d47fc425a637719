/*
 * Reads every building type's outline file into fixed storage and points all five nation slots of
 * the type at it; the church and the governor's house get a second store for their four other
 * nation looks. After reading, some bridge outlines are moved to line up with their pictures.
 * Outline_FreeAll frees each stored shape once and points every slot back at its base shape, and
 * Outline_LoadAll calls it first so a reload does not keep old shapes.
 */
#include "runtime/building_outlines.h"

#include <string>

#include "runtime/building_types.h"

std::array<std::array<const VfShape*, kOutlineNationCount>, kOutlineTypeCount> gBuildingOutlines{};

namespace {
// Slot 0 of every type, then slots 1..4 of the church and of the governor's house.
std::array<VfShape, kOutlineTypeCount> sBaseShapes;
// Row 0 holds the church's looks and row 1 the governor's house's, each at index nation - 1.
std::array<std::array<VfShape, kOutlineNationCount - 1>, 2> sNationShapes;

const char* const kNationPrefixes[kOutlineNationCount] = {"", "French", "Spanish", "Dutch", "Danish"};

struct BridgeShift {
    int type;
    int32_t dx, dy;
};
// The bridge outlines were drawn off their pictures; every type 163..169 also moves 20 down.
constexpr BridgeShift kBridgeShifts[] = {{165, 4, 30}, {166, -20, -18}, {168, -6, -8}, {169, 22, -48}};
// Example: type 165 moves 4, 30 from its row and then 0, 20 as a type in 163..169, ending 4, 50
// off; type 163 only drops 20.
constexpr int kFirstShiftedBridge = 163;
constexpr int kLastShiftedBridge = 169;
constexpr int32_t kBridgeDrop = 20;

bool HasNationLooks(int type) { return type == kChurchType || type == kGovernorType; }

std::array<VfShape, kOutlineNationCount - 1>& NationShapes(int type) {
    return sNationShapes[type == kChurchType ? 0 : 1];
}

void MoveShape(VfShape* shape, int32_t dx, int32_t dy) {
    for (VfPolygon& polygon : shape->polygons) {
        // The as-read and working points move together so both copies stay in step.
        for (MathPoint& p : polygon.asRead) {
            p.x += dx;
            p.y += dy;
        }
        for (MathPoint& p : polygon.working) {
            p.x += dx;
            p.y += dy;
        }
    }
}

void ShiftBridge(int type, VfShape* shape) {
    for (const BridgeShift& shift : kBridgeShifts)
        if (shift.type == type) MoveShape(shape, shift.dx, shift.dy);
    if (type >= kFirstShiftedBridge && type <= kLastShiftedBridge) MoveShape(shape, 0, kBridgeDrop);
}

void ReadOutline(int type, int nation, VfShape* shape) {
    std::string path = Outline_Path(type, nation);
    // A type without a name reads nothing, leaving its shape as it was.
    if (!path.empty()) Geo_ReadBaseShape(path, shape);
}
}  // namespace

std::string Outline_Path(int type, int nation) {
    const char* name = Land_BuildingTypeName(type);
    if (!name || nation < 0 || nation >= kOutlineNationCount) return {};
    // The English look of the two nation buildings carries its prefix in the file name.
    const char* prefix = nation == 0 && HasNationLooks(type) ? "English" : kNationPrefixes[nation];
    return std::string("Data/Bases/") + prefix + name + ".vf";
}

void Outline_LoadAll() {
    Outline_FreeAll();
    for (int type = 0; type < kOutlineTypeCount; ++type) {
        VfShape* base = &sBaseShapes[static_cast<size_t>(type)];
        ReadOutline(type, 0, base);
        auto& slots = gBuildingOutlines[static_cast<size_t>(type)];
        // All five slots share the base first; only the two nation buildings then get their own
        // shapes for nations 1..4.
        slots.fill(base);
        if (HasNationLooks(type)) {
            for (int nation = 1; nation < kOutlineNationCount; ++nation) {
                VfShape* own = &NationShapes(type)[static_cast<size_t>(nation - 1)];
                ReadOutline(type, nation, own);
                slots[static_cast<size_t>(nation)] = own;
            }
        } else {
            ShiftBridge(type, base);
        }
    }
}

void Outline_FreeAll() {
    for (VfShape& shape : sBaseShapes) Geo_FreeShape(&shape);
    for (auto& shapes : sNationShapes)
        for (VfShape& shape : shapes) Geo_FreeShape(&shape);
    for (int type = 0; type < kOutlineTypeCount; ++type)
        gBuildingOutlines[static_cast<size_t>(type)].fill(&sBaseShapes[static_cast<size_t>(type)]);
}
