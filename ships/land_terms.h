#pragma once
// The end of a town assault as the battle screen's dialogs see it: the town's offer of money and
// goods, the surrender report with its ransom, the money the landing party took, and the end of
// the land battle that shares it all over the fleet and brings the party back aboard.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

constexpr size_t kOfferGoodCount = 3;
constexpr uint8_t kNoOfferGood = 0xFF;
constexpr size_t kDialogTextBytes = 4096;

// Pesos the town pays when the land battle ends; paid and cleared by Land_EndBattle.
extern int32_t gTownOfferMoney;
// The three goods offered (kNoOfferGood: none), the tons still with the town, the tons the player
// takes, and the whole tons offered when the terms window opened.
extern std::array<uint8_t, kOfferGoodCount> gOfferGoods;
extern std::array<float, kOfferGoodCount> gOfferGoodsLeft;
extern std::array<float, kOfferGoodCount> gOfferGoodsTaken;
extern std::array<int16_t, kOfferGoodCount> gOfferGoodsStart;
// Pesos per captured civilian, drawn at the surrender, and the ransom for all of them.
extern int32_t gRansomPerCivilian;
extern int32_t gRansomTotal;
// Set by the surrender report when it found captured fighters to dispose of.
extern uint8_t gPrisonersToDispose;
// Set once the surrender report has moved the town's goods, arms and loot: the report is written
// again each time its window reopens. Cleared with the battle's state.
extern uint8_t gSurrenderLootMoved;
// Morale evaluations to wait before the men-ashore question may come back.
extern int32_t gMenAshoreCountdown;
// The offer, surrender and press-men dialogs' text, Windows-1252, NUL-terminated.
extern std::array<char, kDialogTextBytes> gDialogText;
// gDialogText becomes the (Windows-1252) text, cut to fit.
void Land_SetDialogText(std::string_view cp1252);

// Builds the loaded town's offer afresh into the offer's globals and gDialogText: money from the
// buildings' loot when the town has wealth, and a share of the stock of the first three goods of
// its order; nothing taken yet. True when anything is offered.
bool Land_BuildGoodsOffer();
// Writes the surrender report into gDialogText: the money taken, the captured fighters, the ransom
// (gRansomTotal) and the choice (gPrisonersToDispose). The first report after a surrender also
// moves the town's goods and arms to the quay and the buildings' loot and the party's purses to
// the money taken.
void Land_BuildRansomReport();
// Empties the landing men's purses into the money taken; the jewels left at the treasure chest,
// already in the ship's pesos, are only cleared.
void Land_CollectLoot();
// Ends the land battle: the offered money joins what was taken, which is shared over the fleet
// (only the ships near the revealed treasure chest when nearChestOnly, unless the town
// surrendered) and leaves the town; the surviving party goes back aboard the first ship near the
// chest; the accepted goods are shared over the fleet and leave the town's stocks; the party's
// counts are cleared. Without a flagship nothing is shared or taken aboard.
void Land_EndBattle(bool nearChestOnly);
// Adds tons / the number of ships of that good to every ship of the player's fleet; nothing
// without a fleet.
void Land_ShareCargoOverFleet(uint8_t good, float tons);
// Destroys every unit of the landing party ashore (the officers aboard the ships stay) and clears
// the landing group counts.
void Land_RemoveLandingParty();
