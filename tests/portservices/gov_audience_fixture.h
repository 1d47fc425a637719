#pragma once
// The governor audience on the demo port layout: this year's governors and towns kept and given
// back whole, a French governor of the fixture's town who has never received the player, and the
// clicks and texts of "Governor2".
#include <memory>
#include <string>

#include "economy/year_records.h"
#include "portservices/gov_audience_rules.h"
#include "portservices/gov_talk_state.h"
#include "runtime/campaign_lists.h"
#include "runtime/campaign_screen.h"
#include "runtime/port_save_state.h"
#include "ships/fleet_campaign.h"
#include "tests/port/port_fixture.h"

class AudienceTest : public PortTest {
protected:
    AudienceTest() : savedGovernors_(std::make_unique<Governors>(gGovernorYears)), savedTowns_(gTowns) {
        Ships_InstallCampaignRoutines();
        gDate = CampaignDate{1650, 3, 0, 10, 0, 0, 0};
        gGovTalk = GovernorTalkState{};
        gNationRelations = {};
        GovernorYearRecord& g = Governor();
        g = GovernorYearRecord{};
        std::snprintf(g.name, sizeof g.name, "%s", "Jean Ducasse");
        g.nation = kNationFrench;
        g.kind = GOV_LAWFUL;
        TownRecord& town = gTowns[kTown];
        town.nation = kNationFrench;
        town.attitudeBase = 3;
        town.wealth = 1000;
    }
    ~AudienceTest() override {
        gGovernorYears = *savedGovernors_;
        gTowns = savedTowns_;
        gGovTalk = GovernorTalkState{};
        gNationRelations = {};
        gPrizeCourt = PrizeCourtBlock{};
        gPortCourtExempt = 0;
        gCampRoutines = Camp_DefaultRoutines();
    }

    static GovernorYearRecord& Governor(int town = kTown) {
        return gGovernorYears[static_cast<size_t>(town)][static_cast<size_t>(Econ_YearSlot(gDate.year))];
    }
    static UiWindow* Audience() { return Port_Window(PW_GOVERNOR); }
    // The panel opened afresh, as the side bar opens it.
    static void OpenAudience() {
        Ui_CloseWindow(Port_Window(PW_PICTURE));
        Ui_CloseWindow(Audience());
        OpenPanel(PW_GOVERNOR);
    }
    static void Click(int32_t id) { Ui_SendEvent(Audience(), Element(PW_GOVERNOR, id), UIEV_ACTIVATED); }
    static std::string Shown(int32_t id) { return Text(PW_GOVERNOR, id); }
    static bool Hidden(int32_t id) { return Flag(PW_GOVERNOR, id, EF_HIDDEN); }
    static bool Disabled(int32_t item) { return Flag(PW_SIDE_BAR, item, EF_DISABLED); }
    // Blank items say nothing and leave the panel, so that no empty button is offered.
    static bool MenuBlank(int32_t first, int32_t last) {
        for (int32_t id = first; id <= last; ++id)
            if (Shown(id) != " " || !Hidden(id)) return false;
        return true;
    }
    static std::string PanelText() { return gGovTalk.text.data(); }
    // An audience whose governor has answered with a document of the kind, its parchment open.
    static void Answered(int8_t kind) {
        OpenAudience();
        gGovTalk.state = GOV_ANSWERED;
        gGovTalk.replyKind = kind;
        gGovTalk.documentKind = kind;
        Ui_OpenWindow(Port_Window(PW_GOV_DOCUMENT), PLACE_LAYOUT);
    }

private:
    using Governors = std::array<GovernorYears, kTownCount>;
    std::unique_ptr<Governors> savedGovernors_;
    std::array<TownRecord, kTownCount> savedTowns_;
};
