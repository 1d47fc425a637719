/*
 * Holds the game's tuning block: the built-in values, a layout table that ties each TuningBlock
 * member to its byte offset, element size, element count and kind in the tuning file, and a loader
 * that installs a file's values into gTuning. Tune_Encode writes the members in layout order to
 * build a file image, and Tune_Decode reads them back by seeking to each offset. Tune_Load lays a
 * file over the encoded defaults and decodes the result. It refuses the block when a field the
 * game divides by is zero, and only then replaces gTuning, which it resets to the defaults before
 * reading anything.
 */
#include "runtime/tuning.h"

#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/debug_link.h"
#include "engine/core/wire.h"
#include "engine/files/file_library.h"

// The live block that game code reads; Tune_SetDefaults fills it, and Tune_Load replaces it only
// with a block that has passed the divisor check.
TuningBlock gTuning;

namespace {
// 75 x5, 100 x7, 75 x5, then falling by 5 to 5, then -1 for the last two columns: the same row
// for every class. The speed polars of the sailing screen and the sea map have no stated defaults
// and take the battle screen's.
constexpr TunePolar DefaultPolar() {
    TunePolar polar{};
    for (auto& row : polar) {
        for (size_t col = 0; col < row.size(); ++col) {
            // Tracing one row: columns 0..4 give 75, 5..11 give 100 and 12..16 give 75. Columns
            // 17..30 fall from 155 - 85 = 70 down to 155 - 150 = 5, and every later column is -1.
            if (col < 5 || (col >= 12 && col < 17))
                row[col] = 75;
            else if (col < 12)
                row[col] = 100;
            else if (col < 31)
                row[col] = static_cast<int8_t>(155 - 5 * static_cast<int>(col));
            else
                row[col] = -1;
        }
    }
    return polar;
}

// Copies one row into every row, so a table whose rows all match needs its values written only
// once.
template <typename T, size_t Rows, size_t Cols>
constexpr TuneTable<T, Rows, Cols> SameRows(const std::array<T, Cols>& row) {
    TuneTable<T, Rows, Cols> table{};
    table.fill(row);
    return table;
}

// Reused for each of the five entries of sinkingCountdowns; the sloop rows in kDefaults are these
// same rows with their second and third values left out.
constexpr TuneTable<int32_t, 4, 7> kSinkingRows = {{{-1, 1500, 750, 375, 180, 75, 5},
                                                    {-1, 2000, 1000, 500, 230, 100, 10},
                                                    {-1, 2500, 1250, 775, 380, 175, 15},
                                                    {-1, 3000, 1650, 1075, 580, 235, 25}}};

// Fills the first 33 entries with 0, 4, ..., 128, which all fit a byte; the 34th entry stays 0.
constexpr TuneArray<uint8_t, 34> ReservedRamp() {
    TuneArray<uint8_t, 34> ramp{};
    for (size_t i = 0; i < 33; ++i) ramp[i] = static_cast<uint8_t>(4 * i);
    return ramp;
}

// Fills the first 24 entries with 1000, 2000, ..., 24000; the 25th entry stays 0.
constexpr TuneArray<int32_t, 25> ReservedThousands() {
    TuneArray<int32_t, 25> values{};
    for (size_t i = 0; i < 24; ++i) values[i] = static_cast<int32_t>(1000 * (i + 1));
    return values;
}

// The built-in block. Where the layout gives a pattern rather than every value the choices are:
// the three polars above; every row of battleSpeedPercent and groundingPercent as the first row
// given; rangePercent's fifth row (no shot type reads it) zero; reserved bytes without a stated
// value (104..203, 206, 207, 209, 676..681, 1776.., 1848.., 1922.., 2174.., 3468..) zero.
constexpr TuningBlock kDefaults{
    .baseReloadTime = 100,
    .gunnersPerGun = 4,
    .deckFirePowerBase = 10,
    .shotHitDivisor = 10,
    .gunRangeMax = 4800,
    .gunRangeMid = 3200,
    .gunRangeNear = 1600,
    .shotFlightLimit = 768,
    .farDistance = 2457600,
    .nearDistance = 655360,
    .reserved28 = {819200, 655360, 163840},
    .fireArcA = 32,
    .reserved41 = 0,
    .fireArcB = 64,
    .reserved43 = 0,
    .reserved44 = 600,
    .windGaugeScale = 10,
    .speedStep = 26,
    .fireAngleLimit = 16,
    .messageSpeed = 2,
    .reserved52 = {},
    .reserved96 = {60, 60},
    .reserved104 = {},
    .recognitionBonus = 30,
    .attitudeOwnFlag = 5,
    .reserved206 = {},
    .attitudeNoFlag = 3,
    .reserved209 = 0,
    .startSailors = 50,
    .startTroops = 50,
    .startGunners = 255,
    .startGuns = 96,
    .startClass = 0,
    .startHomeTown = 0,
    .battlePolar = DefaultPolar(),
    .reserved414 = ReservedRamp(),
    .battleMaxSpeed = {36, 40, 32, 40, 40, 44},
    .turnRate = {2, 2, 3, 3, 4, 4},
    .speedPercentSteps = {0, 20, 40, 60, 80, 100, 110, 120, 130, 140, 150, 0, 0, 0},
    .battleMinSpeed = {16, 16, 16, 16, 16, 16},
    .hullHalfLength = {880, 800, 720, 592, 560, 480},
    .hullHalfWidth = {320, 288, 208, 176, 304, 128},
    .grappleChance = 50,
    .reserved565 = 5,
    .grappleFreeChance = {1, 10, 20, 30, 0, 0},
    .grappleCountdown = 150,
    .damageStageLimits = {164, 64, 192, 48},
    .hullTableA = {225, 135, 90, 90, 45, 1},
    .hullTableB = {338, 203, 135, 135, 68, 55},
    .hullTableC = {113, 68, 45, 1, 23, 1},
    .sailTable = {263, 158, 105, 105, 53, 32},
    .reserved676 = 0,
    .reserved680 = 0,
    .mastCount = {3, 3, 3, 2, 3, 1},
    .gunDeckCount = {6, 6, 6, 6, 6, 4},
    .reserved694 = {},
    .holdCapacity = {250, 150, 100, 100, 50, 30},
    .reserved720 = {255, 16, 0, 0},
    .gunWeight = 2048,
    .manWeight = 200,
    .storesFactor = 10,
    .musketWeight = 100,
    .pistolWeight = 50,
    .grenadeWeight = 50,
    .munitionsPerGun = 10,
    .boatWeight = 4096,
    .reserved756 = 8192,
    .crewTable = {{{14, 28, 42, 63}, {9, 17, 25, 38}, {4, 8, 13, 19}, {5, 11, 17, 25}, {3, 6, 8, 13}, {3, 3, 5, 8}}},
    .battleSpeedPercent = SameRows<uint8_t, 6, 7>({0, 0, 0, 25, 50, 75, 100}),
    .groundingPercent = SameRows<uint8_t, 6, 7>({100, 100, 100, 75, 50, 25, 0}),
    .sailingSpeedValue = 8,
    .battleSpeedValue = 3,
    .reserved870 = {},
    .scrollStep = 512,
    .sailingSpeedSteps = SameRows<uint8_t, 6, 4>({2, 4, 6, 8}),
    .battleSpeedSteps = SameRows<uint8_t, 6, 4>({1, 2, 3, 4}),
    .sailingPolar = DefaultPolar(),
    .reserved1122 = {},
    .sailingMaxSpeed = {36, 40, 32, 40, 40, 44},
    .mapPolar = DefaultPolar(),
    .reserved1346 = {},
    .mapMaxSpeed = {36, 40, 32, 40, 40, 44},
    .attackPathDistance = 2560,
    .gotoDistanceA = 81920,
    .gotoDistanceB = 655360,
    .lookoutDistanceA = 819200,
    .lookoutDistanceB = 1228800,
    .clockSteps = {{{0, 0, 1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}}},
    .sailingMinSpeed = {16, 16, 16, 16, 16, 16},
    .mapMinSpeed = {16, 16, 16, 16, 16, 16},
    .sailingTurnRate = {8, 8, 12, 12, 16, 16},
    .deckLimit = 10,
    .mastLimit = 10,
    .gunHeight = {15, 14, 10, 9, 6, 5, 0, 0},
    .defaultStartYear = 1625,
    .reserved1472 = 0,
    .startInfamy = 0,
    .ratingPercent = {75,  100, 100, 100, 100, 100, 110, 120, 130, 140,
                      150, 155, 160, 165, 170, 175, 180, 185, 190, 195},
    .ratingPercentLast = 200,
    .firePercentTable = {{{100, 100, 100, 100},
                          {100, 100, 100, 100},
                          {100, 100, 100, 100},
                          {100, 100, 100, 100},
                          {105, 100, 100, 100},
                          {110, 95, 95, 95},
                          {115, 90, 90, 90},
                          {120, 85, 85, 85},
                          {125, 80, 80, 80},
                          {130, 75, 75, 75},
                          {135, 70, 70, 70}}},
    .powderPercent = {10, 15, 15, 30},
    .shotPercent = {{{100, 100, 100}, {50, 200, 50}, {50, 50, 200}, {100, 100, 100}}},
    .rangePercent = {{{100, 75, 50}, {100, 75, 50}, {100, 75, 50}, {200, 100, 0}, {0, 0, 0}}},
    .attackPathTimer = {255, 255, 255, 255, 255, 255},
    .audioEnabled = 1,
    .damageDivisor = 10,
    .standingByMorale = {-5, -4, -3, -2, -1, 0, 1, 2, 3, 4, 5},
    .standingByBounty = {-5, 0, 1, 2, 3, 4},
    .standingByCareer = {0, -1, -2, -3, -4, -5},
    .boardingMoraleBonus = {-5, -2, -1, 0, 1, 2, 3, 4, 5},
    .boardingMoraleBands = {0, 3, 5, 7, 15, 30, 60, 90, 100},
    .foulingBands = {{{100, 100}, {80, 100}, {60, 100}, {40, 100}, {40, 90}, {40, 70}}},
    .foulingLast = {40, 40},
    .foulingDays = {60, 80, 100, 120, 130, 150, 180},
    .boardingRoundValue = 10,
    .startGold = 500,
    .reserved1672 = 10,
    .startMunitions = 10240,
    .boardingMoraleAdd = {2, 4, 6, 10, 15, 20},
    .boardingRoundBonus = {-4, -2, 0, 1},
    .turnStep = 8,
    .rowingValueA = 2,
    .rowingValueB = 5,
    .rowingMaxSpeed = 64,
    .reserved1694 = {},
    .boatHalfWidth = 200,
    .boatHalfLength = 260,
    .firePercent = {{{10, 5, 0, 0}, {20, 10, 5, 5}, {30, 20, 10, 5}, {40, 30, 20, 5}}},
    .goodBaseValue = {10, 10, 14, 20, 16, 15, 24, 12, 12, 16, 7, 30, 200, 100},
    .goodYearlyRate = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5},
    .reserved1776 = {},
    .boatPrice = 450,
    .shipBasePrice = {22500, 13500, 9000, 8400, 4500, 1620},
    .armsBasePrice = {500, 250, 125, 100, 20},
    .reserved1848 = {},
    .recruitTable = {66, 17, 17, 50, 100, 250, 4, 3, 2, 17, 66, 17, 10},
    .reserved1922 = {},
    .AttitudePriceTables = {{{0, 0, 175, 150, 100, 75},
                             {0, 0, 25, 50, 100, 100},
                             {0, 0, 200, 150, 100, 80},
                             {0, 0, 24, 50, 100, 100},
                             {0, 0, 0, 150, 125, 100},
                             {0, 0, 0, 50, 60, 75},
                             {0, 0, 0, 0, 150, 100},
                             {0, 0, 0, 50, 60, 75},
                             {0, 0, 0, 150, 100, 90},
                             {0, 10, 20, 30, 80, 100}}},
    .reserved2174 = {},
    .sinkingCountdowns = {kSinkingRows, kSinkingRows, kSinkingRows, kSinkingRows, kSinkingRows},
    .sloopSinkingCountdowns =
        {{{-1, 375, 180, 75, 5}, {-1, 500, 230, 100, 10}, {-1, 775, 380, 175, 15}, {-1, 1075, 580, 235, 25}}},
    .scuttleCountdown = {400, 350, 300, 250, 200, 150, 10},
    .reserved3468 = {},
    .reserved3596 = ReservedThousands(),
    .reserved3696 = {},
    .fameClassWeight = 4,
    .fameGunWeight = 4,
    .fameManWeight = 4,
    .fameOfficerWeight = 2,
    .reserved3705 = {},
    .infamyByKind = {0, 4, 2, 8},
    .reserved3713 = {},
    .pillageInfamy = {20, 2, 8, 12, 0, 4},
    .reserved3722 = {},
    .shotStrengthScale = 176,
    .boatRescueLimit = 20480,
    .fleetStrikeFameThreshold = 500,
    .shipStrikeFameThreshold = 200,
};

