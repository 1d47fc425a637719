// The governor's reaction to an offer, and the offers of words and presents: the tone and threat
// windows, the present window and its ship and share windows.
#include "portservices/gov_offers.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "economy/year_records.h"
#include "engine/core/random.h"
#include "engine/ui/ui_windows.h"
#include "portservices/gov_audience.h"
#include "portservices/gov_audience_rules.h"
#include "portservices/gov_portrait.h"
#include "portservices/gov_reply.h"
#include "portservices/gov_talk.h"
#include "portservices/gov_talk_state.h"
#include "portservices/service_elements.h"
#include "runtime/campaign.h"
#include "runtime/campaign_lists.h"
#include "runtime/port_kit.h"
#include "runtime/towns.h"
#include "ships/player_fleet.h"
#include "ships/ship_object.h"
#include "ships/spoils_pool.h"

namespace {
// Offers are acted on only while the audience is admitted, and each reaction moves it to answered.
constexpr uint8_t kAudienceAdmitted = 1;
constexpr uint8_t kAudienceAnswered = 2;
constexpr uint8_t kSoldierKind = 6;
constexpr uint8_t kPirateKind = 8;
constexpr int8_t kPirateAttitudeLoss = 3;
// Ids of the audience menu items that BlankMenu empties and hides.
constexpr int32_t kFirstMenuItem = 3;
constexpr int32_t kLastMenuItem = 6;
// Added to the reaction value when a ship is given.
constexpr int32_t kShipBonus = 3;
constexpr int32_t kCannonsPerRow = 12;
// The ship gift window shows 12 ships per page in rows with ids 1..12; ids 20 and 21 turn the
// page.
constexpr int32_t kShipRows = 12;
constexpr int32_t kShipNextPage = 20;
constexpr int32_t kShipPreviousPage = 21;
constexpr const char* kNoShipText = "       ";
constexpr PortWindowId kOfferWindows[] = {PW_GOV_TONE,        PW_GOV_THREAT,     PW_GOV_BRIBE,       PW_GOV_PRESENT,
                                          PW_GOV_SHARE_OFFER, PW_GOV_GOODS_GIFT, PW_GOV_CANNON_GIFT, PW_GOV_SHIP_GIFT};
constexpr const char* kToneTexts[] = {"Agressif", "Fanfaron", "Poli", "Amical", "Flagorneur"};
constexpr const char* kThreatTexts[] = {"Vie", "Ville", "Famille", "Navires", "Nation"};
constexpr const char* kShareTexts[] = {"Votre part", "Part d'officier", "Part \xe9quipage"};
// Extra shares added for each share choice, in the window's order.
constexpr int32_t kShareGains[] = {5, 2, 1};
constexpr const char* kPresentTexts[] = {"Un navire", "Butin", "Marchandises", "Canons"};
// The present window's fifth element takes no click and shows nothing.
constexpr int32_t kPresentSpareElement = 5;

// Page of the ship gift window, reset each time it opens.
int32_t gOfferShipPage = 0;

int ReplyColumn(const GovernorYearRecord& governor) {
    // A leader takes column 3 whatever his kind; otherwise a soldier takes 1, a pirate 2 and any
    // other kind 0.
    if (governor.leader == 1) return 3;
    if (governor.kind == kSoldierKind) return 1;
    return governor.kind == kPirateKind ? 2 : 0;
}

int32_t ReplyLevel(int32_t amount, int32_t shift) {
    // Adds a roll modulo 9 to the amount, subtracts the shift, and clamps to the reply rows. For
    // class 5 with amount 12 and a roll of 4: 4 + 12 - 9 = 7.
    return std::clamp(Rand_Next() % 9 + amount - shift, 0, kGovReplyLevels - 1);
}

// The reaction class's effect on the governor and the town; the reply it asks for.
int8_t ClassEffect(GovReaction reaction, GovernorYearRecord& governor, TownRecord& town) {
    // Class 1 asks for an arrest unless the governor or the town is pirate; then the town's
    // attitude drops by 3 instead. Classes 2 and 4 add their amount to the disposition, negative
    // for 2 and positive for 4, and class 3 changes nothing.
    switch (reaction.reactionClass) {
        case 1:
            if (governor.kind != kPirateKind && town.nation != kNationPirate) return GOV_REPLY_ARREST;
            town.attitudeBase = GovOffer_Saturate(town.attitudeBase - kPirateAttitudeLoss);
            return GOV_REPLY_NONE;
        case 2:
        case 4: governor.disposition = GovOffer_Saturate(governor.disposition + reaction.amount); return GOV_REPLY_NONE;
        case 5: {
            gGovTalk.level = static_cast<int8_t>(ReplyLevel(reaction.amount, 9));
            return GovOfferReplyTable[static_cast<size_t>(gGovTalk.level)][static_cast<size_t>(ReplyColumn(governor))];
        }
        case 6: {
            gGovTalk.level = static_cast<int8_t>(ReplyLevel(reaction.amount, 19));
            return GovBestReplyTable[static_cast<size_t>(gGovTalk.level)][static_cast<size_t>(ReplyColumn(governor))];
        }
        default: return GOV_REPLY_NONE;
    }
}

// A letter already held of the town's nation leaves information; a mission under way, too.
int8_t HeldBack(int8_t reply, const TownRecord& town) {
    if (reply == GOV_REPLY_LETTER_OF_MARQUE && Camp_HasLetterOfMarque(town.nation)) return GOV_REPLY_INFORMATION;
    if (reply == GOV_REPLY_MISSION && gCampaign.mission.active != 0) return GOV_REPLY_INFORMATION;
    return reply;
}

// The governor's reaction in writing, so that the panel tells it even when no reply follows; a
// blank when his table holds no line for it.
std::string ReactionLine(const GovernorYearRecord& governor, int reactionClass) {
    // Reaction classes start at 1 while the table's lines start at 0, and the leader flag passed
    // is leader >= 1.
    const std::string_view line =
        GovTalk_Text(GovTalk_ReactionTable(governor.kind, governor.leader >= 1), reactionClass - 1);
    return line.empty() ? std::string(" ") : std::string(line);
}

// The governor answers once: the menu's items empty out and leave the panel.
void BlankMenu() {
    UiWindow* audience = Port_Window(PW_GOVERNOR);
    for (int32_t id = kFirstMenuItem; id <= kLastMenuItem; ++id) {
        Service_SetText(audience, id, " ");
        Service_Show(audience, id, false);
    }
}

bool OfferOpen() { return gGovTalk.state == kAudienceAdmitted; }

int Kind() {
    const GovernorYearRecord* governor = GovOffer_Governor();
    return governor ? governor->kind : 0;
}

void CloseWindow(PortWindowId id) { Ui_CloseWindow(Port_Window(id)); }

void SetTexts(UiWindow* window, std::span<const char* const> texts, int32_t first = 1) {
    for (size_t i = 0; i < texts.size(); ++i) Service_SetText(window, first + static_cast<int32_t>(i), texts[i]);
}

// The id of an activated element, 0 for none.
int32_t ActivatedId(const UiEvent* event) { return event->element ? event->element->id : 0; }

// The ships of the fleet that follow the flagship, in fleet order.
std::vector<ShipObject*> GiftShips() {
    std::vector<ShipObject*> ships;
    PlayerFleet_ForEach([&ships](ShipObject* ship) { ships.push_back(ship); });
    // The flagship comes first in fleet order and cannot be given away, so gift index 0 is the
    // second ship.
    if (!ships.empty()) ships.erase(ships.begin());
    return ships;
}

int FleetSize() {
    int count = 0;
    PlayerFleet_ForEach([&count](ShipObject*) { ++count; });
    return count;
}

// Row r of page p shows gift ship p*12 + r - 1, so page 1 row 3 shows gift ship 14. Names are read
// up to the first NUL inside their fixed buffer, and rows without a ship show blanks.
void ShowShipPage(UiWindow* window) {
    const std::vector<ShipObject*> ships = GiftShips();
    for (int32_t row = 1; row <= kShipRows; ++row) {
        const auto index = static_cast<size_t>(gOfferShipPage * kShipRows + row - 1);
        if (index < ships.size()) {
            const auto& name = ships[index]->name;
            Service_SetText(window, row, std::string(name.data(), strnlen(name.data(), name.size())).c_str());
        } else {
            Service_SetText(window, row, kNoShipText);
        }
    }
}

void GiveShip(int32_t row) {
    const std::vector<ShipObject*> ships = GiftShips();
    const auto index = static_cast<size_t>(gOfferShipPage * kShipRows + row - 1);
    if (index >= ships.size()) return;
    ShipObject* ship = ships[index];
    // The term is read before the ship is unloaded and destroyed, because it needs the ship's
    // class. The list is rebuilt here so that the row maps to the ship it showed.
    const int8_t term = GovTable_Term(GovShipGiftTable, GovOffer_ShipGiftRow(ship->shipClass), Kind());
    FleetMove_UnloadShip(ship, true);
    Obj_Destroy(Ship_Object(ship));
    GovTalk_React(term, kShipBonus);
    CloseWindow(PW_GOV_SHIP_GIFT);
    CloseWindow(PW_GOV_PRESENT);
}

void ActivateShipRow(UiEvent* event) {
    const int32_t id = ActivatedId(event);
    // Turns to the next page only when a ship exists past the current page. Giving a ship requires
    // the admitted audience.
    if (id == kShipNextPage &&
        static_cast<int64_t>(gOfferShipPage + 1) * kShipRows < static_cast<int64_t>(GiftShips().size())) {
        ++gOfferShipPage;
        ShowShipPage(event->window);
    } else if (id == kShipPreviousPage && gOfferShipPage > 0) {
        --gOfferShipPage;
        ShowShipPage(event->window);
    } else if (id >= 1 && id <= kShipRows && OfferOpen()) {
        GiveShip(id);
    }
}

// The present window's sub-window of an item, and how it opens.
void OpenPresentChoice(int32_t item) {
    struct Choice {
        PortWindowId window;
        bool centred;
    };
    constexpr Choice kChoices[] = {
        {PW_GOV_SHIP_GIFT, true}, {PW_GOV_SHARE_OFFER, false}, {PW_GOV_GOODS_GIFT, true}, {PW_GOV_CANNON_GIFT, true}};
    // Items run from 1 to 4, and the ship choice needs at least two ships because the flagship
    // stays. The other present sub-windows close, so only one is open at a time.
    if (item < 1 || item > 4 || (item == 1 && FleetSize() < 2)) return;
    const Choice& choice = kChoices[item - 1];
    for (const Choice& other : kChoices)
        if (other.window != choice.window) CloseWindow(other.window);
    UiWindow* window = Port_Window(choice.window);
    if (!window) return;
    if (choice.centred)
        Port_OpenCentred(window);
    else
        Ui_OpenWindow(window, PLACE_LAYOUT);
}

int CloseOnRequest(UiEvent* event) {
    if (event->code == UIEV_CLOSE_REQUEST) Ui_CloseWindow(event->window);
    return 0;
}
}  // namespace

