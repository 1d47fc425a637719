/*
 * Runs the governor audience panel as a small state machine held in gGovTalk.state. Opening shows
 * the governor's name, flag and wealth icons, then either refuses (GOV_REFUSED, with the reason in
 * the text area) or admits (GOV_ADMITTED). Admission disables the side bar, shows the four menu
 * items and the farewell, reports a mission result and starts the greeting. Menu items open one
 * offer window at a time, only while admitted. Farewell, accept and decline act only while
 * admitted or answered, and accept and decline both end in the farewell, which re-enables the side
 * bar and closes every offer and present window. Opening sets the no-save and no-advisor flags,
 * and leaving clears them.
 */
#include "portservices/gov_audience.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "economy/year_records.h"
#include "engine/core/flags.h"
#include "engine/core/random.h"
#include "engine/shell/app_shell.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "engine/video/advisor.h"
#include "portservices/gov_audience_rules.h"
#include "portservices/gov_grants.h"
#include "portservices/gov_portrait.h"
#include "portservices/gov_reply.h"
#include "portservices/gov_talk.h"
#include "portservices/gov_talk_state.h"
#include "portservices/service_elements.h"
#include "runtime/campaign.h"
#include "runtime/mission_visit.h"
#include "runtime/port_kit.h"
#include "runtime/towns.h"

namespace gov_audience {
// GA_TALK to GA_PRESENT are four consecutive ids that index kOffers and kMenuTexts by id -
// GA_TALK, so the order of the ids and of both arrays must match.
enum AudienceElement : int32_t {
    GA_PORTRAIT = 2,
    GA_TALK = 3,
    GA_THREATEN = 4,
    GA_BRIBE = 5,
    GA_PRESENT = 6,
    GA_FLAG = 7,
    GA_NAME = 8,
    GA_TEXT = 9,
    GA_FIRST_ICON = 10,
    GA_LAST_ICON = 17,
    GA_FAREWELL = 20,
    GA_ACCEPT = 21,
    GA_DECLINE = 22,
};
constexpr int32_t kMessageOk = 2;
constexpr uint16_t kStillPortraitEntry = 57;
constexpr uint16_t kFlagEntry = 59;
constexpr int kMissionReward = 4;
constexpr int kMissionPenalty = -2;
constexpr int kDeclinePenalty = -1;
constexpr const char* kNotNow = "Le Gouverneur refuse de vous parler pour l`instant.";
constexpr const char* kRefused = "Le Gouverneur refuse de vous parler.";
constexpr const char* kHandshake =
    "Le gouverneur vous tend le parchemin et vous serre la main avec un sourire complice.";
constexpr const char* kDisappointed = "Le gouverneur a l'air d\xE9\xE7u par votre attitude.";
// Side-bar elements disabled for the whole audience and enabled again by farewell, accept and
// decline.
constexpr std::array<int32_t, 14> kSideBarItems = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 200, 400, 401, 402};
constexpr int32_t kGovernorItem = 12;
constexpr std::array<const char*, 4> kMenuTexts = {"PARLER", "MENACER", "SOUDOYER", "PRESENT"};
// The present's own windows, which every menu item and the farewell close.
constexpr std::array<PortWindowId, 4> kPresentParts = {PW_GOV_SHIP_GIFT, PW_GOV_SHARE_OFFER, PW_GOV_CANNON_GIFT,
                                                       PW_GOV_GOODS_GIFT};
// Offer windows in menu order: talk, threaten, bribe, present.
constexpr std::array<PortWindowId, 4> kOffers = {PW_GOV_TONE, PW_GOV_THREAT, PW_GOV_BRIBE, PW_GOV_PRESENT};

GovernorTalkState& State() { return gGovTalk; }

void SetText(UiWindow* window, int32_t id, const char* text) { Service_SetText(window, id, text); }
void Close(PortWindowId id) { Ui_CloseWindow(Port_Window(id)); }

