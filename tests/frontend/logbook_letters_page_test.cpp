// The logbook's letters, missions, end-game and build-a-pirate pages on the demo layout.
#include <cstring>
#include <string>
#include <vector>

#include "economy/year_records.h"
#include "frontend/logbook_pages.h"
#include "frontend/menu_screen.h"
#include "runtime/campaign.h"
#include "runtime/campaign_lists.h"
#include "runtime/career_state.h"
#include "runtime/mission.h"
#include "runtime/new_game_settings.h"
#include "runtime/screen_table.h"
#include "runtime/towns.h"
#include "runtime/tuning.h"
#include "runtime/world_hooks.h"
#include "tests/frontend/logbook_fixture.h"

namespace {
// The captain's name, which the letters' bodies are expected to quote.
constexpr const char* kCaptain = "Anne Tempete";

class LogbookLettersTest : public LogbookTest {
protected:
    // Saves gTowns and clears every town's promise flag and discount, so only the towns a test
    // sets yield documents. Keyed records are also cleared, and the campaign is marked running.
    LogbookLettersTest() {
        gCampaign = CampaignState{};
        std::snprintf(gCampaign.captainName, sizeof gCampaign.captainName, "%s", kCaptain);
        savedTowns_ = gTowns;
        for (TownRecord& town : gTowns) {
            town.promiseFlag = 0;
            town.discount = 0;
        }
        Camp_ClearKeyedRecords();
        // Camp_AddLetterOfMarque is given &letters_.back(), so the vector must not reallocate;
        // reserving 8 keeps those pointers valid up to eight letters.
        letters_.reserve(8);
        Flags_Set(FLAG_CAMPAIGN_RUNNING);
    }
    ~LogbookLettersTest() override {
        if (Logbook_IsOpen()) Logbook_Close();
        // Each registered letter is taken out of the campaign before letters_ and its storage go
        // away, and the towns are put back.
        for (LetterOfMarque& letter : letters_) Camp_RemoveLetterOfMarque(&letter);
        Camp_ClearKeyedRecords();
        gTowns = savedTowns_;
        gCampaign = CampaignState{};
        gRuntimeHooks.governorReply = nullptr;
        gCareerEndCode = 0;
    }

