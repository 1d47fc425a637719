#pragma once
// The game-balance values every game subsystem reads: built-in defaults overlaid at start-up by
// "data/normal.dat", the raw little-endian image of the block. Members are in file order; a
// member named reservedN holds the bytes at offset N that nothing reads, kept so that an image
// read and written again is the same bytes. Per-class tables are indexed by ShipClass 0..5.
// Distances are world units, weights 1/2048 ton.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

constexpr size_t kTuningBlockSize = 3748;
constexpr const char* kTuningPath = "data/normal.dat";

template <typename T, size_t N>
using TuneArray = std::array<T, N>;
template <typename T, size_t Rows, size_t Cols>
using TuneTable = std::array<std::array<T, Cols>, Rows>;
// A speed polar: percent by class and by (angle between heading and wind) / 4.
using TunePolar = TuneTable<int8_t, 6, 33>;

struct TuningBlock {
    // Gunnery, view and speed scalars.
    uint8_t baseReloadTime;
    uint8_t gunnersPerGun;
    uint8_t deckFirePowerBase;
    uint8_t shotHitDivisor;
    int32_t gunRangeMax;
    int32_t gunRangeMid;
    int32_t gunRangeNear;
    int32_t shotFlightLimit;
    int32_t farDistance;
    int32_t nearDistance;
    TuneArray<int32_t, 3> reserved28;
    uint8_t fireArcA;
    uint8_t reserved41;
    uint8_t fireArcB;
    uint8_t reserved43;
    int32_t reserved44;
    uint8_t windGaugeScale;
    uint8_t speedStep;
    uint8_t fireAngleLimit;
    uint8_t messageSpeed;
    TuneArray<uint8_t, 44> reserved52;
    TuneArray<int32_t, 2> reserved96;
    TuneArray<uint8_t, 100> reserved104;
    uint8_t recognitionBonus;
    uint8_t attitudeOwnFlag;
    TuneArray<uint8_t, 2> reserved206;
    uint8_t attitudeNoFlag;
    uint8_t reserved209;

    // New-game start values.
    uint8_t startSailors;
    uint8_t startTroops;
    uint8_t startGunners;
    uint8_t startGuns;
    uint8_t startClass;
    uint8_t startHomeTown;

    // Class tables.
    TunePolar battlePolar;
    TuneArray<uint8_t, 34> reserved414;
    TuneArray<int32_t, 6> battleMaxSpeed;
    TuneArray<uint8_t, 6> turnRate;
    // Percent of the speed by wind strength / 16.
    TuneArray<uint8_t, 14> speedPercentSteps;
    TuneArray<int32_t, 6> battleMinSpeed;
    TuneArray<int32_t, 6> hullHalfLength;
    TuneArray<int32_t, 6> hullHalfWidth;
    uint8_t grappleChance;
    uint8_t reserved565;
    TuneArray<uint8_t, 6> grappleFreeChance;
    int32_t grappleCountdown;
    TuneArray<uint8_t, 4> damageStageLimits;
    TuneArray<int32_t, 6> hullTableA;
    TuneArray<int32_t, 6> hullTableB;
    TuneArray<int32_t, 6> hullTableC;
    TuneArray<int32_t, 6> sailTable;
    int32_t reserved676;
    int16_t reserved680;
    TuneArray<uint8_t, 6> mastCount;
    TuneArray<uint8_t, 6> gunDeckCount;
    TuneArray<uint8_t, 2> reserved694;
    // Tons per class.
    TuneArray<int32_t, 6> holdCapacity;

    // Unit weights and crew tables.
    TuneArray<uint8_t, 4> reserved720;
    int32_t gunWeight;
    int32_t manWeight;
    int32_t storesFactor;
    int32_t musketWeight;
    int32_t pistolWeight;
    int32_t grenadeWeight;
    int32_t munitionsPerGun;
    int32_t boatWeight;
    int32_t reserved756;
    // Four crew thresholds per class.
    TuneTable<uint8_t, 6, 4> crewTable;
    TuneTable<uint8_t, 6, 7> battleSpeedPercent;
    TuneTable<uint8_t, 6, 7> groundingPercent;
    uint8_t sailingSpeedValue;
    uint8_t battleSpeedValue;
    TuneArray<uint8_t, 2> reserved870;
    // The view scroll step; the options file keeps it.
    uint32_t scrollStep;

    // Speed tables.
    TuneTable<uint8_t, 6, 4> sailingSpeedSteps;
    TuneTable<uint8_t, 6, 4> battleSpeedSteps;
    TunePolar sailingPolar;
    TuneArray<uint8_t, 2> reserved1122;
    TuneArray<int32_t, 6> sailingMaxSpeed;
    TunePolar mapPolar;
    TuneArray<uint8_t, 2> reserved1346;
    TuneArray<int32_t, 6> mapMaxSpeed;
    int32_t attackPathDistance;
    int32_t gotoDistanceA;
    int32_t gotoDistanceB;
    int32_t lookoutDistanceA;
    int32_t lookoutDistanceB;
    // {seconds, minutes, hours, days} per step on the sea map, sailing and battle screens.
    TuneTable<uint8_t, 3, 4> clockSteps;
    TuneArray<int32_t, 6> sailingMinSpeed;
    TuneArray<int32_t, 6> mapMinSpeed;
    TuneArray<uint8_t, 6> sailingTurnRate;