// Strips every std::array layer, including nested ones, down to the element type; for a plain
// integer it yields the type itself.
template <typename T>
struct ScalarOf {
    using type = T;
};
template <typename T, size_t N>
struct ScalarOf<std::array<T, N>> {
    using type = typename ScalarOf<T>::type;
};
template <typename T>
using Scalar = typename ScalarOf<T>::type;

template <typename T>
void ReadValue(Reader& r, T& value) {
    // Array members recurse element by element, so a nested table is read row after row, in the
    // same order WriteValue writes it.
    if constexpr (!std::is_same_v<Scalar<T>, T>) {
        for (auto& element : value) ReadValue(r, element);
    } else if constexpr (sizeof(T) == 1) {
        value = static_cast<T>(r.u8());
    } else if constexpr (sizeof(T) == 2) {
        value = static_cast<T>(r.u16());
    } else {
        // Only 4-byte elements reach this branch in practice, because KindOf asserts a size of 1,
        // 2 or 4 for every member in kLayout.
        value = static_cast<T>(r.u32());
    }
}

template <typename T>
void WriteValue(Writer& w, const T& value) {
    // Mirrors ReadValue step by step; any difference in order or width between the two would shift
    // every field that follows.
    if constexpr (!std::is_same_v<Scalar<T>, T>) {
        for (const auto& element : value) WriteValue(w, element);
    } else if constexpr (sizeof(T) == 1) {
        w.u8(static_cast<uint8_t>(value));
    } else if constexpr (sizeof(T) == 2) {
        w.u16(static_cast<uint16_t>(value));
    } else {
        w.u32(static_cast<uint32_t>(value));
    }
}

