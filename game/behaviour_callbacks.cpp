/*
 * Maps callback routines to fixed indices and back, so that a plain index can stand in for a
 * function pointer. gBehaviourCallbacks gives each row a name, a kind and exactly one routine in
 * one of three columns (update, draw or behaviour); a final row with a null name and no routine
 * closes the list. Save_CallbackIndex searches the column that matches the routine's pointer type
 * and returns the row number, or -1. Behav_UpdateAt, Behav_DrawAt and Behav_RoutineAt read one
 * column of a row back. Indices are positions in the table, so moving, inserting or removing a row
 * changes what every index already handed out refers to.
 */
#include "runtime/behaviour_callbacks.h"

#include "economy/npc_behaviours.h"
#include "economy/patrol_orders.h"
#include "economy/town_arrivals.h"
#include "runtime/effects.h"
#include "seamap/map_markers.h"
#include "ships/cannonballs.h"
#include "ships/fleet_routing.h"
#include "ships/land_objects.h"
#include "ships/lifeboats.h"
#include "ships/ship_draw.h"
#include "ships/ship_modes.h"
#include "ships/ship_order_arrivals.h"
#include "ships/ship_order_targets.h"
#include "ships/ship_orders.h"

// Entry 79 holds the routine of entry 65, so a search finds 65 first and 79 is never written.
const std::array<BehaviourCallback, kBehaviourCallbackCount + 1> gBehaviourCallbacks = {{
    {"Combat_BeingLootedMode", CALLBACK_UPDATE, Combat_BeingLootedMode, nullptr, nullptr},     // 0
    {"Combat_LootingMode", CALLBACK_UPDATE, Combat_LootingMode, nullptr, nullptr},             // 1
    {"Combat_BoardedMode", CALLBACK_UPDATE, Combat_BoardedMode, nullptr, nullptr},             // 2
    {"Combat_BoardingMode", CALLBACK_UPDATE, Combat_BoardingMode, nullptr, nullptr},           // 3
    {"Combat_GrappledMode", CALLBACK_UPDATE, Combat_GrappledMode, nullptr, nullptr},           // 4
    {"Ship_NormalMode", CALLBACK_UPDATE, Ship_NormalMode, nullptr, nullptr},                   // 5
    {"Combat_SinkingMode", CALLBACK_UPDATE, Combat_SinkingMode, nullptr, nullptr},             // 6
    {"Marker_BeaconTick", CALLBACK_UPDATE, Marker_BeaconTick, nullptr, nullptr},               // 7
    {"Fx_DriftLeftTick", CALLBACK_UPDATE, Fx_DriftLeftTick, nullptr, nullptr},                 // 8
    {"Fx_AccelerateTick", CALLBACK_UPDATE, Fx_AccelerateTick, nullptr, nullptr},               // 9
    {"Fx_DriftRightTick", CALLBACK_UPDATE, Fx_DriftRightTick, nullptr, nullptr},               // 10
    {"Fx_MoveTick", CALLBACK_UPDATE, Fx_MoveTick, nullptr, nullptr},                           // 11
    {"Fx_CannonSmokeTick", CALLBACK_UPDATE, Fx_CannonSmokeTick, nullptr, nullptr},             // 12
    {"Fx_StillTick", CALLBACK_UPDATE, Fx_StillTick, nullptr, nullptr},                         // 13
    {"Fx_ExplosionTick", CALLBACK_UPDATE, Fx_ExplosionTick, nullptr, nullptr},                 // 14
    {"Fx_SplashTick", CALLBACK_UPDATE, Fx_SplashTick, nullptr, nullptr},                       // 15
    {"Fx_SeaAmbientTick", CALLBACK_UPDATE, Fx_SeaAmbientTick, nullptr, nullptr},               // 16
    {"Fx_SeaCreatureTick", CALLBACK_UPDATE, Fx_SeaCreatureTick, nullptr, nullptr},             // 17
    {"Fx_SmokeColumnTick", CALLBACK_UPDATE, Fx_SmokeColumnTick, nullptr, nullptr},             // 18
    {"Fx_SmokePuffTick", CALLBACK_UPDATE, Fx_SmokePuffTick, nullptr, nullptr},                 // 19
    {"Fx_NoUpdate", CALLBACK_UPDATE, Fx_NoUpdate, nullptr, nullptr},                           // 20
    {"Fx_CreatureTick", CALLBACK_UPDATE, Fx_CreatureTick, nullptr, nullptr},                   // 21
    {"Ship_LifeboatTick", CALLBACK_UPDATE, Ship_LifeboatTick, nullptr, nullptr},               // 22
    {"Ship_LifeboatCrewTick", CALLBACK_UPDATE, Ship_LifeboatCrewTick, nullptr, nullptr},       // 23
    {"Unit_MortarTick", CALLBACK_UPDATE, Unit_MortarTick, nullptr, nullptr},                   // 24
    {"Unit_Tick", CALLBACK_UPDATE, Unit_Tick, nullptr, nullptr},                               // 25
    {"Unit_ArcShotTick", CALLBACK_UPDATE, Unit_ArcShotTick, nullptr, nullptr},                 // 26
    {"Unit_GunShotTick", CALLBACK_UPDATE, Unit_GunShotTick, nullptr, nullptr},                 // 27
    {"Unit_ShipShotTick", CALLBACK_UPDATE, Unit_ShipShotTick, nullptr, nullptr},               // 28
    {"Unit_KegTick", CALLBACK_UPDATE, Unit_KegTick, nullptr, nullptr},                         // 29
    {"Unit_FuseTick", CALLBACK_UPDATE, Unit_FuseTick, nullptr, nullptr},                       // 30
    {"Unit_BlastTick", CALLBACK_UPDATE, Unit_BlastTick, nullptr, nullptr},                     // 31
    {"Unit_ArrowTick", CALLBACK_UPDATE, Unit_ArrowTick, nullptr, nullptr},                     // 32
    {"Fx_ShotSplashTick", CALLBACK_UPDATE, Fx_ShotSplashTick, nullptr, nullptr},               // 33
    {"Ship_DriftMode", CALLBACK_UPDATE, Ship_DriftMode, nullptr, nullptr},                     // 34
    {"Combat_CannonballFlight", CALLBACK_UPDATE, Combat_CannonballFlight, nullptr, nullptr},   // 35
    {"Bldg_Tick", CALLBACK_UPDATE, Bldg_Tick, nullptr, nullptr},                               // 36
    {"Marker_DrawChest", CALLBACK_DRAW, nullptr, Marker_DrawChest, nullptr},                   // 37
    {"Fx_DrawSprite", CALLBACK_DRAW, nullptr, Fx_DrawSprite, nullptr},                         // 38
    {"Fx_DrawTranslucent", CALLBACK_DRAW, nullptr, Fx_DrawTranslucent, nullptr},               // 39
    {"Fx_DrawSparkle", CALLBACK_DRAW, nullptr, Fx_DrawSparkle, nullptr},                       // 40
    {"Fx_DrawSeaCreature", CALLBACK_DRAW, nullptr, Fx_DrawSeaCreature, nullptr},               // 41
    {"Fx_DrawSmokeShaded", CALLBACK_DRAW, nullptr, Fx_DrawSmokeShaded, nullptr},               // 42
    {"Fx_DrawSmoke", CALLBACK_DRAW, nullptr, Fx_DrawSmoke, nullptr},                           // 43
    {"Fx_DrawPlain", CALLBACK_DRAW, nullptr, Fx_DrawPlain, nullptr},                           // 44
    {"Fx_DrawCreature", CALLBACK_DRAW, nullptr, Fx_DrawCreature, nullptr},                     // 45
    {"Ship_DrawLifeboat", CALLBACK_DRAW, nullptr, Ship_DrawLifeboat, nullptr},                 // 46
    {"Map_DrawFleetMarker", CALLBACK_DRAW, nullptr, Map_DrawFleetMarker, nullptr},             // 47
    {"Map_DrawTownMarker", CALLBACK_DRAW, nullptr, Map_DrawTownMarker, nullptr},               // 48
    {"Unit_Draw", CALLBACK_DRAW, nullptr, Unit_Draw, nullptr},                                 // 49
    {"Map_DrawComposite", CALLBACK_DRAW, nullptr, Map_DrawComposite, nullptr},                 // 50
    {"Map_DrawCentred", CALLBACK_DRAW, nullptr, Map_DrawCentred, nullptr},                     // 51
    {"Fx_DrawProjectile", CALLBACK_DRAW, nullptr, Fx_DrawProjectile, nullptr},                 // 52
    {"Bldg_Draw", CALLBACK_DRAW, nullptr, Bldg_Draw, nullptr},                                 // 53
    {"Ship_Draw", CALLBACK_DRAW, nullptr, Ship_Draw, nullptr},                                 // 54
    {"Order_StandBy", CALLBACK_BEHAVIOUR, nullptr, nullptr, Order_StandBy},                    // 55
    {"Order_AbandonShip", CALLBACK_BEHAVIOUR, nullptr, nullptr, Order_AbandonShip},            // 56
    {"Ship_GoldBoatSeekShip", CALLBACK_BEHAVIOUR, nullptr, nullptr, Ship_GoldBoatSeekShip},    // 57
    {"Ship_LifeboatSeekShip", CALLBACK_BEHAVIOUR, nullptr, nullptr, Ship_LifeboatSeekShip},    // 58
    {"Unit_ProjectileLand", CALLBACK_BEHAVIOUR, nullptr, nullptr, Unit_ProjectileLand},        // 59
    {"Unit_PathStepTick", CALLBACK_BEHAVIOUR, nullptr, nullptr, Unit_PathStepTick},            // 60
    {"Order_Struck", CALLBACK_BEHAVIOUR, nullptr, nullptr, Order_Struck},                      // 61
    {"Order_Stop", CALLBACK_BEHAVIOUR, nullptr, nullptr, Order_Stop},                          // 62
    {"Order_Grappled", CALLBACK_BEHAVIOUR, nullptr, nullptr, Order_Grappled},                  // 63
    {"Order_LeaveWorld", CALLBACK_BEHAVIOUR, nullptr, nullptr, PendingBehaviour<64>},          // 64
    {"Order_Hold", CALLBACK_BEHAVIOUR, nullptr, nullptr, Order_Hold},                          // 65
    {"Order_UpdateHullB", CALLBACK_BEHAVIOUR, nullptr, nullptr, PendingBehaviour<66>},         // 66
    {"Order_SailHeading", CALLBACK_BEHAVIOUR, nullptr, nullptr, Order_SailHeading},            // 67
    {"Order_Ram", CALLBACK_BEHAVIOUR, nullptr, nullptr, Order_Ram},                            // 68
    {"Order_Board", CALLBACK_BEHAVIOUR, nullptr, nullptr, Order_Board},                        // 69
    {"Order_KeepStation", CALLBACK_BEHAVIOUR, nullptr, nullptr, Order_KeepStation},            // 70
    {"Order_RejoinShip", CALLBACK_BEHAVIOUR, nullptr, nullptr, Order_RejoinShip},              // 71
    {"Order_PatrolStop", CALLBACK_BEHAVIOUR, nullptr, nullptr, Order_PatrolStop},              // 72
    {"Order_Wait", CALLBACK_BEHAVIOUR, nullptr, nullptr, Order_Wait},                          // 73
    {"Npc_ArriveTownTick", CALLBACK_BEHAVIOUR, nullptr, nullptr, Npc_ArriveTownTick},          // 74
    {"Npc_FinishStep1", CALLBACK_BEHAVIOUR, nullptr, nullptr, Npc_FinishStep1},                // 75
    {"Npc_ApproachDockTick", CALLBACK_BEHAVIOUR, nullptr, nullptr, Npc_ApproachDockTick},      // 76
    {"Order_HoldInPort", CALLBACK_BEHAVIOUR, nullptr, nullptr, Order_HoldInPort},              // 77
    {"Order_HoldOnMap", CALLBACK_BEHAVIOUR, nullptr, nullptr, Order_HoldOnMap},                // 78
    {"Order_Hold", CALLBACK_BEHAVIOUR, nullptr, nullptr, Order_Hold},                          // 79
    {"Npc_DoneStep", CALLBACK_BEHAVIOUR, nullptr, nullptr, Npc_DoneStep},                      // 80
    {"Order_PatrolLeg", CALLBACK_BEHAVIOUR, nullptr, nullptr, Order_PatrolLeg},                // 81
    {"Order_MeetShip", CALLBACK_BEHAVIOUR, nullptr, nullptr, Order_MeetShip},                  // 82
    {"Order_HeaveTo", CALLBACK_BEHAVIOUR, nullptr, nullptr, PendingBehaviour<83>},             // 83
    {"Order_ArriveAtTown", CALLBACK_BEHAVIOUR, nullptr, nullptr, Order_ArriveAtTown},          // 84
    {"Order_ResumeFullSpeed", CALLBACK_BEHAVIOUR, nullptr, nullptr, Order_ResumeFullSpeed},    // 85
    {"Order_SlowSpeed", CALLBACK_BEHAVIOUR, nullptr, nullptr, Order_SlowSpeed},                // 86
    {"Npc_WanderTick", CALLBACK_BEHAVIOUR, nullptr, nullptr, Npc_WanderTick},                  // 87
    {"Npc_ContinueStep", CALLBACK_BEHAVIOUR, nullptr, nullptr, Npc_ContinueStep},              // 88
    {"Script_NextLegTick", CALLBACK_BEHAVIOUR, nullptr, nullptr, Script_NextLegTick},          // 89
    {"Order_ArriveOnMap", CALLBACK_BEHAVIOUR, nullptr, nullptr, Order_ArriveOnMap},            // 90
    {"Order_GoTo", CALLBACK_BEHAVIOUR, nullptr, nullptr, Order_GoTo},                          // 91
    {"Order_Attack", CALLBACK_BEHAVIOUR, nullptr, nullptr, Order_Attack},                      // 92
    {"Npc_FinishStep2", CALLBACK_BEHAVIOUR, nullptr, nullptr, Npc_FinishStep2},                // 93
    {"Order_TradeArrival", CALLBACK_BEHAVIOUR, nullptr, nullptr, Order_TradeArrival},          // 94
    {"Ship_LifeboatRowToShip", CALLBACK_BEHAVIOUR, nullptr, nullptr, Ship_LifeboatRowToShip},  // 95
    {"Ship_GoldBoatRowToShip", CALLBACK_BEHAVIOUR, nullptr, nullptr, Ship_GoldBoatRowToShip},  // 96
    {"Order_EnterPort", CALLBACK_BEHAVIOUR, nullptr, nullptr, Order_EnterPort},                // 97
    {"Order_FireAtWill", CALLBACK_BEHAVIOUR, nullptr, nullptr, PendingBehaviour<98>},          // 98
    {"Order_Anchor", CALLBACK_BEHAVIOUR, nullptr, nullptr, PendingBehaviour<99>},              // 99
    {"Unit_MoveTick", CALLBACK_BEHAVIOUR, nullptr, nullptr, Unit_MoveTick},                    // 100
    {"Order_UpdateHullA", CALLBACK_BEHAVIOUR, nullptr, nullptr, PendingBehaviour<101>},        // 101
    {"Order_UpdateHullC", CALLBACK_BEHAVIOUR, nullptr, nullptr, PendingBehaviour<102>},        // 102
    {"Order_FollowShip", CALLBACK_BEHAVIOUR, nullptr, nullptr, PendingBehaviour<103>},         // 103
    {"Order_Pause", CALLBACK_BEHAVIOUR, nullptr, nullptr, PendingBehaviour<104>},              // 104
    {"Order_HoldAtSeaA", CALLBACK_BEHAVIOUR, nullptr, nullptr, PendingBehaviour<105>},         // 105
    {"Order_Countdown", CALLBACK_BEHAVIOUR, nullptr, nullptr, PendingBehaviour<106>},          // 106
    {"Order_HoldAtSeaB", CALLBACK_BEHAVIOUR, nullptr, nullptr, PendingBehaviour<107>},         // 107
    {"Order_GiveWay", CALLBACK_BEHAVIOUR, nullptr, nullptr, PendingBehaviour<108>},            // 108
    {"Order_HoldAtSeaC", CALLBACK_BEHAVIOUR, nullptr, nullptr, PendingBehaviour<109>},         // 109
    {nullptr, CALLBACK_UPDATE, nullptr, nullptr, nullptr},
}};