    void AddLetter(uint8_t nation, uint8_t enemy, uint8_t town) {
        // The fields after the two null pointers are the granting nation, the enemy nation and the
        // town.
        letters_.push_back(LetterOfMarque{nullptr, nullptr, nation, enemy, town, 0});
        Camp_AddLetterOfMarque(&letters_.back());
    }
    // A missing element reads as "(none)", so a failed lookup shows up as a text mismatch instead
    // of a crash.
    static std::string Text(int page, int32_t id) {
        const UiElement* element = PageElement(page, id);
        return element ? std::string(Ui_ElementText(element)) : std::string("(none)");
    }
    static std::string Town(size_t town) { return gTownNames[town]; }
    // The letters page at a document: its counter, heading and body.
    static std::vector<std::string> Letter(int32_t value) {
        Logbook_Open(LOGBOOK_LETTERS, value);
        return {Text(LOGBOOK_LETTERS, 5), Text(LOGBOOK_LETTERS, 1), Text(LOGBOOK_LETTERS, 2)};
    }
    static std::string Body(int32_t value) { return Letter(value)[2]; }

private:
    std::vector<LetterOfMarque> letters_;
    std::array<TownRecord, kTownCount> savedTowns_;
};

std::string MarqueBody(const std::string& plural) {
    return std::string("Sachez que nous avons accord\xE9 permission \xE0 notre serviteur ") + kCaptain +
           " de harceler nos ennemis, en particulier les " + plural +
           " sur les sept mers pour la dur\xE9"
           "e des guerres pr\xE9sentes, \xE0 condition que le dit marin nous verse un cinqui\xE8me de la valeur de "
           "chaque prise.";
}

// Letters come first in the count, then the amnesty. On the last document, next (id 4) stays put,
// while previous (id 3) steps back one and stops at 0. A value past the end shows the last
// document.
TEST_F(LogbookLettersTest, TwoLettersAndAnAmnestyTheThirdIsTheAmnestyAndNextStaysOnIt) {
    AddLetter(0, 2, 5);
    AddLetter(1, 0, 7);
    // One bit of audienceValue, bit 1, gives one amnesty, whose heading names France, as nation
    // 1's letter reads Français.
    gCampaign.audienceValue = 1 << 1;
    EXPECT_EQ(Letter(0), (std::vector<std::string>{"1 / 3", "Britannique " + Town(5), MarqueBody("espagnols")}));
    EXPECT_EQ(Letter(1), (std::vector<std::string>{"2 / 3",
                                                   "Fran\xE7"
                                                   "ais " +
                                                       Town(7),
                                                   MarqueBody("anglais")}));
    const std::string amnesty = std::string("Le capitaine ") + kCaptain +
                                " doit \xEAtre graci\xE9 et rel\xE2"
                                "ch\xE9 sur-le-champ sans aucune forme de sanction "
                                "pour tout meurtre, vol, acte de piraterie et autres crimes qu'il ait pu commettre.";
    EXPECT_EQ(Letter(2), (std::vector<std::string>{"3 / 3", "la France:\n\n", amnesty}));
    Activate(LOGBOOK_LETTERS, 4);
    EXPECT_EQ(Logbook_PageValue(), 2);
    Activate(LOGBOOK_LETTERS, 3);
    EXPECT_EQ(Logbook_PageValue(), 1);
    EXPECT_EQ(Text(LOGBOOK_LETTERS, 5), "2 / 3");
    Activate(LOGBOOK_LETTERS, 3);
    Activate(LOGBOOK_LETTERS, 3);
    EXPECT_EQ(Logbook_PageValue(), 0) << "previous on the first stays";
    EXPECT_EQ(Letter(40)[0], "3 / 3") << "a page value past the documents shows the last";
}

// A promised town with a 25 discount yields two documents: the house title, then the merchants'
// agreement at a quarter off.
TEST_F(LogbookLettersTest, AFavouredTownWithADiscountGivesATitleAndAnAgreement) {
    gTowns[9].promiseFlag = 1;
    gTowns[9].discount = 25;
    gTowns[80].promiseFlag = 1;  // the home countries grant nothing
    EXPECT_EQ(Letter(0), (std::vector<std::string>{
                             "1 / 2", Town(9) + ":\n\n",
                             std::string("La pr\xE9sente atteste que son porteur, le capitaine ") + kCaptain +
                                 " est le propri\xE9taire l\xE9gal d'une ravissante maison r\xE9nov\xE9"
                                 "e dans la ville "
                                 "connue \xE0 ce jour sous le nom de " +
                                 Town(9)}));
    EXPECT_EQ(Letter(1), (std::vector<std::string>{
                             "2 / 2", Town(9) + ":\n\n",
                             "Nous, marchands du port de " + Town(9) +
                                 ", consentons par reconnaissance envers les services rendus \xE0 vendre nos "
                                 "marchandises au porteur de ce document avec un r\xE9"
                                 "duction d'un quart du prix."}));
}

// One keyed record with third field 12 gives the honorary citizenship, and four with 6 give
// introductions, variants 0 to 3 in order. The hook answers topic 6 with the introduction's
// opening and all else with nothing, so variant 3's body is that opening alone.
TEST_F(LogbookLettersTest, HonoursAndIntroductionsNameTheirTownAndAddressee) {
    gRuntimeHooks.governorReply = [](int32_t topic) -> std::string_view {
        return topic == 6 ? "Je vous recommande aupr\xE8s de " : "";
    };
    const uint8_t town = 14;
    // Town 14's governor record for the current year's slot gets nation 3, whose adjective shows
    // in variant 1's body.
    gGovernorYears[town][static_cast<size_t>(Econ_YearSlot(gDate.year))].nation = 3;
    Camp_AddKeyedRecord(town, 2, 12, 0);
    for (uint8_t variant = 0; variant < 4; ++variant) Camp_AddKeyedRecord(town, 2, 6, variant);
    EXPECT_EQ(Letter(0), (std::vector<std::string>{"1 / 5", "",
                                                   std::string("La pr\xE9sente atteste que le capitaine ") + kCaptain +
                                                       " est d\xE9"
                                                       "clar\xE9 citoyen d'honneur de la ville de " +
                                                       Town(town) + "."}));
    const std::string introduction = "Je vous recommande aupr\xE8s de ";
    EXPECT_EQ(Letter(1)[1], "LETTRE D'INTRODUCTION");
    EXPECT_EQ(Body(1), introduction + "le gouverneur de " + Town(town));
    EXPECT_EQ(Body(2), introduction + "hollandais ports.");
    EXPECT_EQ(Body(3), introduction + "les habitants de " + Town(town));
    EXPECT_EQ(Body(4), introduction);
}

// Saved nations, towns and topics past their tables read the tables' last rows, or nothing.
TEST_F(LogbookLettersTest, SavedIndicesPastTheirTablesDoNotCrashThePage) {
    // Nation 9, enemy 200 and town 250 are beyond their tables. The page falls back to
    // Town(kTownCount) for the town, and the expected adjective there keeps its own blank.
    AddLetter(9, 200, 250);
    Camp_AddKeyedRecord(200, 9, 99, 1);
    Camp_AddKeyedRecord(255, 255, 12, 255);
    // All bits of audienceValue set count as five amnesties, per the count the expectation below
    // states.
    gCampaign.audienceValue = -1;
    EXPECT_EQ(Letter(0)[1], "Local  " + Town(kTownCount)) << "the adjective keeps its own blank";
    EXPECT_NE(Body(0).find("les locals sur"), std::string::npos);
    EXPECT_EQ(Letter(6)[0], "7 / 8") << "a letter, five amnesties and two keyed records";
    EXPECT_EQ(Letter(6)[1], "LETTRE D'INTRODUCTION");
    EXPECT_NE(Body(6).find(" ports."), std::string::npos);
    EXPECT_NE(Body(7).find(Town(kTownCount)), std::string::npos);
}

// With no documents, the counter reads 0 / 0, the layout's own texts stay, and next and previous
// both leave the value at 0.
TEST_F(LogbookLettersTest, WithoutDocumentsThePageKeepsItsLayoutsTexts) {
    EXPECT_EQ(Letter(0), (std::vector<std::string>{"0 / 0", "Aucun document", ""}));
    Activate(LOGBOOK_LETTERS, 4);
    EXPECT_EQ(Logbook_PageValue(), 0);
    Activate(LOGBOOK_LETTERS, 3);
    EXPECT_EQ(Logbook_PageValue(), 0);
}

TEST_F(LogbookLettersTest, TheMissionsPageShowsTheTownTheDateAndTheBrief) {
    Logbook_Open(LOGBOOK_MISSIONS, 0);
    EXPECT_EQ(Text(LOGBOOK_MISSIONS, 1), "Aucune mission en cours");
    Logbook_Close();
    gCampaign.mission.active = 1;
    gCampaign.mission.missionTown = 11;
    gCampaign.mission.texts[TEXT_BRIEF] = "Escortez le galion.";
    // The year 1662 sits in the low 16 bits and the month 4 above them, while audienceValueB gives
    // the date's fourth field, 9, as the expected date shows.
    gCampaign.audienceValueA = 1662 | (4 << 16);
    gCampaign.audienceValueB = 9;
    Logbook_Open(LOGBOOK_MISSIONS, 0);
    EXPECT_EQ(Text(LOGBOOK_MISSIONS, 1),
              Town(11) + ":\n" + Clock_FormatDate({1662, 4, 0, 9, 0, 0, 0}) + "\nEscortez le galion.");
}

// Non (id 3) only closes, back to the sea map, with no next screen. Oui (id 2) clears
// gCareerEndCode and installs the menu screen.
TEST_F(LogbookLettersTest, NonReturnsToTheGameAndOuiEndsTheCareerWithoutAHallOfFame) {
    Logbook_Open(LOGBOOK_END_GAME, 0);
    EXPECT_EQ(Text(LOGBOOK_END_GAME, 1), "Etes-vous s\xFBr(e) de vouloir quitter cette partie ?");
    EXPECT_EQ(Text(LOGBOOK_END_GAME, 2), "Oui");
    EXPECT_EQ(Text(LOGBOOK_END_GAME, 3), "Non");
    Activate(LOGBOOK_END_GAME, 3);
    EXPECT_FALSE(Logbook_IsOpen());
    EXPECT_EQ(gNextScreenInit.load(), nullptr);
    EXPECT_EQ(gScreenId.load(), SCREEN_SEA_MAP);

    gCareerEndCode = 1;
    Logbook_Open(LOGBOOK_END_GAME, 0);
    Activate(LOGBOOK_END_GAME, 2);
    EXPECT_FALSE(Logbook_IsOpen());
    EXPECT_EQ(gCareerEndCode, 0);
    EXPECT_EQ(gNextScreenInit.load(), Menu_ScreenInit);
}

// Ids 1 and 2 step the year down and up, 200 steps the home town and 99 starts the game. Three
// presses each way move the year only one step, from 1724 to 1725 and from 1626 to 1625.
TEST_F(LogbookLettersTest, BuildAPirateStepsItsYearsAndTownsAndStartsAGame) {
    Tune_SetDefaults();
    gTuning.defaultStartYear = 1724;
    gTuning.startHomeTown = 83;
    // The home town starts as town 83, which has dock node 0 and shows NOT ACTIVE; town 84 gets
    // node 12 and is where three steps end.
    gTowns[83].dockNode = 0;
    gTowns[84].dockNode = 12;
    gTowns[84].townNumber = 84;
    Logbook_Open(LOGBOOK_BUILD_A_PIRATE, 0);
    EXPECT_EQ(Text(LOGBOOK_BUILD_A_PIRATE, 102), "1724");
    EXPECT_EQ(Text(LOGBOOK_BUILD_A_PIRATE, 202), "NOT ACTIVE");
    for (int n = 0; n < 3; ++n) Activate(LOGBOOK_BUILD_A_PIRATE, 2);
    EXPECT_EQ(Text(LOGBOOK_BUILD_A_PIRATE, 102), "1725");
    for (int n = 0; n < 3; ++n) Activate(LOGBOOK_BUILD_A_PIRATE, 200);
    EXPECT_EQ(Text(LOGBOOK_BUILD_A_PIRATE, 202), Town(84));
    Activate(LOGBOOK_BUILD_A_PIRATE, 99);
    EXPECT_FALSE(Logbook_IsOpen());
    EXPECT_EQ(gNewGameSettings.startYear, 1725);
    EXPECT_EQ(gNewGameSettings.homeTown, 84);
    EXPECT_STREQ(gNewGameSettings.flagshipName, "PlayersShip");
    EXPECT_NE(gNewGameSettings.captainName[0], '\0');
    EXPECT_EQ(gNewGameSettings.flagshipClass, gTuning.startClass);
    EXPECT_EQ(gNextScreenInit.load(), gNewGameScreenInit);
    gNextScreenInit = nullptr;

    gTuning.defaultStartYear = 1626;
    Logbook_Open(LOGBOOK_BUILD_A_PIRATE, 0);
    for (int n = 0; n < 3; ++n) Activate(LOGBOOK_BUILD_A_PIRATE, 1);
    EXPECT_EQ(Text(LOGBOOK_BUILD_A_PIRATE, 102), "1625");
}
}  // namespace