// Quay cannons plus each ship's guns, with negatives counted as zero and the total capped at
// INT32_MAX.
int32_t GovOffer_FleetCannons() {
    int64_t cannons = gDockPool.cannons;
    PlayerFleet_ForEach([&cannons](ShipObject* ship) { cannons += std::max(ship->guns, 0); });
    return static_cast<int32_t>(std::min<int64_t>(cannons, INT32_MAX));
}

TownRecord* GovOffer_Town() {
    const int32_t town = gCampaign.currentTown;
    return town >= 0 && town < kTownCount ? &gTowns[static_cast<size_t>(town)] : nullptr;
}

// A current town outside 0..kTownCount gives null; otherwise the record is this year's slot for
// that town.
GovernorYearRecord* GovOffer_Governor() {
    const int32_t town = gCampaign.currentTown;
    if (town < 0 || town >= kTownCount) return nullptr;
    return &gGovernorYears[static_cast<size_t>(town)][static_cast<size_t>(Econ_YearSlot(gDate.year))];
}

void GovTalk_React(int32_t term, int32_t extra, const char* panelText) {
    GovernorYearRecord* governor = GovOffer_Governor();
    TownRecord* town = GovOffer_Town();
    if (!governor || !town) return;
    const int kind = governor->kind;
    gGovTalk.choiceTerm = GovOffer_Saturate(term);
    gGovTalk.fameTerm = GovTable_Term(GovFameTermTable, GovOffer_FameLevel(gCampaign.fame), kind);
    gGovTalk.infamyTerm = GovTable_Term(GovInfamyTermTable, GovTalk_InfamyLevel(gCampaign.infamy), kind);
    const int32_t lower = Rand_Next() % 3;
    const int32_t raise = Rand_Next() % 3;
    // The reaction value is disposition + town attitude + two rolls modulo 3 (one subtracted, one
    // added) + infamy and fame terms + term + extra, clamped to 0..kGovReactionMost. For example,
    // 3 + 5 - 1 + 2 + 0 + 1 + 4 + 0 = 14 reads the pair {3, 0}.
    const int32_t value = std::clamp(governor->disposition + town->attitudeBase - lower + raise + gGovTalk.infamyTerm +
                                         gGovTalk.fameTerm + term + extra,
                                     0, kGovReactionMost);
    const GovReaction reaction = GovReactionPairs[static_cast<size_t>(value)];
    // The reply kind is cleared and the panel emptied before the class effect runs; afterwards the
    // panel text is shown and the held-back reply stored. documentKind copies it before
    // GovTalk_GovernorReply is called.
    gGovTalk.replyKind = GOV_REPLY_NONE;
    GovTalk_ShowText(nullptr);
    const int8_t reply = HeldBack(ClassEffect(reaction, *governor, *town), *town);
    GovTalk_ShowText(panelText ? panelText : ReactionLine(*governor, reaction.reactionClass).c_str());
    gGovTalk.replyKind = reply;
    GovTalk_SetSpeech(GovTalk_ReactionSpeech(reaction.reactionClass, value).c_str());
    GovTalk_PlayPortraitClip(GovMoodClips[static_cast<size_t>(reaction.reactionClass)]);
    gGovTalk.documentKind = gGovTalk.replyKind;
    GovTalk_GovernorReply();
    // Leaving the admitted state makes each handler that acts on a choice ignore any further
    // choice in this audience.
    gGovTalk.state = kAudienceAnswered;
    BlankMenu();
}