    // Guns, combat, standing and boarding.
    uint8_t deckLimit;
    uint8_t mastLimit;
    TuneArray<uint8_t, 8> gunHeight;
    int32_t defaultStartYear;
    int32_t reserved1472;
    int32_t startInfamy;
    TuneArray<uint8_t, 20> ratingPercent;
    uint8_t ratingPercentLast;
    // Rows by wind strength / 16, columns by the shot bearing's quarter relative to the wind.
    TuneTable<uint8_t, 11, 4> firePercentTable;
    TuneArray<uint8_t, 4> powderPercent;
    TuneTable<uint8_t, 4, 3> shotPercent;
    TuneTable<uint8_t, 5, 3> rangePercent;
    TuneArray<int32_t, 6> attackPathTimer;
    // The player's audio switch (gAudioEnabled); the options file keeps it.
    uint8_t audioEnabled;
    uint8_t damageDivisor;
    TuneArray<int8_t, 11> standingByMorale;
    TuneArray<int8_t, 6> standingByBounty;
    TuneArray<int8_t, 6> standingByCareer;
    TuneArray<int8_t, 9> boardingMoraleBonus;
    TuneArray<uint8_t, 9> boardingMoraleBands;
    // {speed percent, efficiency percent} per fouling band.
    TuneTable<uint8_t, 6, 2> foulingBands;
    TuneArray<uint8_t, 2> foulingLast;
    TuneArray<uint8_t, 7> foulingDays;
    int32_t boardingRoundValue;
    int32_t startGold;
    int32_t reserved1672;
    int32_t startMunitions;
    TuneArray<uint8_t, 6> boardingMoraleAdd;
    TuneArray<int8_t, 4> boardingRoundBonus;
    uint8_t turnStep;
    uint8_t rowingValueA;
    uint8_t rowingValueB;
    uint8_t rowingMaxSpeed;
    TuneArray<uint8_t, 2> reserved1694;
    int32_t boatHalfWidth;
    int32_t boatHalfLength;
    // Fire-fighting chance by sail limit and burning parts (1, 2, 3, 4 or more).
    TuneTable<uint8_t, 4, 4> firePercent;

    // Economy and prices.
    TuneArray<int16_t, 14> goodBaseValue;
    TuneArray<int16_t, 14> goodYearlyRate;
    TuneArray<uint8_t, 48> reserved1776;
    uint16_t boatPrice;
    TuneArray<uint16_t, 6> shipBasePrice;
    // Gun, musket, pistol, grenade, munitions.
    TuneArray<uint16_t, 5> armsBasePrice;
    TuneArray<uint8_t, 48> reserved1848;
    TuneArray<uint16_t, 13> recruitTable;
    TuneArray<uint8_t, 132> reserved1922;
    // Percent by town attitude level 0..5, ten rows (goods buy, goods sell, ..., repair cost).
    TuneTable<uint16_t, 10, 6> AttitudePriceTables;
    TuneArray<uint8_t, 626> reserved2174;

    // Damage and sinking: countdowns by class, sail limit and gun decks lost at once.
    std::array<TuneTable<int32_t, 4, 7>, 5> sinkingCountdowns;
    TuneTable<int32_t, 4, 5> sloopSinkingCountdowns;
    TuneArray<int32_t, 7> scuttleCountdown;

    // Tail.
    TuneArray<uint8_t, 128> reserved3468;
    TuneArray<int32_t, 25> reserved3596;
    TuneArray<uint8_t, 5> reserved3696;
    uint8_t fameClassWeight;
    uint8_t fameGunWeight;
    uint8_t fameManWeight;
    uint8_t fameOfficerWeight;
    TuneArray<uint8_t, 4> reserved3705;
    TuneArray<uint8_t, 4> infamyByKind;
    TuneArray<uint8_t, 3> reserved3713;
    TuneArray<uint8_t, 6> pillageInfamy;
    TuneArray<uint8_t, 10> reserved3722;
    int32_t shotStrengthScale;
    int32_t boatRescueLimit;
    // Fame above which a computer fleet may strike at the sight of the pirate flag.
    int32_t fleetStrikeFameThreshold;
    // Fame above which a computer ship with men aboard strikes.
    int32_t shipStrikeFameThreshold;
};

extern TuningBlock gTuning;

// Puts every built-in value into gTuning (bytes without one are zero).
void Tune_SetDefaults();
// Defaults, then the file's first bytes (at most the block's size) over them. False when the file
// cannot be opened (the defaults stay) or holds a zero divisor (refused; the defaults stay).
bool Tune_Load(std::string_view path);

// The block as its file image, and back from one.
std::vector<uint8_t> Tune_Encode(const TuningBlock& block);
TuningBlock Tune_Decode(std::span<const uint8_t, kTuningBlockSize> image);
// The built-in block, as Tune_SetDefaults puts it.
const TuningBlock& Tune_Defaults();
// Writes the built-in block as a tuning file (demo data); false when it cannot be written.
bool Tune_WriteDefaultFile(std::string_view path);
// The name of the first divisor field holding 0, or nullptr when every divisor can divide.
const char* Tune_FindZeroDivisor(const TuningBlock& block);

// The layout: one entry per member, in file order, driving both directions.
class Reader;
class Writer;
enum class TuneKind : uint8_t { U8, I8, U16, I16, U32, I32 };
struct TuneField {
    const char* name;
    uint16_t offset;
    uint8_t width;   // bytes per element
    uint16_t count;  // elements
    TuneKind kind;
    void (*read)(Reader& reader, TuningBlock& block);
    void (*write)(Writer& writer, const TuningBlock& block);
};
std::span<const TuneField> Tune_Layout();