namespace {
// Rows 0 to kBehaviourCallbackCount - 1 are accepted. The closing row, anything past it, and
// negative values are all rejected. This includes the -1 a failed search returns, so
// Behav_RoutineAt(-1) gives nullptr instead of reading before the array.
bool InTable(int32_t index) { return index >= 0 && index < kBehaviourCallbackCount; }

// A linear search over one column, chosen by a pointer to member, so that the three
// Save_CallbackIndex overloads share one loop. The first matching row wins, so a routine listed
// twice always gets its lower index.
template <typename Fn, typename Field>
int32_t FindIndex(Fn routine, Field field) {
    // Without this test, a null routine would match the first row whose column is empty. A null
    // update routine would then get row 37 (Marker_DrawChest's row), and a null draw or behaviour
    // routine would get row 0.
    if (!routine) return -1;
    // The walk stops at the first row with a null name, not at the array's size. The closing row
    // therefore ends the search, and a null name placed earlier would hide every later row from
    // it.
    for (int32_t i = 0; gBehaviourCallbacks[i].name; ++i) {
        // Only the column for this pointer type is compared; the kind field is never read. A
        // routine placed in the wrong column would therefore not be found under its own type.
        if (gBehaviourCallbacks[i].*field == routine) return i;
    }
    // A routine that appears in no row of its column gives -1, which the Behav_*At lookups turn
    // back into nullptr.
    return -1;
}
}  // namespace