template <typename E>
constexpr TuneKind KindOf() {
    // Rejects at compile time any layout member whose element is not a 1-, 2- or 4-byte integer.
    static_assert(std::is_integral_v<E> && (sizeof(E) == 1 || sizeof(E) == 2 || sizeof(E) == 4));
    if constexpr (sizeof(E) == 1)
        return std::is_signed_v<E> ? TuneKind::I8 : TuneKind::U8;
    else if constexpr (sizeof(E) == 2)
        return std::is_signed_v<E> ? TuneKind::I16 : TuneKind::U16;
    else
        return std::is_signed_v<E> ? TuneKind::I32 : TuneKind::U32;
}

// The member pointer is a template argument, so each field gets its own captureless read and write
// functions, and the whole table can be built at compile time.
template <auto Member>
constexpr TuneField MakeField(const char* name, uint16_t offset) {
    using T = std::remove_cvref_t<decltype(std::declval<TuningBlock&>().*Member)>;
    using E = Scalar<T>;
    // The count is the member's size over its element's size. For example, hullHalfLength holds
    // six 4-byte values, so it spans 24 bytes, from 516 up to 540, where hullHalfWidth begins.
    return {name,
            offset,
            sizeof(E),
            static_cast<uint16_t>(sizeof(T) / sizeof(E)),
            KindOf<E>(),
            [](Reader& r, TuningBlock& block) { ReadValue(r, block.*Member); },
            [](Writer& w, const TuningBlock& block) { WriteValue(w, block.*Member); }};
}

