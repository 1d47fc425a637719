// The governor's replies applied to the campaign, and the audience text panel that shows them.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/flags.h"
#include "engine/gfx/palette.h"
#include "engine/ui/ui_lists.h"
#include "runtime/career_state.h"
#include "runtime/screen_table.h"
#include "tests/portservices/gov_offer_fixture.h"

namespace {
// Exact panel text every reply that falls back to the promise must leave. ExpectPromise compares
// against it, trailing newline included.
constexpr const char* kPromise =
    "Le gouverneur vous promet de vous aider \xe0 am\xe9liorer votre r\xe9putation aupr\xe8s des habitants de sa "
    "ville.\n";

// Builds on GovOfferTest's audience setup. Each test sets globals, calls Reply, then reads the
// panel text, gGovTalk and the town, dock and campaign globals the reply changed.
class GovReplyTest : public GovOfferTest {
protected:
    // Index of the one town given people. Information replies can name it, and its governor and
    // attitude are watched.
    static constexpr int kInformed = 40;

    // Only the informed town has people; the current town's attitude starts at 0.
    GovReplyTest() {
        // Zeroing every town's size first leaves town 40 as the only populated one. When it is
        // emptied too, information falls back to the promise (see
        // ASilentGovernorOrNoTownToNamePromisesInstead).
        for (TownRecord& town : gTowns) town.size = 0;
        gTowns[kInformed].size = 300;
        gTowns[kInformed].nation = kNationDutch;
    }