// Closes every offer window except the one whose id equals keep.
void GovOffer_CloseWindows(int32_t keep) {
    for (PortWindowId id : kOfferWindows)
        if (id != keep) CloseWindow(id);
}

int GovTalk_ToneHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) SetTexts(event->window, kToneTexts);
    const int32_t id = ActivatedId(event);
    // Choices 1 to 5 read the tone row id - 1, and the window closes after the reaction.
    // CloseOnRequest still checks each event for a close request.
    if (event->code == UIEV_ACTIVATED && id >= 1 && id <= 5 && OfferOpen()) {
        GovTalk_React(GovTable_Term(GovToneTable, id - 1, Kind()));
        Ui_CloseWindow(event->window);
    }
    return CloseOnRequest(event);
}

int GovTalk_ThreatHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) SetTexts(event->window, kThreatTexts);
    const int32_t id = ActivatedId(event);
    if (event->code == UIEV_ACTIVATED && id >= 1 && id <= 5 && OfferOpen()) {
        const int8_t threat = GovTable_Term(GovThreatTable, id - 1, Kind());
        // The strength term is read at cannons divided by 12, so 30 cannons reads strength row 2;
        // it is passed as the reaction's extra.
        const int8_t strength = GovTable_Term(GovStrengthTable, GovOffer_FleetCannons() / kCannonsPerRow, Kind());
        GovTalk_React(threat, strength);
        Ui_CloseWindow(event->window);
    }
    return CloseOnRequest(event);
}