// Stringifying the member gives each entry the exact member name, which kLayout users get as the
// field's name.
#define TUNE_FIELD(member, offset) MakeField<&TuningBlock::member>(#member, offset)

// Offsets are the file's; a test checks that the entries follow each other without gap or
// overlap up to the block's size.
constexpr TuneField kLayout[] = {
    TUNE_FIELD(baseReloadTime, 0),
    TUNE_FIELD(gunnersPerGun, 1),
    TUNE_FIELD(deckFirePowerBase, 2),
    TUNE_FIELD(shotHitDivisor, 3),
    TUNE_FIELD(gunRangeMax, 4),
    TUNE_FIELD(gunRangeMid, 8),
    TUNE_FIELD(gunRangeNear, 12),
    TUNE_FIELD(shotFlightLimit, 16),
    TUNE_FIELD(farDistance, 20),
    TUNE_FIELD(nearDistance, 24),
    TUNE_FIELD(reserved28, 28),
    TUNE_FIELD(fireArcA, 40),
    TUNE_FIELD(reserved41, 41),
    TUNE_FIELD(fireArcB, 42),
    TUNE_FIELD(reserved43, 43),
    TUNE_FIELD(reserved44, 44),
    TUNE_FIELD(windGaugeScale, 48),
    TUNE_FIELD(speedStep, 49),
    TUNE_FIELD(fireAngleLimit, 50),
    TUNE_FIELD(messageSpeed, 51),
    TUNE_FIELD(reserved52, 52),
    TUNE_FIELD(reserved96, 96),
    TUNE_FIELD(reserved104, 104),
    TUNE_FIELD(recognitionBonus, 204),
    TUNE_FIELD(attitudeOwnFlag, 205),
    TUNE_FIELD(reserved206, 206),
    TUNE_FIELD(attitudeNoFlag, 208),
    TUNE_FIELD(reserved209, 209),
    TUNE_FIELD(startSailors, 210),
    TUNE_FIELD(startTroops, 211),
    TUNE_FIELD(startGunners, 212),
    TUNE_FIELD(startGuns, 213),
    TUNE_FIELD(startClass, 214),
    TUNE_FIELD(startHomeTown, 215),
    TUNE_FIELD(battlePolar, 216),
    TUNE_FIELD(reserved414, 414),
    TUNE_FIELD(battleMaxSpeed, 448),
    TUNE_FIELD(turnRate, 472),
    TUNE_FIELD(speedPercentSteps, 478),
    TUNE_FIELD(battleMinSpeed, 492),
    TUNE_FIELD(hullHalfLength, 516),
    TUNE_FIELD(hullHalfWidth, 540),
    TUNE_FIELD(grappleChance, 564),
    TUNE_FIELD(reserved565, 565),
    TUNE_FIELD(grappleFreeChance, 566),
    TUNE_FIELD(grappleCountdown, 572),
    TUNE_FIELD(damageStageLimits, 576),
    TUNE_FIELD(hullTableA, 580),
    TUNE_FIELD(hullTableB, 604),
    TUNE_FIELD(hullTableC, 628),
    TUNE_FIELD(sailTable, 652),
    TUNE_FIELD(reserved676, 676),
    TUNE_FIELD(reserved680, 680),
    TUNE_FIELD(mastCount, 682),
    TUNE_FIELD(gunDeckCount, 688),
    TUNE_FIELD(reserved694, 694),
    TUNE_FIELD(holdCapacity, 696),
    TUNE_FIELD(reserved720, 720),
    TUNE_FIELD(gunWeight, 724),
    TUNE_FIELD(manWeight, 728),
    TUNE_FIELD(storesFactor, 732),
    TUNE_FIELD(musketWeight, 736),
    TUNE_FIELD(pistolWeight, 740),
    TUNE_FIELD(grenadeWeight, 744),
    TUNE_FIELD(munitionsPerGun, 748),
    TUNE_FIELD(boatWeight, 752),
    TUNE_FIELD(reserved756, 756),
    TUNE_FIELD(crewTable, 760),
    TUNE_FIELD(battleSpeedPercent, 784),
    TUNE_FIELD(groundingPercent, 826),
    TUNE_FIELD(sailingSpeedValue, 868),
    TUNE_FIELD(battleSpeedValue, 869),
    TUNE_FIELD(reserved870, 870),
    TUNE_FIELD(scrollStep, 872),
    TUNE_FIELD(sailingSpeedSteps, 876),
    TUNE_FIELD(battleSpeedSteps, 900),
    TUNE_FIELD(sailingPolar, 924),
    TUNE_FIELD(reserved1122, 1122),
    TUNE_FIELD(sailingMaxSpeed, 1124),
    TUNE_FIELD(mapPolar, 1148),
    TUNE_FIELD(reserved1346, 1346),
    TUNE_FIELD(mapMaxSpeed, 1348),
    TUNE_FIELD(attackPathDistance, 1372),
    TUNE_FIELD(gotoDistanceA, 1376),
    TUNE_FIELD(gotoDistanceB, 1380),
    TUNE_FIELD(lookoutDistanceA, 1384),
    TUNE_FIELD(lookoutDistanceB, 1388),
    TUNE_FIELD(clockSteps, 1392),
    TUNE_FIELD(sailingMinSpeed, 1404),
    TUNE_FIELD(mapMinSpeed, 1428),
    TUNE_FIELD(sailingTurnRate, 1452),
    TUNE_FIELD(deckLimit, 1458),
    TUNE_FIELD(mastLimit, 1459),
    TUNE_FIELD(gunHeight, 1460),
    TUNE_FIELD(defaultStartYear, 1468),
    TUNE_FIELD(reserved1472, 1472),
    TUNE_FIELD(startInfamy, 1476),
    TUNE_FIELD(ratingPercent, 1480),
    TUNE_FIELD(ratingPercentLast, 1500),
    TUNE_FIELD(firePercentTable, 1501),
    TUNE_FIELD(powderPercent, 1545),
    TUNE_FIELD(shotPercent, 1549),
    TUNE_FIELD(rangePercent, 1561),
    TUNE_FIELD(attackPathTimer, 1576),
    TUNE_FIELD(audioEnabled, 1600),
    TUNE_FIELD(damageDivisor, 1601),
    TUNE_FIELD(standingByMorale, 1602),
    TUNE_FIELD(standingByBounty, 1613),
    TUNE_FIELD(standingByCareer, 1619),
    TUNE_FIELD(boardingMoraleBonus, 1625),
    TUNE_FIELD(boardingMoraleBands, 1634),
    TUNE_FIELD(foulingBands, 1643),
    TUNE_FIELD(foulingLast, 1655),
    TUNE_FIELD(foulingDays, 1657),
    TUNE_FIELD(boardingRoundValue, 1664),
    TUNE_FIELD(startGold, 1668),
    TUNE_FIELD(reserved1672, 1672),
    TUNE_FIELD(startMunitions, 1676),
    TUNE_FIELD(boardingMoraleAdd, 1680),
    TUNE_FIELD(boardingRoundBonus, 1686),
    TUNE_FIELD(turnStep, 1690),
    TUNE_FIELD(rowingValueA, 1691),
    TUNE_FIELD(rowingValueB, 1692),
    TUNE_FIELD(rowingMaxSpeed, 1693),
    TUNE_FIELD(reserved1694, 1694),
    TUNE_FIELD(boatHalfWidth, 1696),
    TUNE_FIELD(boatHalfLength, 1700),
    TUNE_FIELD(firePercent, 1704),
    TUNE_FIELD(goodBaseValue, 1720),
    TUNE_FIELD(goodYearlyRate, 1748),
    TUNE_FIELD(reserved1776, 1776),
    TUNE_FIELD(boatPrice, 1824),
    TUNE_FIELD(shipBasePrice, 1826),
    TUNE_FIELD(armsBasePrice, 1838),
    TUNE_FIELD(reserved1848, 1848),
    TUNE_FIELD(recruitTable, 1896),
    TUNE_FIELD(reserved1922, 1922),
    TUNE_FIELD(AttitudePriceTables, 2054),
    TUNE_FIELD(reserved2174, 2174),
    TUNE_FIELD(sinkingCountdowns, 2800),
    TUNE_FIELD(sloopSinkingCountdowns, 3360),
    TUNE_FIELD(scuttleCountdown, 3440),
    TUNE_FIELD(reserved3468, 3468),
    TUNE_FIELD(reserved3596, 3596),
    TUNE_FIELD(reserved3696, 3696),
    TUNE_FIELD(fameClassWeight, 3701),
    TUNE_FIELD(fameGunWeight, 3702),
    TUNE_FIELD(fameManWeight, 3703),
    TUNE_FIELD(fameOfficerWeight, 3704),
    TUNE_FIELD(reserved3705, 3705),
    TUNE_FIELD(infamyByKind, 3709),
    TUNE_FIELD(reserved3713, 3713),
    TUNE_FIELD(pillageInfamy, 3716),
    TUNE_FIELD(reserved3722, 3722),
    TUNE_FIELD(shotStrengthScale, 3732),
    TUNE_FIELD(boatRescueLimit, 3736),
    TUNE_FIELD(fleetStrikeFameThreshold, 3740),
    TUNE_FIELD(shipStrikeFameThreshold, 3744),
};
#undef TUNE_FIELD

