// The news parley: the last port and its governor's rumour, the diplomacy and home news of the
// port's nation, the trade line, and the port's intelligence that the player's map learns.

#include <gtest/gtest.h>

#include <cstdio>

#include "economy/news_tables.h"
#include "economy/year_records.h"
#include "runtime/port_save_state.h"
#include "seamap/parley_news.h"
#include "tests/ships/parley_fixture.h"

namespace {
// Tests the news text that Parley_BeginText and Parley_ComposeNews write into gParley for the
// leader's last port, and the port intelligence the player's map learns from it. The fixture saves
// the towns and both relation matrices, then restores them with a blank port state, because every
// test edits these globals. It fixes the date, gives the three towns used a British nation and a
// named governor for the year's slot, sets every relation to level 3 and seeds a rumour. Random
// draws are seeded so each test can reach every branch of the text.
constexpr uint8_t kHomeCountry = 82;
constexpr uint8_t kCurrentTown = 9;

class ParleyNewsTest : public ParleyTest {
protected:
    // The saved copies are taken in the initializer list, before the body overwrites the globals.
    ParleyNewsTest() : savedTowns(gTowns), savedRelations(gNationRelations), savedPrevious(gPrevNationRelations) {
        gDate = CampaignDate{1650, 0, 0, 1, 0, 0, 0};
        slot = Econ_YearSlot(gDate.year);
        for (uint8_t town : {kTown, kHomeCountry, kCurrentTown}) {
            gTowns[town].nation = kNationBritish;
            gTowns[town].flags = 0;
            gGovernorYears[town][slot].kind = 0;
            std::snprintf(gGovernorYears[town][slot].name, sizeof gGovernorYears[town][slot].name, "Don Luis");
        }
        gGovernorYears[kCurrentTown][slot].kind = 3;
        gCampaign.currentTown = kCurrentTown;
        // Every relation is set to 3 and the previous matrix is copied from it, so no relation has
        // changed; ExpectSteadyPeace relies on this.
        for (auto& row : gNationRelations) row.fill(3);
        gPrevNationRelations = gNationRelations;
        // Rumour kind -1 with indices 7 and 8 is the baseline that the rumour tests compare
        // against.
        Port_SetRumour({-1, 7, 8});
    }
    ~ParleyNewsTest() override {
        gTowns = savedTowns;
        gNationRelations = savedRelations;
        gPrevNationRelations = savedPrevious;
        gPortState = PortState{};
    }

    // Each call starts a fresh text, so tests may call it more than once; with hailed true the
    // text opens with the invitation to the cabin.
    std::string News(bool hailed = false) {
        Parley_BeginText();
        Parley_ComposeNews(leader, hailed);
        return std::string(gParley.text.data(), gParley.length);
    }

