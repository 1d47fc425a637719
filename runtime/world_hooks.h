#pragma once
// What the runtime's objects, views and effects ask of subsystems built elsewhere (terrain, wind,
// ships, fleets, sound, the screens' animation banks). Those subsystems set the routines; a null
// routine gives the neutral answer named beside it, so the runtime runs before they exist.
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/gfx/math.h"
#include "engine/platform/surface.h"

struct AnimBank;
struct GroundCell;
struct WorldObject;

// The corner heights (in the cell's order) and diagonal split flags of a ground cell.
struct GroundCellShape {
    int32_t corners[4];
    uint8_t split;
};

struct RuntimeHooks {
    uint8_t (*terrainClassAt)(int32_t x, int32_t y) = nullptr;                          // 255: outside
    int32_t (*terrainHeightAt)(int32_t x, int32_t y) = nullptr;                         // 0
    GroundCell* (*terrainCellAt)(int32_t x, int32_t y) = nullptr;                       // null
    uint8_t (*terrainClassInCell)(GroundCell* cell, int32_t x, int32_t y) = nullptr;    // 255
    bool (*groundCellShape)(const GroundCell* cell, GroundCellShape* shape) = nullptr;  // flat
    // The wind at a point: heading and strength (Wind_Sample).
    void (*windAt)(int32_t x, int32_t y, uint8_t* heading, int32_t* strength) = nullptr;  // 0, 0
    WorldObject* (*playerFlagship)() = nullptr;                                           // none
    // The flagship's wind direction and strength, as its record keeps them.
    void (*flagshipWind)(uint8_t* direction, int32_t* strength) = nullptr;  // 0, 0
    // Raises a ship's smoke counter by one while it is below 60.
    void (*raiseShipSmoke)(WorldObject* ship) = nullptr;
    // A ship's five hull outline points; false when it has none.
    bool (*shipHullOutline)(const WorldObject* ship, MathPoint points[5]) = nullptr;
    // The member of the flagship's fleet nearest to a point (Fleet_PickNearestMember).
    WorldObject* (*nearestFleetMember)(WorldObject* flagship, int32_t x, int32_t y) = nullptr;
    // A positioned effect of the battle sounds' group at a world point.
    void (*playBattleSound)(int32_t group, int32_t x, int32_t y) = nullptr;
    // Whether the battle view may scroll at the screen edge: the mouse is over the screen's root
    // window, no button is down and the element under it is not the panel (element 75).
    bool (*edgeScrollAllowed)() = nullptr;  // false
    // The battle view image (768 bytes a row, 581 rows, the ground from its third row) that the
    // ground strips, the land view and terrain effects draw into.
    SurfaceDesc* (*groundBuffer)() = nullptr;  // none: nothing is drawn
    // Rasterises ground strip 0..27 of the view (the first is the row above the camera's row).
    void (*drawGroundStrip)(int32_t strip) = nullptr;
    // The world y of the ground under a view pixel lying on a strip's row; false when none.
    bool (*groundYInStrip)(int32_t strip, int32_t viewX, int32_t viewY, int32_t* y) = nullptr;
    // Whether the element under the mouse is the battle screen's world view (element 100).
    bool (*mouseOverWorldView)() = nullptr;  // false
    // Opens the logbook overlay at a page over the current screen (Logbook_Open).
    void (*openLogbook)(int page, int value) = nullptr;  // nothing opens
    // Writes the short form of a person's name (Logbook_ShortenName).
    int32_t (*shortenName)(const char* name, std::span<char> out) = nullptr;  // the whole name
    // The reply text a governor speaks on a topic (a slot of the reply file); empty outside it.
    std::string_view (*governorReply)(int32_t topic) = nullptr;  // no text
    // Replaces the running game with the saved one of a file (Save_Read): 0, or negative.
    int32_t (*readSave)(std::string_view path) = nullptr;  // -1: nothing is read
    // Writes the running game to a file under a name and a description (Save_Write): 0, or -1.
    int32_t (*writeSave)(std::string_view path, std::string_view name, std::string_view description) = nullptr;  // -1
    AnimBank** battleAnims = nullptr;  // "gfx/bs/main.anb"
    AnimBank** smokeAnims = nullptr;   // "gfx/bs/smoke.anb"
    AnimBank** chestAnims = nullptr;   // "Graphics/People/Treasure/chest.AnB"
    // The town's building effects: "Graphics/Buildings/Bang Bang/" flame, smoke and the collapse
    // blast "MegaExplosions/MagBlow01".
    AnimBank** flameAnims = nullptr;
    AnimBank** buildingSmokeAnims = nullptr;
    AnimBank** buildingBlastAnims = nullptr;
    // The battle screen's animation bank of a path of its bank table (letters in any case) while the
    // screen holds its banks: the land units' looks, projectiles, blasts and the guns' overlays.
    AnimBank* (*battleAnimBank)(const char* path) = nullptr;  // none
    AnimBank** sailingAnims = nullptr;                        // "gfx/ss/main.anb"
    AnimBank** sailingShipAnims = nullptr;                    // "gfx/ss/ships.anb"
};
extern RuntimeHooks gRuntimeHooks;

uint8_t Hook_TerrainClassAt(int32_t x, int32_t y);
int32_t Hook_TerrainHeightAt(int32_t x, int32_t y);
GroundCell* Hook_TerrainCellAt(int32_t x, int32_t y);
uint8_t Hook_TerrainClassInCell(GroundCell* cell, int32_t x, int32_t y);
WorldObject* Hook_PlayerFlagship();
void Hook_OpenLogbook(int page, int value);
void Hook_ShortenName(const char* name, std::span<char> out);
int32_t Hook_ReadSave(std::string_view path);
int32_t Hook_WriteSave(std::string_view path, std::string_view name, std::string_view description);
AnimBank* Hook_BattleAnims();
AnimBank* Hook_SmokeAnims();
AnimBank* Hook_ChestAnims();
AnimBank* Hook_FlameAnims();
AnimBank* Hook_BuildingSmokeAnims();
AnimBank* Hook_BuildingBlastAnims();
AnimBank* Hook_BattleAnimBank(const char* path);
AnimBank* Hook_SailingAnims();
AnimBank* Hook_SailingShipAnims();