// True when any element equals zero, so a single zero in a per-class table refuses the whole
// block.
template <typename T, size_t N>
bool HoldsZero(const std::array<T, N>& values) {
    return std::find(values.begin(), values.end(), T{0}) != values.end();
}

// Fields that the game divides by. A file that makes one of them 0 is refused rather than
// guarding every division in the code that reads them.
struct Divisor {
    // The name Tune_FindZeroDivisor returns, and the one Tune_Load prints when it refuses a file.
    const char* name;
    // Returns true when the block would make this division fail.
    bool (*isZero)(const TuningBlock& block);
};
constexpr Divisor kDivisors[] = {
    {"gunnersPerGun", [](const TuningBlock& b) { return b.gunnersPerGun == 0; }},
    {"shotHitDivisor", [](const TuningBlock& b) { return b.shotHitDivisor == 0; }},
    {"damageDivisor", [](const TuningBlock& b) { return b.damageDivisor == 0; }},
    {"shotStrengthScale", [](const TuningBlock& b) { return b.shotStrengthScale == 0; }},
    // The boarding round divides by the low byte only.
    {"boardingRoundValue", [](const TuningBlock& b) { return (b.boardingRoundValue & 0xFF) == 0; }},
    // Blowing up a ship divides its munitions by this product / 12.
    {"deckFirePowerBase x powderPercent[0]",
     [](const TuningBlock& b) { return b.deckFirePowerBase * b.powderPercent[0] / 12 == 0; }},
    {"battleMaxSpeed", [](const TuningBlock& b) { return HoldsZero(b.battleMaxSpeed); }},
    {"hullTableA", [](const TuningBlock& b) { return HoldsZero(b.hullTableA); }},
    {"hullTableB", [](const TuningBlock& b) { return HoldsZero(b.hullTableB); }},
    {"hullTableC", [](const TuningBlock& b) { return HoldsZero(b.hullTableC); }},
    {"sailTable", [](const TuningBlock& b) { return HoldsZero(b.sailTable); }},
    {"gunDeckCount", [](const TuningBlock& b) { return HoldsZero(b.gunDeckCount); }},
    {"holdCapacity", [](const TuningBlock& b) { return HoldsZero(b.holdCapacity); }},
    // The salvage window's room for captives is the free hold in men.
    {"manWeight", [](const TuningBlock& b) { return b.manWeight == 0; }},
    // A lifeboat is launched at rand mod the half length of its ship or rowing boat.
    {"hullHalfLength", [](const TuningBlock& b) { return HoldsZero(b.hullHalfLength); }},
    {"boatHalfLength", [](const TuningBlock& b) { return b.boatHalfLength == 0; }},
    // A town's yearly recruits: its size by the wealth bracket's divisor, men per officer.
    {"recruitTable size divisor",
     [](const TuningBlock& b) { return b.recruitTable[3] == 0 || b.recruitTable[4] == 0 || b.recruitTable[5] == 0; }},
    {"recruitTable men per officer", [](const TuningBlock& b) { return b.recruitTable[12] == 0; }},
};
}  // namespace

