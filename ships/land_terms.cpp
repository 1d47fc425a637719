// The town dialogs' globals and their text buffer; the land battle fills them.
#include "ships/land_terms.h"

#include <algorithm>

int32_t gTownOfferMoney = 0;
// Every slot starts as kNoOfferGood, so before an offer is built no good shows.
std::array<uint8_t, kOfferGoodCount> gOfferGoods = {kNoOfferGood, kNoOfferGood, kNoOfferGood};
std::array<float, kOfferGoodCount> gOfferGoodsLeft{};
std::array<float, kOfferGoodCount> gOfferGoodsTaken{};
std::array<int16_t, kOfferGoodCount> gOfferGoodsStart{};
int32_t gRansomPerCivilian = 0;
int32_t gRansomTotal = 0;
uint8_t gPrisonersToDispose = 0;
uint8_t gSurrenderLootMoved = 0;
int32_t gMenAshoreCountdown = 0;
std::array<char, kDialogTextBytes> gDialogText{};

void Land_SetDialogText(std::string_view cp1252) {
    // One byte is kept for the terminator: a 5000-byte text copies 4095 bytes and puts NUL at
    // index 4095; an empty view leaves only the NUL.
    const size_t n = std::min(cp1252.size(), gDialogText.size() - 1);
    std::copy_n(cp1252.begin(), n, gDialogText.begin());
    gDialogText[n] = '\0';
}