    static void Reply(int8_t kind) {
        // Both kinds are set to the same value so a test can see which one the reply rewrites.
        // Information variants change documentKind to 71, 61 or 51, while the promise sets both to
        // GOV_REPLY_PROMISE.
        gGovTalk.replyKind = gGovTalk.documentKind = kind;
        GovTalk_GovernorReply();
    }
    // Seeds the generator so that its next draw falls on the value modulo m.
    static void SeedFirstDraw(int m, int value) {
        // Tries seeds 1 to 999 in order and keeps the lowest whose first draw modulo m is the
        // value. For example, SeedFirstDraw(3, 2) stops at the first seed whose Rand_Next() % 3 is
        // 2.
        for (uint32_t seed = 1; seed < 1000; ++seed) {
            Rand_Seed(seed);
            if (Rand_Next() % m == value) {
                // Seeding again rewinds the generator, because the probe above used up the very
                // draw the reply must see.
                Rand_Seed(seed);
                return;
            }
        }
        // FAIL() returns from this helper only. The test is marked failed but keeps running with
        // the generator as seed 999 left it.
        FAIL() << "no seed draws " << value;
    }
    // A missing element counts as not shown, just like one carrying EF_HIDDEN.
    static bool Shown(int32_t id) {
        const UiElement* element = Element(PW_GOVERNOR, id);
        return element && !(element->flags & EF_HIDDEN);
    }
    // Elements 21 and 22 are the pair a document offer shows. Hiding them first lets a test tell
    // whether the reply showed them again.
    static void HideAcceptance() {
        Ui_HideElement(Element(PW_GOVERNOR, 21));
        Ui_HideElement(Element(PW_GOVERNOR, 22));
    }
    // Returns a reference so a test can both seed and read attitudeBase; the default town is the
    // fixture's kTown.
    static int8_t& Attitude(int town = kTown) { return gTowns[static_cast<size_t>(town)].attitudeBase; }
    // The caller passes the attitude expected afterwards because the promise does not always raise
    // it. In the property test it stays at 5 on the third reply.
    static void ExpectPromise(int8_t attitude) {
        EXPECT_EQ(PanelText(), kPromise);
        EXPECT_EQ(gGovTalk.replyKind, GOV_REPLY_PROMISE);
        EXPECT_EQ(gGovTalk.documentKind, GOV_REPLY_PROMISE);
        EXPECT_EQ(Attitude(), attitude);
    }
};

// Each of the three variants must record exactly one keyed record, open the document window and
// touch only the towns the variant names.
TEST_F(GovReplyTest, InformationOfEachVariantHelpsElsewhereAndIsKept) {
    const std::string informed = gTownNames[kInformed];
    const struct {
        int variant;
        std::string text;
        int8_t document;
        KeyedRecord record;
    } cases[] = {
        {0, "R1 le gouverneur de " + informed + "\n\n", 71, {kInformed, kNationDutch, 1, 0}},
        {1, "R1 espagnol ports.\n\n", 61, {kTown, kNationSpanish, 1, 1}},
        {2, "R1 les habitants de " + informed + "\n\n", 51, {kInformed, kNationDutch, 1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        // Records are cleared and the document window is closed per round, so each variant's
        // single record and its own window opening are what get checked.
        Camp_ClearKeyedRecords();
        Ui_CloseWindow(Port_Window(PW_GOV_DOCUMENT));
        // Governor and attitude values are reset each round because variants 0 and 1 change them.
        Governor(kInformed).disposition = 125;
        Governor(kInformed).nation = kNationSpanish;
        Governor(12).nation = kNationSpanish;
        Governor(13).nation = kNationFrench;
        Attitude(kInformed) = 4;
        Attitude(12) = 5;
        Attitude(13) = 0;
        // The reply's first draw modulo 3 picks the variant, and the variant also lands in
        // gGovTalk.level (checked below).
        SeedFirstDraw(3, c.variant);
        Reply(GOV_REPLY_INFORMATION);
        EXPECT_EQ(PanelText(), c.text);
        EXPECT_EQ(gGovTalk.documentKind, c.document);
        EXPECT_EQ(gGovTalk.level, c.variant);
        EXPECT_EQ(gKeyedRecords, std::vector<KeyedRecord>{c.record});
        EXPECT_TRUE(IsOpen(PW_GOV_DOCUMENT));
        // Only variant 0 raises the informed governor's disposition, here from 125 to 127.
        EXPECT_EQ(Governor(kInformed).disposition, c.variant == 0 ? 127 : 125);
        // Variants 1 and 2 raise the informed town's attitude from 4 to 5; variant 0 leaves it at
        // 4. Towns 12 and 13 are never touched.
        EXPECT_EQ(Attitude(kInformed), c.variant == 0 ? 4 : 5);
        EXPECT_EQ(Attitude(12), 5);
        EXPECT_EQ(Attitude(13), 0);
    }
    // The loop never resets the current town, so this reads its attitude after all three
    // information replies.
    EXPECT_EQ(Attitude(), 2);
}

TEST_F(GovReplyTest, ASilentGovernorOrNoTownToNamePromisesInstead) {
    // With the governor's 0x08 flag set, information is not given and the promise comes instead,
    // raising the attitude from 0 to 1.
    Governor().flags = 0x08;
    Reply(GOV_REPLY_INFORMATION);
    ExpectPromise(1);
    Governor().flags = 0;
    // With no populated town left, even the draw for variant 2 ends in the promise, and the
    // attitude rises again to 2.
    gTowns[kInformed].size = 0;
    SeedFirstDraw(3, 2);
    Reply(GOV_REPLY_INFORMATION);
    ExpectPromise(2);
    // Neither fallback leaves a keyed record.
    EXPECT_TRUE(gKeyedRecords.empty());
}

TEST_F(GovReplyTest, NoMissionForTheTownIsAPromise) {
    HideAcceptance();
    // With no mission for the town, the reply becomes the promise and the acceptance pair stays
    // hidden.
    Reply(GOV_REPLY_MISSION);
    ExpectPromise(1);
    EXPECT_FALSE(Shown(21));
}

TEST_F(GovReplyTest, DocumentsOfferedShowAcceptAndDecline) {
    const struct {
        int8_t kind;
        const char* text;
    } cases[] = {{GOV_REPLY_AMNESTY, "R3 espagnol ports.\n"},
                 {GOV_REPLY_LETTER_OF_MARQUE, "R4 \n"},
                 {GOV_REPLY_ARMS_CONTRACT, "R5 \n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Each case starts with the pair hidden and the document window closed, so each offer must
        // show and open them itself.
        HideAcceptance();
        Ui_CloseWindow(Port_Window(PW_GOV_DOCUMENT));
        Reply(c.kind);
        EXPECT_EQ(PanelText(), c.text);
        EXPECT_TRUE(Shown(21));
        EXPECT_TRUE(Shown(22));
        EXPECT_TRUE(IsOpen(PW_GOV_DOCUMENT));
        // A document offer keeps its own kind in documentKind, unlike the promise fallback.
        EXPECT_EQ(gGovTalk.documentKind, c.kind);
    }
}

TEST_F(GovReplyTest, ALetterGrantedInAnAudienceBeforeLeavesAPromise) {
    // With the French nation's bit already in audienceFlags, a letter of marque is not given again
    // and the promise replaces it.
    gCampaign.audienceFlags = 1u << kNationFrench;
    HideAcceptance();
    Reply(GOV_REPLY_LETTER_OF_MARQUE);
    ExpectPromise(1);
    EXPECT_FALSE(Shown(21));
}

TEST_F(GovReplyTest, AGovernorHandsOverOneTreasureMap) {
    Reply(GOV_REPLY_TREASURE_MAP);
    EXPECT_EQ(PanelText(), "R6 \n");
    // Handing over the map sets the governor's 0x04 flag. The second request sees that flag and
    // gets the promise.
    EXPECT_EQ(Governor().flags & 0x04, 0x04);
    EXPECT_TRUE(IsOpen(PW_GOV_DOCUMENT));
    Reply(GOV_REPLY_TREASURE_MAP);
    ExpectPromise(1);
}

TEST_F(GovReplyTest, ARumourNamesAGoodAfterTheReply) {
    // The rumour's first draw modulo 13 picks the good, here index 4. The good's name follows the
    // reply line with no newline after it.
    SeedFirstDraw(13, 4);
    Reply(GOV_REPLY_RUMOUR);
    EXPECT_EQ(PanelText(), std::string("R7 \n") + gGoodNames[4] + " here.");
}

TEST_F(GovReplyTest, TradeSoldiersAndHonoursChangeTownAndQuay) {
    Reply(GOV_REPLY_TRADE_AGREEMENT);
    // A trade agreement gives the town a discount of exactly 25.
    EXPECT_EQ(gTowns[kTown].discount, 25.0f);
    Reply(GOV_REPLY_SOLDIERS);
    EXPECT_EQ(PanelText(), "R10 \n");
    // Soldiers are delivered to the quay pool as 12 troops and 12 pistols.
    EXPECT_EQ(gDockPool.troops, 12u);
    EXPECT_EQ(gDockPool.pistols, 12u);
    // Honours read gGovTalk.level; it becomes the last field of the keyed record, 4 here, while
    // the attitude ends at 5.
    gGovTalk.level = 4;
    Reply(GOV_REPLY_HONOURS);
    EXPECT_EQ(Attitude(), 5);
    EXPECT_EQ(gKeyedRecords, (std::vector<KeyedRecord>{{kTown, kNationSpanish, 12, 4}}));
}

TEST_F(GovReplyTest, AnOfficePaysOntoTheQuayAndRaisesTheFameAndOfficeThreeNamesTheTown) {
    // The escaped bytes are Latin-1 characters of the game text; the tail closes every office
    // offer.
    const std::string tail = " et cet emploi en lui-m\xeame apporte un certain statut.";
    const struct {
        int office;
        std::string text;
        uint32_t pesos;
        uint32_t fame;
    } cases[] = {
        {0, "Le gouverneur vous offre les fonctions de T0R9 12500" + tail, 12500, 1600},
        {3, "Le gouverneur vous offre les fonctions de T3" + std::string(gTownNames[kTown]) + "'R9 5000" + tail, 5000,
         2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.office);
        // Pesos are zeroed and fame is recomputed before reading it, so each case measures its own
        // payment and fame gain from a fresh base.
        gDockPool.pesos = 0;
        Camp_UpdateFame();
        const uint32_t fame = gCampaign.fame;
        // The first draw modulo kGovOfficeCount picks the office. Office 0 pays 12500 and adds
        // 1600 fame; office 3 names the town, pays 5000 and adds 2000.
        SeedFirstDraw(kGovOfficeCount, c.office);
        Reply(GOV_REPLY_OFFICE);
        EXPECT_EQ(PanelText(), c.text);
        EXPECT_EQ(gGovTalk.level, c.office);
        EXPECT_EQ(gDockPool.pesos, c.pesos);
        EXPECT_EQ(gCampaign.fame, fame + c.fame);
        EXPECT_TRUE(IsOpen(PW_GOV_DOCUMENT));
    }
}

TEST_F(GovReplyTest, PropertyTwiceInOneTownIsThePromiseTheSecondTime) {
    // The first property reply raises the attitude from 3 to 4 and sets the town's promiseFlag.
    // Each later request in the same town is the promise, which raises the attitude to 5 and then
    // leaves it there.
    Attitude() = 3;
    Reply(GOV_REPLY_PROPERTY);
    EXPECT_EQ(PanelText(), "R11 \n");
    EXPECT_EQ(gTowns[kTown].promiseFlag, 1);
    EXPECT_EQ(Attitude(), 4);
    EXPECT_EQ(gGovTalk.replyKind, GOV_REPLY_PROPERTY);
    Reply(GOV_REPLY_PROPERTY);
    ExpectPromise(5);
    Reply(GOV_REPLY_PROPERTY);
    ExpectPromise(5);
}

TEST_F(GovReplyTest, AnArrestFadesToTheTrialAndEndsTheAudiencesHolds) {
    // The save and advisor holds are set beforehand so the test can see the arrest clear them.
    Flags_Set(FLAG_NO_SAVE | FLAG_NO_ADVISOR);
    // The palette is filled with a non-zero colour so that a zeroed fade target cannot simply come
    // from the palette it started as.
    gCurrentPalette.fill({200, 100, 50, 0});
    Reply(GOV_REPLY_ARREST);
    EXPECT_EQ(gArrestReason, 1);
    EXPECT_EQ(gNextScreenInit.load(), Screen_InitRoutine(SCREEN_TRIAL));
    EXPECT_TRUE(Flags_Any(FLAG_FADING_OUT));
    EXPECT_FALSE(Flags_Any(FLAG_NO_SAVE | FLAG_NO_ADVISOR));
    // Every fade target entry must have its first three bytes zero, whatever the current palette
    // held.
    for (const PaletteEntry& entry : gFadeTarget) EXPECT_EQ(std::memcmp(&entry, "\0\0\0", 3), 0);
    // gArrestReason is global, so it is reset to keep later tests from seeing this arrest.
    gArrestReason = 0;
}

TEST_F(GovReplyTest, TheTextPanelShowsTheTextInItsOneRowCutAtItsSize) {
    GovTalk_ShowText("Bonjour");
    EXPECT_EQ(PanelText(), "Bonjour\n");
    UiElement* panel = Element(PW_GOVERNOR, kGovTextPanelElement);
    ASSERT_NE(panel, nullptr);
    const UiElement* row = Ui_FindElement(panel->firstChild, panel->childCount, kGovTextRowId, true);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Ui_ElementText(row), "Bonjour\n");
    // With the mission reply kind, ShowText adds a second newline, leaving a blank line after the
    // text.
    gGovTalk.replyKind = GOV_REPLY_MISSION;
    GovTalk_ShowText("Mission");
    EXPECT_EQ(PanelText(), "Mission\n\n");
    // Passing the panel's own buffer as the source must leave the text exactly as it was, with no
    // further newline added.
    GovTalk_ShowText(gGovTalk.text.data());
    EXPECT_EQ(PanelText(), "Mission\n\n");
    const std::string longText(20000, 'x');
    // Text longer than the buffer is cut to kGovTalkTextSize - 1 characters. The newline that
    // would follow is dropped with the rest.
    GovTalk_ShowText(longText.c_str());
    EXPECT_EQ(PanelText(), std::string(kGovTalkTextSize - 1, 'x'));
    EXPECT_EQ(Ui_ElementText(row).size(), kGovTalkTextSize - 1);
    // A null text empties the panel instead of failing.
    GovTalk_ShowText(nullptr);
    EXPECT_EQ(PanelText(), "");
    // Looking the row up again finds the same element, so ShowText rewrites the row in place
    // rather than replacing it.
    EXPECT_EQ(Ui_FindElement(panel->firstChild, panel->childCount, kGovTextRowId, true), row);
}
}  // namespace