// The panel shows the audience state's text, which becomes the given one, cut at its capacity.
void ShowPanelText(const char* text) {
    auto& kept = State().text;
    // At most size - 1 bytes are copied before the terminator; with a 256-byte buffer, a
    // 300-character text would keep its first 255.
    const size_t length = std::min(std::strlen(text), kept.size() - 1);
    std::memcpy(kept.data(), text, length);
    kept[length] = '\0';
    GovTalk_ShowText(kept.data());
}
// Zero-fills the whole stored text, not only its first byte.
void EmptyText() { State().text.fill('\0'); }

void SetSideBarItems(bool enabled) {
    UiWindow* sideBar = Port_Window(PW_SIDE_BAR);
    // Each item is looked up again on every call.
    for (int32_t id : kSideBarItems) {
        UiElement* item = Service_Find(sideBar, id);
        if (enabled)
            Ui_EnableElement(item);
        else
            Ui_DisableElement(item);
    }
}

// An item with nothing to say leaves the panel, so that no empty button is offered.
void Blank(UiWindow* window, int32_t id) {
    SetText(window, id, " ");
    Service_Show(window, id, false);
}

void BlankMenu(UiWindow* window, bool farewellToo) {
    // Relies on GA_TALK to GA_PRESENT being the consecutive ids 3 to 6.
    for (int32_t id = GA_TALK; id <= GA_PRESENT; ++id) Blank(window, id);
    if (farewellToo) Blank(window, GA_FAREWELL);
}

void ShowGovernor(UiWindow* window, const GovernorYearRecord& governor) {
    // The name field may have no terminator, so its length is bounded by the field size.
    const std::string name(governor.name, strnlen(governor.name, sizeof governor.name));
    SetText(window, GA_NAME, name.c_str());
    const int32_t frame = GovTalk_FlagFrame(governor.nation);
    // A negative frame means no flag for this nation, and the element is hidden instead of getting
    // a sprite.
    Service_Show(window, GA_FLAG, frame >= 0);
    if (frame >= 0) Ui_SetSprite(Service_Find(window, GA_FLAG), {gPortBank, kFlagEntry, static_cast<uint16_t>(frame)});
}

void ShowWealth(UiWindow* window) {
    const int town = GovTalk_Town();
    // Away from a valid town, wealth 0 is used, which leaves every icon hidden.
    const int32_t end = GovTalk_WealthIconEnd(town >= 0 ? gTowns[static_cast<size_t>(town)].wealth : 0.0f);
    // Icons 10 to 16 are first shown, then everything from 17 down to end is hidden: wealth 25000
    // gives end 13 and leaves icons 10, 11 and 12 visible.
    for (int32_t id = GA_FIRST_ICON; id < GA_LAST_ICON; ++id) Service_Show(window, id, true);
    for (int32_t id = GA_LAST_ICON; id >= end; --id) Service_Show(window, id, false);
    // Accept and decline start hidden.
    Service_Show(window, GA_ACCEPT, false);
    Service_Show(window, GA_DECLINE, false);
}

// The governor turns the player away: the menu stays blank.
void Refuse(UiWindow* window, const char* why, bool blankMenu) {
    State().state = GOV_REFUSED;
    // With blankMenu false, only the farewell is blanked and the menu items keep their current
    // state.
    if (blankMenu) BlankMenu(window, false);
    Blank(window, GA_FAREWELL);
    ShowPanelText(why);
}

bool AdmissionFails(const GovernorYearRecord& governor) {
    // gTowns is indexed without a range check; the only caller reaches it with a governor record,
    // which GovTalk_Governor returns only for a valid town.
    const int8_t attitude = gTowns[static_cast<size_t>(GovTalk_Town())].attitudeBase;
    const int term = GovTalk_AdmissionTerm(GovTalk_InfamyLevel(gCampaign.infamy), governor.kind,
                                           GovTalk_AdmitFameLevel(gCampaign.fame), attitude);
    // For a non-negative random value the draw lies in -100..-1, and the test fails when the draw
    // exceeds the term: a term of -40 fails on 39 of the 100 draws, a term of 0 or more never
    // fails, and a mission for this town always admits.
    const int draw = Rand_Next() % 100 - 100;
    return term < draw && !GovTalk_MissionHere();
}