    std::array<TownRecord, kTownCount> savedTowns;
    NationRelationMatrix savedRelations;
    NationRelationMatrix savedPrevious;
    int slot = 0;
};

// Each other nation's line is the port nation's name, a phrase of its level and the other's name.
void ExpectSteadyPeace(const std::string& text) {
    // Nation 0 is the port's nation, and for each other nation either of the two phrase variants
    // for level 3 is accepted.
    for (uint32_t other = 1; other < kNewsNationCount; ++other) {
        const std::string name = Text_ToCp1252(News_NationName(other)) + "\n\n";
        const std::string a =
            Text_ToCp1252(std::string(News_NationName(0)) + std::string(News_RelationPhrase(0, 3))) + name;
        const std::string b =
            Text_ToCp1252(std::string(News_NationName(0)) + std::string(News_RelationPhrase(1, 3))) + name;
        EXPECT_TRUE(text.find(a) != std::string::npos || text.find(b) != std::string::npos) << other;
    }
}

TEST_F(ParleyNewsTest, NewsOfACaribbeanPortTellsItsRumourDiplomacyAndTrade) {
    gDate.year = 1642;
    gDate.month = 5;
    // The changed year maps to its own slot, so the governor records are filled again for it.
    slot = Econ_YearSlot(gDate.year);
    gGovernorYears[kTown][slot].kind = 0;
    std::snprintf(gGovernorYears[kTown][slot].name, sizeof gGovernorYears[kTown][slot].name, "Don Luis");
    gGovernorYears[kCurrentTown][slot].kind = 3;
    const std::string text = News(true);
    const std::string head =
        Text_ToCp1252("Vous invitez leur capitaine dans votre cabine où il vous donne des nouvelles de ") +
        gTownNames[kTown] + "\n\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    bool rumourFound = false;
    // The rumour must begin right after the heading and be one of rumours 0 to 3.
    for (uint32_t n = 0; n < 4; ++n) {
        rumourFound |= text.find(Text_ToCp1252(News_GovernorRumour(n)) + "\n\n") == head.size();
    }
    EXPECT_TRUE(rumourFound);
    ExpectSteadyPeace(text);
    EXPECT_NE(text.find(Text_ToCp1252("Une guerre civile a éclaté en Angleterre !\n")), std::string::npos);
    const std::string trade = Text_ToCp1252(
        "\nLes activités commerciales du dernier port d'escale de sa flotte que vous avez ajoutées à votre carte.");
    // The trade line closes the text, and the port's intel becomes valid with its governor name
    // and nation.
    EXPECT_EQ(text.substr(text.size() - trade.size()), trade);
    EXPECT_TRUE(gTowns[kTown].flags & kTownFlagIntelValid);
    EXPECT_STREQ(gTowns[kTown].intel.governorName, "Don Luis");
    EXPECT_EQ(gTowns[kTown].intel.nation, kNationBritish);
}

TEST_F(ParleyNewsTest, RumourWordsNameTheCurrentGovernorUnlessAtABeach) {
    // The first draw decides whether the rumour words change (below 2 they do).
    for (uint32_t seed = 1; seed < 40; ++seed) {
        Rand_Seed(seed);
        // These two draws mirror the first draws the news makes, so the expected rumour is worked
        // out before reseeding with the same seed. For example, a second draw of 6 gives 6 % 4 +
        // 15 = 17 as the first index when the rumour changes.
        const bool changes = Rand_Next() % 4 < 2;
        const int32_t index = Rand_Next() % 4 + 15;
        Port_SetRumour({-1, 7, 8});
        gCampaign.currentTown = kCurrentTown;
        Rand_Seed(seed);
        News();
        const PortRumour rumour = Port_Rumour();
        EXPECT_EQ(rumour.kind, changes ? 2 : -1) << seed;
        EXPECT_EQ(rumour.indexA, changes ? index : 7) << seed;
        EXPECT_EQ(rumour.indexB, 8);

        Port_SetRumour({-1, 7, 8});
        // At place 90 the same seeds never change the rumour, because a beach has no governor.
        gCampaign.currentTown = 90;
        Rand_Seed(seed);
        News();
        EXPECT_EQ(Port_Rumour().kind, -1) << "a beach has no governor, seed " << seed;
    }
}

TEST_F(ParleyNewsTest, GovernorOfAPirateKindAlwaysSetsTheRumourWords) {
    // Governor kind 8 changes the rumour whatever the seed, and the text then tells one of rumours
    // 40 to 43.
    gGovernorYears[kTown][slot].kind = 8;
    for (uint32_t seed = 1; seed < 20; ++seed) {
        Port_SetRumour({-1, 7, 8});
        Rand_Seed(seed);
        const std::string text = News();
        EXPECT_EQ(Port_Rumour().kind, 2) << seed;
        bool told = false;
        for (uint32_t n = 40; n < 44; ++n)
            told |= text.find(Text_ToCp1252(News_GovernorRumour(n))) != std::string::npos;
        EXPECT_TRUE(told) << seed;
    }
}

TEST_F(ParleyNewsTest, NewsFromAHomeCountryHasNoTradeLineButStillTeachesTheMap) {
    // A departure from the home country replaces the heading and drops the trade line, yet the
    // town still gains intel.
    leader->lastTown = kHomeCountry;
    const std::string text = News();
    const std::string head = Text_ToCp1252(
        "La flotte vient juste d'arriver d'Europe et le capitaine ne connaît guère les "
        "affaires locales.Vous escortez la flotte jusqu'à \n\n");
    EXPECT_EQ(text.substr(0, head.size()), head);
    ExpectSteadyPeace(text);
    EXPECT_EQ(text.find(Text_ToCp1252("Les activités commerciales")), std::string::npos);
    EXPECT_TRUE(gTowns[kHomeCountry].flags & kTownFlagIntelValid);
}

TEST_F(ParleyNewsTest, DiplomacyTellsWarsAndPeaces) {
    gNationRelations[0][1] = 0;      // war declared on France
    gPrevNationRelations[0][2] = 0;  // peace made with Spain
    gPrevNationRelations[0][3] = 0;
    gNationRelations[0][3] = 5;  // an alliance from a war: peace or treaty
    // France's line is the declaration on some seeds and one of three ongoing-war phrasings on the
    // rest. Counting declarations over 39 seeds checks that both outcomes happen.
    int declared = 0;
    for (uint32_t seed = 1; seed < 40; ++seed) {
        Rand_Seed(seed);
        const std::string text = News();
        if (text.find(Text_ToCp1252("l'Angleterre a déclaré au nom de Dieu une guerre finale et totale au peuple la "
                                    "France\n\n")) != std::string::npos) {
            ++declared;
        } else {
            bool told = false;
            for (const char* end :
                 {" est en guerre contre la France\n\n", " a des intentions hostiles envers la France\n\n",
                  " lancer des attaques sur les flottes de la France\n\n"}) {
                told |= text.find(Text_ToCp1252(end)) != std::string::npos;
            }
            EXPECT_TRUE(told) << seed;
        }
    }
    EXPECT_GT(declared, 0);
    EXPECT_LT(declared, 39) << "one chance in two";
}

TEST_F(ParleyNewsTest, NationsBeyondTheFiveHaveNoDiplomacyNorHomeNews) {
    // A pirate port gives no nation lines and no home news, even on the date that produced home
    // news above, yet it still teaches the map.
    gTowns[kTown].nation = kNationPirate;
    gDate.year = 1642;
    gDate.month = 5;
    const std::string text = News();
    EXPECT_EQ(text.find("la France\n\n"), std::string::npos);
    EXPECT_EQ(text.find(Text_ToCp1252("guerre civile")), std::string::npos);
    EXPECT_TRUE(gTowns[kTown].flags & kTownFlagIntelValid);
}

TEST_F(ParleyNewsTest, NewsWindowEndsOnAcceptAndStopsTheFlagship) {
    UiWindow* window = Open(SIGNAL_NEWS);
    ASSERT_TRUE(IsOpen(window));
    EXPECT_FALSE(Text(window).empty());
    // The flagship's behaviour is trimmed to depth 0 before the click, so the stop seen afterwards
    // comes from accepting the news.
    Behav_TrimToDepth(&flagship->header.root, 0);
    Click(window, 2);
    ExpectEnded(window, true);
    EXPECT_TRUE(Stopped(flagship));
}
}  // namespace
