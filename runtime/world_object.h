#pragma once
// World objects: the common header of everything that moves or lives in the map, sailing and
// battle views, the per-type pools, the active, carried, selection and type chains, creation,
// destruction and carrying.
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/gfx/anim_player.h"
#include "runtime/behaviour.h"
#include "runtime/object_ref.h"

struct GroundCell;
struct SpriteFrame;

enum ObjectType : uint32_t {
    OBJ_SHIP = 1,
    OBJ_EFFECT = 2,
    OBJ_CANNONBALL = 3,
    OBJ_LAND_UNIT = 4,
    OBJ_UNUSED_5 = 5,
    OBJ_BUILDING = 6,
    OBJ_BEACON = 7,
    OBJ_MAP_MARKER = 8,
    OBJ_TOWN_PROP = 9,
    OBJ_UNUSED_10 = 10,
    OBJ_SIGHTING_MARKER = 11,
    OBJ_TERRAIN_EFFECT = 12,
    OBJ_TRACK_MARKER = 13,
    OBJ_LIFEBOAT = 14,
    OBJ_CREATURE = 15,
    OBJ_MISSION_PERSON = 16,
};
constexpr uint32_t kObjectTypeCount = 16;

// Flags shared by all types; the low bits belong to each type.
constexpr uint32_t OF_DESTROYED = 0x80000000;
constexpr uint32_t OF_THROTTLED = 0x40000000;
constexpr uint32_t OF_SELECTED = 0x20000000;
constexpr uint32_t OF_LIST_A = 0x10000000;
constexpr uint32_t OF_NO_PICK = 0x08000000;
constexpr uint32_t OF_NEW = 0x04000000;
constexpr uint32_t OF_FLAT = 0x01000000;
constexpr uint32_t OF_CARRIED = 0x00800000;
constexpr uint32_t OF_ON_SLOPE = 0x00400000;
constexpr uint32_t OF_ANIM_IF_DRAWN = 0x00200000;
constexpr uint32_t OF_KEEP_BUCKET = 0x00100000;

// Screen mask bits: where an object is drawn.
constexpr uint32_t OBJ_SCREEN_MAP = 1;
constexpr uint32_t OBJ_SCREEN_SAILING = 2;
constexpr uint32_t OBJ_SCREEN_BATTLE = 4;

// The player's side.
constexpr uint8_t kSidePlayer = 5;

// Animation player flag: the frame is a plain sprite frame held in plainFrame, not a node.
constexpr int32_t OBJ_ANIM_PLAIN_FRAME = 0x10000;

struct WorldObject;
using ObjUpdateFn = bool (*)(WorldObject* object);
using ObjDrawFn = void (*)(WorldObject* object, int32_t screenX, int32_t screenY);

// The header every record begins with. Field order follows the saved layout (see record_layout);
// where the saved word holds one of two things, memory keeps two fields.
struct WorldObject {
    uint32_t type;
    WorldObject* next;  // ring links: the active ring or the carried ring
    WorldObject* prev;
    WorldObject* nextSelected;
    WorldObject* nextOfType;  // type chain while alive, free list once freed
    ObjUpdateFn update;
    ObjDrawFn draw;
    int32_t x;
    int32_t y;
    int32_t z;
    AnimPlayer anim;
    const SpriteFrame* plainFrame;  // the frame while anim.flags has OBJ_ANIM_PLAIN_FRAME
    BehaviourNode root;
    uint32_t typeBit;
    uint32_t flags;
    int32_t speed;
    uint32_t screenMask;
    uint8_t phase;
    uint8_t phaseMask;
    uint8_t heading;
    uint8_t climb;
    uint8_t side;
    uint8_t terrainCode;
    uint8_t slopeDirection;
    uint8_t carriedCount;
    int32_t drawKey;
    int32_t saveId;
    GroundCell* groundCell;
    WorldObject* firstCarried;
    uint32_t reserved;
    // Memory only: raised by every destruction so that old references can tell reuse.
    uint32_t generation;
};

// The first words of the two carriable types (LandUnit, MissionPerson): the next object of the
// carrier's chain and, thirteen words on, the carrier.
struct CarriableObject {
    WorldObject header;
    WorldObject* nextInCarrier;
    uint32_t ownerWords[12];
    WorldObject* carrier;
};

struct ObjectTypeEntry {
    WorldObject* first;     // type chain
    WorldObject* freeList;  // through nextOfType
    int32_t liveCount;
    int32_t peakCount;
    BehaviourFn defaultMove;
    BehaviourFn defaultTarget;
    uint32_t recordSize;  // the saved record size; 0 ends a walk over the table
};

// Rows 1..16 by type; row 0 unused (the global lists are the named globals below); row 17 ends
// the table.
extern std::array<ObjectTypeEntry, kObjectTypeCount + 2> gObjectTypes;
extern WorldObject* gActiveObjects;
extern WorldObject* gCarriedObjects;
extern WorldObject* gSelectedObjects;
extern int32_t gActiveCount;
extern int32_t gCarriedCount;
extern uint8_t gPhaseCounter;
extern WorldObject* gFocusObject;

// The memory a record of the type takes here: pointers are wider than the saved words, so the
// owner's struct must fit this (owners check it with a static_assert).
constexpr size_t Obj_NativeSize(uint32_t savedSize) {
    return (sizeof(WorldObject) + 4 * (savedSize - 160) + 15) & ~size_t{15};
}
uint32_t Obj_RecordSize(uint32_t type);

// The per-type clean-up run by Obj_Destroy before the record leaves its lists; set by the type's
// owner (ships, land battle). Null: nothing.
using ObjCleanupFn = void (*)(WorldObject* object);
void Obj_SetTypeCleanup(uint32_t type, ObjCleanupFn cleanup);

// Routines told of every destruction, after the per-type clean-up (sound loops and voices that
// follow the object, advisor clips owned by it). At most kMaxDestroyListeners.
constexpr size_t kMaxDestroyListeners = 8;
bool Obj_AddDestroyListener(ObjCleanupFn listener);
void Obj_RemoveDestroyListener(ObjCleanupFn listener);

WorldObject* Obj_Create(uint32_t type);
void Obj_Destroy(WorldObject* object);
void Obj_DestroyByTypeMask(uint32_t typeMask);
void Obj_DestroyAll();
// Gives the free records back to the system; every reference made before resolves to null since.
void Obj_FreePools();

// The carriable part of an object, or null for a type that cannot be carried.
CarriableObject* Obj_CarriableLinks(WorldObject* object);
void Obj_AttachToCarrier(WorldObject* object, WorldObject* carrier);
void Obj_DetachFromCarrier(WorldObject* object);
void Obj_MoveToActiveList(WorldObject* object);
void Obj_MoveToCarriedList(WorldObject* object);

void Obj_ClearSpriteRefs(WorldObject* object);
void Obj_ClearAllSpriteRefs();
// Further animation players of a type (ships, buildings) zeroed with the header's; set by owners.
void Obj_SetSpriteRefsCleaner(uint32_t type, ObjCleanupFn cleaner);

// The first object of the active ring with that save id; null for a negative id or none.
WorldObject* Save_ObjectFromId(int32_t id);
// The same for a word that must name a ship: null when the object there is of another type.
WorldObject* Save_ShipFromId(int32_t id);

// While the per-frame walk runs, destroyed records wait here instead of on their free lists, so
// that no creation during the walk reuses a record the walk still holds.
void Obj_BeginWalk();
void Obj_EndWalk();