int GovTalk_PresentHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        SetTexts(event->window, kPresentTexts);
        if (FleetSize() < 2) Service_SetText(event->window, 1, " ");
        Service_SetText(event->window, kPresentSpareElement, "");
        // A row that offers nothing is not shown: the ship with a fleet of one, and the spare row.
        Service_Show(event->window, 1, FleetSize() >= 2);
        Service_Show(event->window, kPresentSpareElement, false);
    }
    // Activation opens the matching sub-window without checking the audience state; the
    // sub-windows check it when a choice is made.
    if (event->code == UIEV_ACTIVATED) OpenPresentChoice(ActivatedId(event));
    return CloseOnRequest(event);
}

int GovTalk_ShareOfferHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) SetTexts(event->window, kShareTexts);
    const int32_t id = ActivatedId(event);
    if (event->code == UIEV_ACTIVATED && id >= 1 && id <= 3 && OfferOpen()) {
        // The shares are added before the reaction and saturate at INT32_MAX; the officer's share
        // adds 2.
        gCampaign.extraShares =
            static_cast<int32_t>(std::min<int64_t>(int64_t{gCampaign.extraShares} + kShareGains[id - 1], INT32_MAX));
        GovTalk_React(GovTable_Term(GovShareTable, id - 1, Kind()));
        Ui_CloseWindow(event->window);
        CloseWindow(PW_GOV_PRESENT);
    }
    return CloseOnRequest(event);
}

int GovTalk_ShipGiftHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) {
        // Each opening starts again at page 0.
        gOfferShipPage = 0;
        ShowShipPage(event->window);
    }
    if (event->code == UIEV_ACTIVATED) ActivateShipRow(event);
    return CloseOnRequest(event);
}
