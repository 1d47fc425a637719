/*
 * Builds the table of routines the clock is handed. Some slots point straight at town, economy,
 * port, shipyard and building code; others point at small adapters that turn a place number into
 * the byte-sized town index those routines take, or that reorder their arguments. Town state
 * crosses in both directions through readTown and writeTown, which copy between a TownRecord in
 * gTowns and a ClockTown. The clock's edits to a ClockTown therefore reach gTowns only when
 * writeTown is called with it. Slots whose code is not present get routines that do nothing or
 * answer false or zero.
 */
#include "runtime/clock.h"

#include "battle/pillage_screen.h"
#include "economy/econ_tables.h"
#include "economy/npc_spawn.h"
#include "economy/npc_trade.h"
#include "economy/patrol_routes.h"
#include "economy/production.h"
#include "economy/quartermaster.h"
#include "economy/recruit_pool.h"
#include "economy/town_ships.h"
#include "economy/world_seams.h"
#include "economy/year_records.h"
#include "engine/shell/app_shell.h"
#include "landbattle/town_damage.h"
#include "port/port_time.h"
#include "runtime/campaign.h"
#include "runtime/port_save_state.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "runtime/world_object.h"
#include "ships/shipyard_stock.h"

// The clock's neighbours: the towns, the economy, the shipyards and the recruits it steps each day,
// month and year. The clock itself stays below them and reaches them only through this table.
namespace {
// Neighbours not built yet: seams giving the neutral answer.
bool ShipNotInPort(WorldObject*) { return false; }
void ShipNothing(WorldObject*) {}
void CountdownNothing(WorldObject*, int32_t) {}
bool MarkerStays(WorldObject*) { return false; }
void Nothing() {}
void MonthNothing(int32_t) {}
bool NoTradeWindow() { return false; }
int32_t NoSightings(int32_t) { return 0; }
// The two output pointers are left untouched, so a caller has to check the false result before
// reading them.
bool NoNode(int32_t, int32_t*, int32_t*) { return false; }

// Valid places are 0 to kPlaceCount - 1. Only ReadTownRecord and WriteTownRecord test this; the
// other adapters index gTowns and gOrientationTable with the place exactly as given.
bool IsPlace(int32_t place) { return place >= 0 && place < kPlaceCount; }
// A plain narrowing cast, so place 256 would become town 0. The mapping holds only while places
// fit in a byte.
uint8_t TownIndex(int32_t place) { return static_cast<uint8_t>(place); }

// For a place out of range this returns false and leaves *out as it was. On success it copies
// every listed field plus the three recruit counts and their start-of-year values.
bool ReadTownRecord(int32_t place, ClockTown* out) {
    if (!IsPlace(place)) return false;
    const TownRecord& record = gTowns[static_cast<size_t>(place)];
    ClockTown& town = *out;
    town.size = record.size;
    town.nextUpdate = record.nextUpdate;
    town.attitude = {record.attitudeBase, record.attitudeAdjust};
    town.tradeDiscount = record.discount;
    town.blockFlag = record.blocked;
    town.huntersOut = record.huntersAtSea;
    town.dockNode = record.dockNode;
    town.alertLevel = record.alertLevel;
    town.arrivals = record.arrivals;
    // Every place keeps its men for hire; the start counts alone decide whether they grow.
    town.hasRecruits = true;
    for (size_t n = 0; n < 3; ++n) {
        town.recruitStart[n] = record.startOfYearCounts[n];
        town.recruits[n] = record.menForHire[n];
    }
    return true;
}

void WriteTownRecord(int32_t place, const ClockTown& town) {
    if (!IsPlace(place)) return;
    TownRecord& record = gTowns[static_cast<size_t>(place)];
    record.size = town.size;
    record.nextUpdate = town.nextUpdate;
    record.attitudeBase = town.attitude[0];
    record.attitudeAdjust = town.attitude[1];
    record.discount = town.tradeDiscount;
    record.blocked = town.blockFlag;
    record.huntersAtSea = town.huntersOut;
    record.dockNode = town.dockNode;
    record.alertLevel = town.alertLevel;
    record.arrivals = town.arrivals;
    for (size_t n = 0; n < 3; ++n) {
        // Both recruit counts are converted to 16 bits, so a count of 70000 would be stored as
        // 4464.
        record.startOfYearCounts[n] = static_cast<uint16_t>(town.recruitStart[n]);
        record.menForHire[n] = static_cast<uint16_t>(town.recruits[n]);
    }
}

// The year's record, and the attitude base the orientation table gives the place this year.
void ApplyYearRecord(int32_t place) {
    // The orientation write runs after Town_ApplyYearRecord, so attitudeBase ends up holding the
    // table's value for the column of gDate's year, whatever the year record set.
    Town_ApplyYearRecord(TownIndex(place));
    const auto& orientation = gOrientationTable[static_cast<size_t>(place)];
    const auto column = static_cast<size_t>(Econ_OrientationColumn(gDate.year));
    gTowns[static_cast<size_t>(place)].attitudeBase = static_cast<int8_t>(orientation[column]);
}
void ComputeWealth(int32_t place) { Town_ComputeWealth(TownIndex(place)); }
// The goods order is kept by stock, largest first.
void SortGoods(int32_t place) {
    Town_SortGoodsByStock(TownIndex(place), gTowns[static_cast<size_t>(place)].goodsOrder);
}
void FillShipyard(int32_t place) { Yard_GenerateTownStock(TownIndex(place)); }
void FillRecruits(int32_t place) { Recruit_GenerateTownPool(place); }
void GenerateTownShips(int32_t place) { Npc_GenerateTownShips(TownIndex(place)); }
void SpawnPatrols(int32_t place) { Nav_SpawnTownPatrols(place); }
bool SpawnHunter(int32_t place) { return Npc_SpawnTownHunter(TownIndex(place)) != nullptr; }
int32_t AttitudeLevel(int32_t place) { return Town_GetAttitudeLevel(TownIndex(place)); }
void ProduceDaily(int32_t place) { Town_ProduceDaily(TownIndex(place)); }
void UpdateGovernor(int32_t place) { Town_UpdateGovernor(TownIndex(place)); }
// Passes the skipped town first, in Town_FindNearestExcept's order. A negative limit becomes a
// very large unsigned value; -1 becomes 4294967295.
uint8_t NearestTownExcept(int32_t x, int32_t y, uint8_t skipped, int32_t limit) {
    return Town_FindNearestExcept(skipped, x, y, static_cast<uint32_t>(limit));
}
// Reads kAtWarPath for whatever year gDate holds at the moment of the call.
void ReadAtWar() { Econ_ReadAtWar(kAtWarPath, gDate.year); }
}  // namespace