// Copies the whole built-in block, replacing every field that any earlier load set.
void Tune_SetDefaults() { gTuning = kDefaults; }

const TuningBlock& Tune_Defaults() { return kDefaults; }

// The span views the compile-time table, so it stays valid for the whole run.
std::span<const TuneField> Tune_Layout() { return kLayout; }

// The image is each field's bytes in layout order, so its length is the sum of the fields' sizes.
std::vector<uint8_t> Tune_Encode(const TuningBlock& block) {
    Writer w;
    for (const TuneField& field : kLayout) field.write(w, block);
    return w.take();
}

TuningBlock Tune_Decode(std::span<const uint8_t, kTuningBlockSize> image) {
    // Members missing from the layout stay zero, because the block starts value-initialised.
    TuningBlock block{};
    Reader r(image);
    for (const TuneField& field : kLayout) {
        // Seeking to each stated offset makes decoding independent of the entries' order and of
        // any gaps between them.
        r.seek(field.offset);
        field.read(r, block);
    }
    return block;
}

// Checks the divisors in kDivisors order and returns the first zero one it finds; null means every
// division the game makes is safe to run.
const char* Tune_FindZeroDivisor(const TuningBlock& block) {
    for (const Divisor& divisor : kDivisors) {
        if (divisor.isZero(block)) return divisor.name;
    }
    return nullptr;
}

