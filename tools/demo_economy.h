#pragma once
// The demo folder's scripted fleets (the schedule and its fleet files) and the world snapshots of
// one year, written by the economy's own writers.
#include <cstdint>

struct ShipObject;

// The year whose new game starts from the demo snapshots: the menu's default start year.
constexpr uint16_t kDemoSnapshotYear = 1625;
// The demo's scripted convoy: its file, its nation and the day (1..31) and month (0..11) it sails.
constexpr const char* kDemoConvoyFile = "convoi.bin";
constexpr uint8_t kDemoConvoyNation = 1;
constexpr uint8_t kDemoConvoyDay = 10;
constexpr uint8_t kDemoConvoyMonth = 1;

// The merchant fleet of the snapshots: three merchants of their home town sailing in to the new
// game's start town of the snapshot year, a few miles off its harbour when the game begins, so
// that a player leaving port meets them; attacking them from the sailing screen opens the battle.
constexpr uint8_t kDemoMerchantFleetHome = 31;
constexpr uint8_t kDemoMerchantFleetPort = 75;
constexpr int32_t kDemoMerchantFleetShips = 3;
// How far off the start town's docking node they sail, in miles.
constexpr double kDemoMerchantFleetOffingMiles = 12.0;
// Each merchant's make-up: lightly manned traders whose few guns are all served, so that they
// answer fire, while the new game's start fleet has boarders enough to carry all three.
struct DemoMerchantCrew {
    int32_t sailors;
    int32_t gunners;
    int32_t troops;
    int32_t guns;
};
constexpr DemoMerchantCrew kDemoMerchantCrew = {8, 4, 2, 4};

// The privateers of the snapshots: two fluytes of a French town, manned and laden as the merchants
// are, lying stopped 12 miles off Port Royal on the side away from the start town. A letter of
// marque from Port Royal names France its enemy, so they are the prey its prize court judges; a
// trade fleet would sail on to its destination once a new game loads it, while these keep their
// station until the player comes out to them.
constexpr uint8_t kDemoPrivateerHome = 37;
constexpr uint8_t kDemoPrivateerStation = 48;
constexpr int32_t kDemoPrivateerShips = 2;
constexpr double kDemoPrivateerOffingMiles = 12.0;

// "Data/ScriptFleets/ScriptFleets.txt" and the convoy's fleet file; false when one cannot be written.
bool DemoEconomy_WriteScriptFleets();
// Generates the world of kDemoSnapshotYear from the demo world's files (towns, tables, chart, all
// written before) and writes it as the year's town and ship snapshots; the generated world is
// freed again. The merchant fleet and the privateers are added before the ships are written.
// False when a snapshot cannot be written.
bool DemoEconomy_WriteSnapshots();
bool DemoEconomy_WriteFiles();
// Makes the merchant fleet in the generated world (the sea chart and the towns loaded); its
// leader, null when no ship could be made.
ShipObject* DemoEconomy_AddMerchantFleet();