void ReportMission(GovernorYearRecord& governor) {
    MissionManager& mission = gCampaign.mission;
    const int result = Mission_Tick(mission);
    // Only the results 1 and -1 are handled, and each needs its non-empty text; otherwise the
    // mission is left as it is.
    if (result == 1 && !mission.texts[TEXT_COMPLETED].empty()) {
        GovTalk_ShowText(mission.texts[TEXT_COMPLETED].c_str());
        Camp_AddGold(static_cast<int16_t>(mission.reward));
        Mission_Clear(mission);
        // Completion raises the disposition by 4 and failure lowers it by 2, both held to the int8
        // range by GovTalk_Move.
        GovTalk_Move(governor.disposition, kMissionReward);
    } else if (result == -1 && !mission.texts[TEXT_FAILED].empty()) {
        GovTalk_ShowText(mission.texts[TEXT_FAILED].c_str());
        GovTalk_Move(governor.disposition, kMissionPenalty);
        Mission_Clear(mission);
    }
}

void Admit(UiWindow* window, GovernorYearRecord& governor) {
    State().state = GOV_ADMITTED;
    SetSideBarItems(false);
    for (size_t n = 0; n < kMenuTexts.size(); ++n) {
        SetText(window, GA_TALK + static_cast<int32_t>(n), kMenuTexts[n]);
        Service_Show(window, GA_TALK + static_cast<int32_t>(n), true);
    }
    SetText(window, GA_FAREWELL, "AU REVOIR");
    Service_Show(window, GA_FAREWELL, true);
    if (GovTalk_MissionHere()) ReportMission(governor);
    State().portraitCode = GovTalk_PickPortrait();
    GovTalk_PlayPortraitClip("neut.smk");
    GovTalk_SetSpeech(GovTalk_GreetingSpeech().c_str());
}

// Whether the governor receives the player today; the refusals set their texts.
bool Receives(UiWindow* window, GovernorYearRecord& governor) {
    // The date check is skipped when a mission targets this town. Once it passes, the next
    // audience is moved 28 days on before the admission roll, so a failed roll still uses up the
    // visit.
    if (!GovTalk_AudienceDue(governor.receiveFrom, gDate) && !GovTalk_MissionHere()) {
        Refuse(window, kNotNow, true);
        return false;
    }
    GovTalk_SetNextAudience(governor.receiveFrom, gDate);
    if (AdmissionFails(governor)) {
        Refuse(window, kRefused, false);
        return false;
    }
    return true;
}

void Open(UiWindow* window) {
    UiWindow* sideBar = Port_Window(PW_SIDE_BAR);
    Port_ClearMenuSelection(sideBar);
    Ui_SetState2(Service_Find(sideBar, kGovernorItem));
    SetText(window, GA_TEXT, " ");
    // Each opening that reaches this point resets the state and the stored text.
    State().state = GOV_OPENED;
    EmptyText();
    Ui_SetSprite(Service_Find(window, GA_PORTRAIT), {gPortBank, kStillPortraitEntry, 0});
    GovTalk_ClearClipFrame();
    GovernorYearRecord* governor = GovTalk_Governor();
    if (governor) {
        ShowGovernor(window, *governor);
        ShowWealth(window);
        if (Receives(window, *governor)) Admit(window, *governor);
    } else {
        // Away from a town there is no governor record, so the refusal shows with the menu
        // blanked.
        Refuse(window, kRefused, true);
    }
    // Saving and the advisor stay blocked until Leave clears these flags, on a close request or on
    // a close not caused by the logbook.
    Flags_Set(FLAG_NO_SAVE | FLAG_NO_ADVISOR);
    Advisor_ResetSlots(false);
}

void OpenOffer(PortWindowId own) {
    // Only one offer is open at a time: every other offer and every present window closes before
    // the chosen one opens.
    for (PortWindowId id : kOffers)
        if (id != own) Close(id);
    for (PortWindowId id : kPresentParts) Close(id);
    Ui_OpenWindow(Port_Window(own), PLACE_LAYOUT);
}