bool Tune_Load(std::string_view path) {
    // gTuning is reset first, so every failed or refused load leaves it holding exactly the
    // built-in values.
    Tune_SetDefaults();
    // The file's bytes land over the defaults' image, so a short file changes only its length.
    std::vector<uint8_t> image = Tune_Encode(kDefaults);
    // No count means nothing could be read, and the load fails with the defaults already in place.
    std::optional<size_t> count = File_ReadInto(path, image);
    if (!count) return false;
    std::string name(path);
    // The span covers the first kTuningBlockSize bytes of the image built from the encoded
    // defaults.
    std::span<const uint8_t, kTuningBlockSize> view(image.data(), kTuningBlockSize);
    TuningBlock loaded = Tune_Decode(view);
    // The check runs on the merged image, so a short file is refused only when its own bytes zero
    // a divisor; the built-in values never do.
    if (const char* divisor = Tune_FindZeroDivisor(loaded)) {
        Debug_Printf("Tuning file %s refused: %s is 0 and divides; the built-in values stay.\n", name.c_str(), divisor);
        return false;
    }
    // Reported only after the block has passed the check, so a refused file prints just the
    // refusal line.
    if (*count < kTuningBlockSize) {
        Debug_Printf("Tuning file %s holds %zu of %zu bytes; the rest keeps the built-in values.\n", name.c_str(),
                     *count, kTuningBlockSize);
    }
    // Assigned last, so game code never sees a block that has not passed the divisor check.
    gTuning = loaded;
    return true;
}

// Writes the same image that Tune_Load starts from, so loading the resulting file yields the
// built-in block.
bool Tune_WriteDefaultFile(std::string_view path) { return File_Write(path, Tune_Encode(kDefaults)); }