// The overload is picked by the argument's pointer type. For example,
// Save_CallbackIndex(Order_Hold) finds Order_Hold in row 65 of the behaviour column and returns
// 65, and Behav_RoutineAt(65) gives Order_Hold back.
int32_t Save_CallbackIndex(ObjUpdateFn routine) { return FindIndex(routine, &BehaviourCallback::update); }
// Draw routines sit in rows 37 to 54, so Save_CallbackIndex(Ship_Draw) returns 54, and any update
// or behaviour routine passed here finds nothing.
int32_t Save_CallbackIndex(ObjDrawFn routine) { return FindIndex(routine, &BehaviourCallback::draw); }
// Each PendingBehaviour<N> row has its N equal to its own index (64, 66, 83, 98, 99, 101 to 109),
// so each of these rows is searched with its own instantiation.
int32_t Save_CallbackIndex(BehaviourFn routine) { return FindIndex(routine, &BehaviourCallback::behaviour); }

// An index must be read back through the same column it came from. Behav_UpdateAt(54) returns
// nullptr, because row 54 holds only a draw routine.
ObjUpdateFn Behav_UpdateAt(int32_t index) { return InTable(index) ? gBehaviourCallbacks[index].update : nullptr; }
// Indices out of range, and rows holding an update or behaviour routine, both give nullptr, so
// callers must treat a null result as having no routine to call.
ObjDrawFn Behav_DrawAt(int32_t index) { return InTable(index) ? gBehaviourCallbacks[index].draw : nullptr; }
// Only rows 55 to 109 return a routine here; rows 0 to 54 give nullptr, just as out-of-range
// indices do.
BehaviourFn Behav_RoutineAt(int32_t index) { return InTable(index) ? gBehaviourCallbacks[index].behaviour : nullptr; }
