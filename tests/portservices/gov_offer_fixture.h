#pragma once
// A governor who has admitted the player, in the port fixture's town: the port's windows from the
// demo layout, the audience and document windows from a small layout of our own that answers no
// event (the offers and replies are driven alone), reply and title texts of our own, and the draws of the next reaction
// made known.
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "economy/year_records.h"
#include "engine/core/random.h"
#include "engine/ui/ui_layout.h"
#include "portservices/gov_audience.h"
#include "portservices/gov_offers.h"
#include "portservices/gov_reply.h"
#include "portservices/gov_talk.h"
#include "portservices/gov_talk_state.h"
#include "runtime/campaign_lists.h"
#include "tests/port/fleet_fixture.h"
#include "tests/support/draw_seed.h"
#include "tools/demo_port_elements.h"

class GovOfferTest : public FleetPanelTest {
protected:
    static constexpr uint8_t kCoward = 0;
    static constexpr uint8_t kProud = 1;
    static constexpr uint8_t kSoldier = 6;
    static constexpr uint8_t kPirate = 8;

    GovOfferTest() : savedTowns_(gTowns), savedGovernors_(gGovernorYears) {
        GovernorYearRecord& governor = Governor();
        governor = GovernorYearRecord{};
        std::snprintf(governor.name, sizeof governor.name, "Don Diego");
        governor.nation = kNationSpanish;
        TownRecord& town = gTowns[kTown];
        town.nation = kNationSpanish;
        town.size = 500;
        town.attitudeBase = 0;
        town.attitudeAdjust = 0;
        town.promiseFlag = 0;
        town.discount = 0;
        gGovTalk = GovernorTalkState{};
        gGovTalk.state = 1;
        Camp_ClearKeyedRecords();
        for (int kind = 0; kind < 13; ++kind) Replies().push_back("R" + std::to_string(kind) + " ");
        for (int office = 0; office < kGovOfficeCount; ++office) Titles().push_back("T" + std::to_string(office));
        MakeAudienceWindows();
        Ui_OpenWindow(Port_Window(PW_GOVERNOR), PLACE_LAYOUT);
    }
    ~GovOfferTest() override {
        gTowns = savedTowns_;
        gGovernorYears = savedGovernors_;
        gGovTalk = GovernorTalkState{};
        Camp_ClearKeyedRecords();
        gGovernorTexts = {};
        for (LetterOfMarque& letter : letters_) Camp_RemoveLetterOfMarque(&letter);
    }

    static GovernorYearRecord& Governor(int town = kTown) {
        return gGovernorYears[static_cast<size_t>(town)][static_cast<size_t>(Econ_YearSlot(gDate.year))];
    }
    static std::vector<std::string>& Replies() { return gGovernorTexts[kGovTextReplies]; }
    static std::vector<std::string>& Titles() { return gGovernorTexts[kGovTextTitles]; }
    static std::string PanelText() { return gGovTalk.text.data(); }

    static void Activate(PortWindowId window, int32_t id, int32_t value = 0) {
        Ui_SendEvent(Port_Window(window), Element(window, id), UIEV_ACTIVATED, value);
    }
    static void Open(PortWindowId window) { Port_OpenCentred(Port_Window(window)); }

    // Seeds the generator and gives what its first two draws add to the reaction value (b - a).
    static int32_t SeedSwing(uint32_t seed) {
        Rand_Seed(seed);
        const int32_t lower = Rand_Next() % 3;
        const int32_t raise = Rand_Next() % 3;
        Rand_Seed(seed);
        return raise - lower;
    }
    // The disposition that brings the next reaction to the value for an offer of the term, with
    // no fame or infamy to weigh.
    static void AimAt(int32_t value, int32_t term, uint32_t seed = 5) {
        const int32_t attitude = gTowns[kTown].attitudeBase;
        Governor().disposition = static_cast<int8_t>(value - term - attitude - SeedSwing(seed));
    }

    void HoldLetter(uint8_t nation) {
        letters_.push_back(LetterOfMarque{nullptr, nullptr, nation, 0, static_cast<uint8_t>(kTown), 0});
        Camp_AddLetterOfMarque(&letters_.back());
    }

private:
    static int NoEvents(UiEvent*) { return 0; }
    static std::vector<uint8_t> AudienceLayout() {
        using namespace demo_port;
        LayoutDesc desc;
        std::vector<ElementTemplate> audience = {Backdrop({0, 0, 609, 599})};
        for (int32_t id : {3, 4, 5, 6, 20, 21, 22}) audience.push_back(Item(id, At(20, 20 * id, 200, 18), "-"));
        audience.push_back(demo_port::Text(kGovTextPanelElement, At(240, 20, 360, 400)));
        Ui_AddLayoutWindow(desc, "Governor2", 0, {0, 0, 609, 599}, audience);
        const std::vector<ElementTemplate> document = {
            Label(2, At(10, 10, 380, 20)), demo_port::Text(10, At(10, 40, 380, 200)), Label(4, At(10, 260, 380, 20))};
        Ui_AddLayoutWindow(desc, "ScrollWindow2", 0, {100, 100, 499, 399}, document);
        return Ui_WriteLayout(desc);
    }
    static void MakeAudienceWindows() {
        const std::vector<uint8_t> layout = AudienceLayout();
        for (auto [id, name] : {std::pair{PW_GOVERNOR, "Governor2"}, std::pair{PW_GOV_DOCUMENT, "ScrollWindow2"}}) {
            UiWindow** slot = Port_WindowSlot(id);
            if (*slot) Ui_DestroyWindow(*slot);
            *slot = Ui_CreateWindowFromLayout(layout, name, NoEvents, nullptr, slot);
        }
    }

    std::array<TownRecord, kTownCount> savedTowns_;
    std::array<GovernorYears, kTownCount> savedGovernors_;
    std::deque<LetterOfMarque> letters_;
};