void Farewell(UiWindow* window) {
    SetSideBarItems(true);
    Close(PW_GOV_DOCUMENT);
    // The mission is ticked once more at farewell; the result is not used here.
    Mission_Tick(gCampaign.mission);
    for (PortWindowId id : kOffers) Close(id);
    for (PortWindowId id : kPresentParts) Close(id);
    Service_Show(window, GA_ACCEPT, false);
    Service_Show(window, GA_DECLINE, false);
    BlankMenu(window, true);
    const GovernorYearRecord* governor = GovTalk_Governor();
    if (governor) {
        // Without a governor record, no farewell clip or speech plays, but the state still becomes
        // GOV_FAREWELL.
        const int bracket =
            GovTalk_FarewellBracket(governor->disposition, GovTalk_MissionHere(), governor->kind, governor->leader);
        GovTalk_PlayPortraitClip("fre2.smk");
        GovTalk_SetSpeech(GovTalk_FarewellSpeech(bracket).c_str());
    }
    State().state = GOV_FAREWELL;
}

void Accept(UiWindow* window) {
    SetSideBarItems(true);
    Close(PW_GOV_DOCUMENT);
    GovTalk_GrantDocument(State().documentKind);
    Service_Show(window, GA_ACCEPT, false);
    Service_Show(window, GA_DECLINE, false);
    EmptyText();
    // No handshake text is shown when the reply kind is a mission.
    if (State().replyKind != GOV_DOC_MISSION) ShowPanelText(kHandshake);
    Farewell(window);
}

void Decline(UiWindow* window) {
    SetSideBarItems(true);
    // Declining a mission document also drops the mission, and every decline costs 1 point of
    // disposition.
    if (State().documentKind == GOV_DOC_MISSION) Mission_Clear(gCampaign.mission);
    Close(PW_GOV_DOCUMENT);
    if (GovernorYearRecord* governor = GovTalk_Governor()) GovTalk_Move(governor->disposition, kDeclinePenalty);
    Service_Show(window, GA_ACCEPT, false);
    Service_Show(window, GA_DECLINE, false);
    EmptyText();
    ShowPanelText(kDisappointed);
    Farewell(window);
}

// Farewell, accept and decline work only in these two states.
bool Talking() { return State().state == GOV_ADMITTED || State().state == GOV_ANSWERED; }

void Activate(const UiEvent* event) {
    // An event without an element gives id 0, which matches no element.
    const int32_t id = event->element ? event->element->id : 0;
    if (id >= GA_TALK && id <= GA_PRESENT) {
        // Menu items do nothing outside GOV_ADMITTED, including after an answer.
        if (State().state == GOV_ADMITTED) OpenOffer(kOffers[static_cast<size_t>(id - GA_TALK)]);
        return;
    }
    if (!Talking()) return;
    if (id == GA_FAREWELL) Farewell(event->window);
    if (id == GA_ACCEPT) Accept(event->window);
    if (id == GA_DECLINE) Decline(event->window);
}

void Leave() { Flags_Clear(FLAG_NO_SAVE | FLAG_NO_ADVISOR); }
}  // namespace gov_audience

int GovTalk_AudienceHandler(UiEvent* event) {
    using namespace gov_audience;
    switch (event->code) {
        case UIEV_OPENED:
            // While the logbook is open, the opened event does not reset the audience.
            if (!Flags_Any(FLAG_LOGBOOK_OPEN)) Open(event->window);
            break;
        case UIEV_ACTIVATED: Activate(event); break;
        case UIEV_CLOSE_REQUEST: Leave(); break;
        // The logbook covering the port closes the panel for a while: the audience goes on.
        case UIEV_CLOSED:
            if (gScreenId.load() != SCREEN_LOGBOOK) Leave();
            break;
        default: break;
    }
    // After every event in the answered state, the menu items are blanked again, while the
    // farewell stays.
    if (State().state == GOV_ANSWERED) BlankMenu(event->window, false);
    return 0;
}

int GovTalk_MessageBoxHandler(UiEvent* event) {
    // Closes only on the OK element or on a close request; other events are ignored.
    const bool ok = event->code == UIEV_ACTIVATED && event->element && event->element->id == gov_audience::kMessageOk;
    if (ok || event->code == UIEV_CLOSE_REQUEST) Ui_CloseWindow(event->window);
    return 0;
}