ClockRoutines Clock_DefaultRoutines() {
    // Value-initialised, so any slot not assigned below stays null.
    ClockRoutines r{};
    r.flagship = Camp_LiveFlagship;
    r.shipInPort = ShipNotInPort;
    r.shipRaiseFouling = ShipNothing;
    r.shipUpdateCaptainRating = ShipNothing;
    r.shipDayStep = Npc_ShipDay;
    r.shipWaitingCountdown = CountdownNothing;
    r.guardShipRefit = Npc_RefitGuardShip;
    r.shipHomeTown = Npc_ShipHomeTown;
    r.sightingMarkerDay = MarkerStays;
    r.windBlendStep = Nothing;
    r.windPickMonthMap = MonthNothing;
    // Captureless lambdas, so each converts to the plain function pointer the slot holds.
    r.quarterConsumeRations = [] { Quarter_ConsumeRations(); };
    r.quarterConsumeFruit = [] { Quarter_ConsumeFruit(); };
    r.quarterConsumeCattle = [] { Quarter_ConsumeCattle(); };
    r.quarterConsumeRum = [] { Quarter_ConsumeRum(); };
    r.quarterApplyShortages = Quarter_ApplyShortages;
    // These return pointers into gPortState, so the clock changes the waiting-day and repair-day
    // counts in place.
    r.portWaitingDays = [] { return &gPortState.waitDays; };
    r.portRepairDays = [] { return &gPortState.repairDays; };
    r.portTradeWindowOpen = NoTradeWindow;
    r.portPayDailyTax = Port_PayDailyTax;
    r.portCheckArrest = Port_CheckArrest;
    r.pillageDays = Pillage_DaysToPass;
    r.readTown = ReadTownRecord;
    r.writeTown = WriteTownRecord;
    r.townApplyYearRecord = ApplyYearRecord;
    r.townComputeWealth = ComputeWealth;
    r.townSortGoodsByPrice = SortGoods;
    r.yardGenerateTownStock = FillShipyard;
    r.recruitGenerateTownPool = FillRecruits;
    r.npcGenerateTownShips = GenerateTownShips;
    r.navSpawnTownPatrols = SpawnPatrols;
    r.npcSpawnTownHunter = SpawnHunter;
    r.townGetAttitudeLevel = AttitudeLevel;
    r.townProduceDaily = ProduceDaily;
    r.townUpdateGovernor = UpdateGovernor;
    r.navSightingCount = NoSightings;
    r.navNodePosition = NoNode;
    r.townFindNearestExcept = NearestTownExcept;
    r.bldgRepairDamageFiles = Bldg_RepairDamageFiles;
    r.missionYearStep = Nothing;
    r.econReadAtWar = ReadAtWar;
    return r;
}
