// The governor's reply to an offer: information, a mission, a document, money, men or an arrest,
// and the audience text panel that shows what he says.
#include "portservices/gov_reply.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "economy/year_records.h"
#include "engine/core/flags.h"
#include "engine/core/random.h"
#include "engine/gfx/palette.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_lists.h"
#include "engine/ui/ui_windows.h"
#include "portservices/gov_offers.h"
#include "portservices/gov_talk.h"
#include "portservices/gov_talk_state.h"
#include "portservices/treasure.h"
#include "runtime/campaign.h"
#include "runtime/campaign_lists.h"
#include "runtime/career_state.h"
#include "runtime/port_kit.h"
#include "runtime/screen_fade.h"
#include "runtime/screen_table.h"
#include "runtime/towns.h"
#include "ships/spoils_pool.h"

namespace {
// Shown whenever a reply cannot be given in full; each use of it also raises the town's first
// attitude byte by 1.
constexpr const char* kPromiseText =
    "Le gouverneur vous promet de vous aider \xe0 am\xe9liorer votre r\xe9putation aupr\xe8s des habitants de sa "
    "ville.";
// Information draws from, and scans, towns 0..78 only.
constexpr int kInformedTowns = 79;
constexpr int8_t kAttitudeMost = 5;
// Governor flag bits: once 0x04 is set, that governor-year gives no further map and answers with
// the promise instead; with 0x08 set, a request for information also gets the promise.
constexpr uint8_t kGovernorGaveMap = 0x04;
constexpr uint8_t kGovernorKeepsSilent = 0x08;
constexpr int32_t kSeizedByGuards = 1;
constexpr int kArrestFadeSteps = 90;
// The accept and decline elements that OfferDocument shows.
constexpr int32_t kAcceptElement = 21;
constexpr int32_t kDeclineElement = 22;
constexpr uint8_t kInformationTopic = 1;
constexpr uint8_t kHonoursTopic = 12;
// documentKind values: Inform first stores 31, then 71, 61 or 51 for variants 0, 1 and 2.
constexpr int8_t kIntroductionByGovernor = 71;
constexpr int8_t kIntroductionToNation = 61;
constexpr int8_t kIntroductionToTown = 51;
constexpr int8_t kInformationDocument = 31;
constexpr int kRumourGoods = 13;
// Each soldiers reply adds 12 troops and 12 pistols to the dock pool.
constexpr int32_t kSoldiersGiven = 12;
constexpr float kTradeDiscount = 25.0f;

std::string ReplyText(int kind) { return std::string(GovTalk_Text(kGovTextReplies, kind)); }

// Nations outside the table give "", so the text built around the result still reads.
const char* NationAdjective(int nation) {
    return nation >= 0 && nation < kNationCount ? gNationAdjectives[static_cast<size_t>(nation)] : "";
}

// No range check is made here; callers pass the current town after checking it, or a town from
// 0..78.
GovernorYearRecord& GovernorOf(int town) {
    return gGovernorYears[static_cast<size_t>(town)][static_cast<size_t>(Econ_YearSlot(gDate.year))];
}

// The first attitude byte gains the amount, held to 5; a byte at 5 or above keeps its value.
void RaiseAttitude(TownRecord& town, int gain) {
    // Base 3 with a gain of 3 gives 5, and base 4 with a gain of 1 gives 5; a base above 5 is left
    // as it is, never lowered.
    if (town.attitudeBase < kAttitudeMost)
        town.attitudeBase = static_cast<int8_t>(std::min<int32_t>(town.attitudeBase + gain, kAttitudeMost));
}

void SetReplyKinds(int8_t kind) { gGovTalk.replyKind = gGovTalk.documentKind = kind; }

// The kinds change first, so that a mission's promise is shown as any other text.
void Promise(TownRecord& town) {
    SetReplyKinds(GOV_REPLY_PROMISE);
    GovTalk_ShowText(kPromiseText);
    RaiseAttitude(town, 1);
}

// Shows only the accept and decline buttons; if the audience window is missing it does nothing.
void OfferDocument() {
    UiWindow* audience = Port_Window(PW_GOVERNOR);
    if (!audience) return;
    Ui_ShowElement(Ui_FindWindowElement(audience, kAcceptElement));
    Ui_ShowElement(Ui_FindWindowElement(audience, kDeclineElement));
}

void OpenDocument() {
    if (UiWindow* document = Port_Window(PW_GOV_DOCUMENT)) Ui_OpenWindow(document, PLACE_LAYOUT);
}

// A town with people, drawn at random; then the first such town; -1 when there is none.
int InformedTown() {
    // A town counts when its size is non-zero; after kGovTownDraws misses, the scan below returns
    // the lowest such town.
    for (int draw = 0; draw < kGovTownDraws; ++draw) {
        const int town = Rand_Next() % kInformedTowns;
        if (gTowns[static_cast<size_t>(town)].size != 0) return town;
    }
    for (int town = 0; town < kInformedTowns; ++town)
        if (gTowns[static_cast<size_t>(town)].size != 0) return town;
    return -1;
}

void Inform(int current, TownRecord& here, const GovernorYearRecord& governor) {
    gGovTalk.documentKind = kInformationDocument;
    // The variant is kept in gGovTalk.level; variant 1 uses the current town and so never reaches
    // the fallback to the promise.
    const int variant = Rand_Next() % 3;
    gGovTalk.level = static_cast<int8_t>(variant);
    const int informed = variant == 1 ? current : InformedTown();
    if (informed < 0) {
        Promise(here);
        return;
    }
    TownRecord& town = gTowns[static_cast<size_t>(informed)];
    std::string text = ReplyText(GOV_REPLY_INFORMATION);
    if (variant == 0) {
        text += std::string("le gouverneur de ") + gTownNames[static_cast<size_t>(informed)];
        GovernorYearRecord& other = GovernorOf(informed);
        // Saturated so that a disposition of 125 ends at 127 rather than wrapping.
        other.disposition = GovOffer_Saturate(other.disposition + 5);
        gGovTalk.documentKind = kIntroductionByGovernor;
    } else if (variant == 1) {
        text += std::string(NationAdjective(governor.nation)) + " ports.";
        for (int t = 0; t < kInformedTowns; ++t)
            if (GovernorOf(t).nation == governor.nation) RaiseAttitude(gTowns[static_cast<size_t>(t)], 2);
        gGovTalk.documentKind = kIntroductionToNation;
    } else {
        text += std::string("les habitants de ") + gTownNames[static_cast<size_t>(informed)];
        RaiseAttitude(town, 3);
        gGovTalk.documentKind = kIntroductionToTown;
    }
    // A newline is added here, and GovTalk_ShowText adds another after it.
    GovTalk_ShowText((text + "\n").c_str());
    OpenDocument();
    // Stores the informed town, its nation, the information topic and the variant.
    Camp_AddKeyedRecord(static_cast<uint8_t>(informed), town.nation, kInformationTopic, static_cast<uint8_t>(variant));
}

void OfferMission(int current, TownRecord& here) {
    // Fills gCampaign.mission for the current town; an inactive mission means there is none to
    // give, and the promise is shown instead.
    Mission_PickForTown(gCampaign.mission, current);
    if (gCampaign.mission.active == 0) {
        Promise(here);
        return;
    }
    GovTalk_ShowText(gCampaign.mission.texts[TEXT_BRIEF].c_str());
    // A mission shows the accept and decline buttons but does not open the document window.
    OfferDocument();
}

void OfferAmnesty(const GovernorYearRecord& governor) {
    const std::string text = ReplyText(GOV_REPLY_AMNESTY) + NationAdjective(governor.nation) + " ports.";
    // Unlike a signed document, the buttons are shown before the text.
    OfferDocument();
    GovTalk_ShowText(text.c_str());
    OpenDocument();
}

void OfferSigned(int kind) {
    GovTalk_ShowText(ReplyText(kind).c_str());
    OfferDocument();
    OpenDocument();
}

void GiveMap(TownRecord& here, GovernorYearRecord& governor) {
    if (governor.flags & kGovernorGaveMap) {
        Promise(here);
        return;
    }
    GovTalk_ShowText(ReplyText(GOV_REPLY_TREASURE_MAP).c_str());
    // The map is added before the document opens, and the flag is set last, so it is given once
    // per governor-year record.
    Treasure_AddGovernorMap();
    OpenDocument();
    governor.flags |= kGovernorGaveMap;
}

void AppendToText(const std::string& more) {
    const size_t length = strnlen(gGovTalk.text.data(), gGovTalk.text.size());
    // The existing text must end inside the buffer; the room left keeps one byte for the
    // terminator, so a buffer of 8 holding "abc" takes only "defg" of "defgh".
    const size_t room = gGovTalk.text.size() - 1 - std::min(length, gGovTalk.text.size() - 1);
    const size_t count = std::min(room, more.size());
    std::memcpy(gGovTalk.text.data() + length, more.data(), count);
    gGovTalk.text[length + count] = '\0';
}

void TellRumour() {
    GovTalk_ShowText(ReplyText(GOV_REPLY_RUMOUR).c_str());
    const int good = Rand_Next() % kRumourGoods;
    // The good's name (index 0..12) is added after the newline that GovTalk_ShowText put there,
    // and the panel is then shown again from its own buffer.
    AppendToText(std::string(gGoodNames[static_cast<size_t>(good)]) + " here.");
    GovTalk_ShowText(gGovTalk.text.data());
}

void GrantOffice(int current) {
    // The office index is stored in gGovTalk.level and selects both the title text and the pay
    // from GovTitlePayTable.
    const int office = Rand_Next() % kGovOfficeCount;
    gGovTalk.level = static_cast<int8_t>(office);
    const GovTitlePay pay = GovTitlePayTable[office];
    std::string text = "Le gouverneur vous offre les fonctions de " + std::string(GovTalk_Text(kGovTextTitles, office));
    // Office 3 alone has the current town's name and an apostrophe added after its title.
    if (office == 3) text += std::string(gTownNames[static_cast<size_t>(current)]) + "'";
    text += ReplyText(GOV_REPLY_OFFICE) + std::to_string(pay.pesos) +
            " et cet emploi en lui-m\xeame apporte un certain statut.";
    // The text is cleared and filled directly, so no newline is added after it; the next call only
    // shows the buffer as it stands.
    gGovTalk.text[0] = '\0';
    AppendToText(text);
    GovTalk_ShowText(gGovTalk.text.data());
    OpenDocument();
    // The fame gain is summed in 64 bits and capped at INT32_MAX before fame is recomputed.
    gCampaign.fameAddition =
        static_cast<int32_t>(std::min<int64_t>(int64_t{gCampaign.fameAddition} + pay.fame, INT32_MAX));
    Camp_UpdateFame();
    gDockPool.pesos += static_cast<uint32_t>(pay.pesos);
}

void GiveProperty(TownRecord& here) {
    // After the first property in a town its promise flag is set, and later requests get the
    // promise text; both paths raise attitude by 1.
    if (here.promiseFlag != 0) {
        SetReplyKinds(GOV_REPLY_PROMISE);
        GovTalk_ShowText(kPromiseText);
    } else {
        GovTalk_ShowText(ReplyText(GOV_REPLY_PROPERTY).c_str());
        here.promiseFlag = 1;
        OpenDocument();
    }
    RaiseAttitude(here, 1);
}

// The guards seize the captain: the trial follows a fade to black, and the audience's hold on
// saving and on the advisor ends with the port.
void Arrest() {
    gArrestReason = kSeizedByGuards;
    // The trial screen is chosen before the fade starts, so it is what follows the black screen.
    gNextScreenInit = Screen_InitRoutine(SCREEN_TRIAL);
    Pal_FillRange(gFadeTarget, 0, 255, 0);
    Screen_StartFade(kArrestFadeSteps);
    Flags_Set(FLAG_FADING_OUT);
    Flags_Clear(FLAG_NO_SAVE | FLAG_NO_ADVISOR);
}

void ApplyReply(int current, TownRecord& here, GovernorYearRecord& governor) {
    switch (gGovTalk.replyKind) {
        case GOV_REPLY_WORDS: GovTalk_ShowText(ReplyText(GOV_REPLY_WORDS).c_str()); break;
        case GOV_REPLY_INFORMATION:
            if (governor.flags & kGovernorKeepsSilent)
                Promise(here);
            else
                Inform(current, here, governor);
            break;
        case GOV_REPLY_MISSION: OfferMission(current, here); break;
        case GOV_REPLY_AMNESTY: OfferAmnesty(governor); break;
        case GOV_REPLY_LETTER_OF_MARQUE:
            // Any non-zero audience flag turns the letter of marque into the promise.
            if (gCampaign.audienceFlags != 0)
                Promise(here);
            else
                OfferSigned(GOV_REPLY_LETTER_OF_MARQUE);
            break;
        case GOV_REPLY_ARMS_CONTRACT: OfferSigned(GOV_REPLY_ARMS_CONTRACT); break;
        case GOV_REPLY_TREASURE_MAP: GiveMap(here, governor); break;
        case GOV_REPLY_RUMOUR: TellRumour(); break;
        case GOV_REPLY_TRADE_AGREEMENT:
            GovTalk_ShowText(ReplyText(GOV_REPLY_TRADE_AGREEMENT).c_str());
            here.discount = kTradeDiscount;
            OpenDocument();
            break;
        case GOV_REPLY_OFFICE: GrantOffice(current); break;
        case GOV_REPLY_SOLDIERS:
            GovTalk_ShowText(ReplyText(GOV_REPLY_SOLDIERS).c_str());
            gDockPool.troops += kSoldiersGiven;
            gDockPool.pistols += kSoldiersGiven;
            OpenDocument();
            break;
        case GOV_REPLY_PROPERTY: GiveProperty(here); break;
        case GOV_REPLY_HONOURS:
            GovTalk_ShowText(ReplyText(GOV_REPLY_HONOURS).c_str());
            // Sets the attitude byte to 5 outright, which also brings a higher value down to 5.
            here.attitudeBase = kAttitudeMost;
            OpenDocument();
            Camp_AddKeyedRecord(static_cast<uint8_t>(current), here.nation, kHonoursTopic,
                                static_cast<uint8_t>(gGovTalk.level));
            break;
        case GOV_REPLY_ARREST: Arrest(); break;
        default: break;
    }
}

// The panel's one row, made on the first call.
UiElement* TextRow(UiWindow* audience) {
    UiElement* panel = Ui_FindWindowElement(audience, kGovTextPanelElement);
    if (!panel) return nullptr;
    // Returns null when there is no panel or the row cannot be added; on the first call the panel
    // becomes a list holding one wrapping row with the panel's font and heap text of
    // kGovTalkTextSize.
    if (UiElement* row = Ui_FindElement(panel->firstChild, panel->childCount, kGovTextRowId, true)) return row;
    Ui_MakeList(panel);
    UiElement* row = Ui_AddListRow(panel, nullptr, 0, 0);
    if (!row) return nullptr;
    row->id = kGovTextRowId;
    row->flags |= EF_WRAP_TEXT | (panel->flags & EF_FONT);
    Ui_AllocHeapText(row, kGovTalkTextSize);
    return row;
}

void ShowPanel() {
    UiWindow* audience = Port_Window(PW_GOVERNOR);
    UiElement* row = audience ? TextRow(audience) : nullptr;
    if (!row) return;
    Ui_SetElementText(row, gGovTalk.text.data(), true);
    // The row's value is set to the height of its text, and the list is then laid out again to fit
    // it.
    row->value = Ui_ElementTextHeight(row);
    Ui_RelayoutList(Ui_ListOf(row));
}
}  // namespace

void GovTalk_ShowText(const char* text) {
    // Zeroing the last byte first keeps a terminator inside the buffer for AppendToText.
    gGovTalk.text.back() = '\0';
    if (!text) {
        gGovTalk.text[0] = '\0';
    } else if (text != gGovTalk.text.data()) {
        const std::string copy = std::string(text) + (gGovTalk.replyKind == GOV_REPLY_MISSION ? "\n\n" : "\n");
        gGovTalk.text[0] = '\0';
        AppendToText(copy);
    }
    ShowPanel();
}

void GovTalk_GovernorReply() {
    const int current = gCampaign.currentTown;
    // Away from a town no reply is applied and the panel is left untouched.
    if (current < 0 || current >= kTownCount) return;
    ApplyReply(current, gTowns[static_cast<size_t>(current)], GovernorOf(current));
}
