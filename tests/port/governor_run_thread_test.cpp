// The governor and buried treasure in the real main loop over the demo folder (threads, fake
// clock). A generous governor receives the captain: his portrait plays the greeting clip as the
// greeting is spoken (a golden), and no save is allowed while the audience sits. A present of
// shares pleases him into a letter of marque, accepted: the towns and ships take sides, the letter
// is recorded and the prize court starts afresh. Once the panel closes saving is allowed again.
// Pesos are buried and dug up, a map sold, and the logbook's letters page shows the letter (a
// golden). BRINEMARK_WRITE_GOLDENS=1 rewrites the goldens.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "economy/year_records.h"
#include "engine/video/clip_source.h"
#include "frontend/logbook.h"
#include "port/prize_court.h"
#include "portservices/gov_offers.h"
#include "portservices/gov_portrait.h"
#include "portservices/gov_reply.h"
#include "portservices/gov_talk_state.h"
#include "portservices/treasure.h"
#include "runtime/campaign_lists.h"
#include "runtime/port_save_state.h"
#include "runtime/treasure_list.h"
#include "ships/fleet_ring.h"
#include "ships/ship_create.h"
#include "tests/port/port_run_fixture.h"
#include "tests/support/draw_seed.h"

namespace {
using namespace port_run;

// "Governor2": the menu's present, the farewell and the acceptance of a document.
constexpr int32_t kAudiencePresent = 6;
constexpr int32_t kAudienceFarewell = 20;
constexpr int32_t kAudienceAccept = 21;
// The present window's shares, and the share window's captain's share.
constexpr int32_t kPresentShares = 2;
constexpr int32_t kShareCaptain = 1;
// The save page's message in place of the slots.
constexpr int32_t kSaveMessage = 1000;
// The letters page's body.
constexpr int32_t kLettersBody = 2;
// A governor of the best disposition: every offer is the best one.
constexpr int8_t kDelighted = 127;
constexpr uint8_t kLawful = 0;
// A map of 1,000 pesos and 5 jewels buried, 200 pesos and a jewel of them dug up by others.
constexpr int32_t kMapPlace = 3;
constexpr uint32_t kMapValue = 180;
constexpr int kBuriedPesos = 3;

GovernorYearRecord& PortGovernor() { return gGovernorYears[kPortTown][static_cast<size_t>(Econ_YearSlot(gDate.year))]; }

// The last frame of a clip of the game folder, as the portrait keeps it once the clip ends.
std::vector<uint8_t> LastClipFrame(const std::string& path) {
    std::vector<uint8_t> pixels(kGovClipWidth * kGovClipHeight);
    void* clip = kGameFolderClips.open(path.c_str(), false);
    if (!clip) return {};
    const int32_t frames = kGameFolderClips.frameCount(clip);
    for (int32_t f = 0; f < frames; ++f) {
        kGameFolderClips.decodeFrame(clip, pixels, kGovClipWidth, kGovClipHeight, kGovClipWidth);
        if (f + 1 < frames) kGameFolderClips.nextFrame(clip);
    }
    kGameFolderClips.close(clip);
    return pixels;
}

class GovernorRun : public PortRun {
protected:
    ~GovernorRun() override {
        Treasure_ClearAll();
        gGovTalk = GovernorTalkState{};
        gPrizeCourt = PrizeCourtBlock{};
    }

    // Before the port opens: a lawful governor of the best disposition who receives today, a
    // prize in the fleet the court has not yet seen, pesos aboard and a map to sell.
    static void PrepareArrival() {
        GovernorYearRecord& governor = PortGovernor();
        governor.kind = kLawful;
        governor.disposition = kDelighted;
        governor.receiveFrom = {};
        gTowns[kPortTown].attitudeBase = 5;
        gCampaign.infamy = 0;
        ShipObject* flagship = Ship_From(Camp_LiveFlagship());
        flagship->pesos = 5'000;
        ShipObject* prize = Ship_Create(CLASS_SLOOP, kSidePlayer);
        Fleet_Join(prize, flagship);
        prize->header.flags |= OF_NEW_PRIZE;
        gPortCourtExempt = 1;
        Treasure_AddRecord(TreasureRecord{nullptr, nullptr, kMapPlace, 1000, 5, 200, 1});
    }

    // The portrait area of the audience window as the main loop composed it.
    std::vector<uint8_t> Portrait() {
        ClipRect r{};
        {
            LockGuard lock(gUiLock);
            UiWindow* audience = Test_FindOpenWindow("Governor2");
            if (!audience || !Ui_ElementRect(Ui_FindLayoutElement(audience, kGovPortraitElement), &r)) return {};
        }
        LockGuard display(gDisplayLock);
        return CropPicture(gBackBuffer->memory.data(), gBackBuffer->pitch, r.left, r.top, kGovClipWidth,
                           kGovClipHeight);
    }

    ClipRect PortraitRect() {
        ClipRect r{};
        LockGuard lock(gUiLock);
        EXPECT_TRUE(Ui_ElementRect(Ui_FindLayoutElement(Test_FindOpenWindow("Governor2"), kGovPortraitElement), &r));
        return {r.left, r.top, r.left + kGovClipWidth - 1, r.top + kGovClipHeight - 1};
    }
};

TEST_F(GovernorRun, AnAudienceALetterOfMarqueTreasureAndTheLettersPage) {
    ASSERT_NO_FATAL_FAILURE(SailIntoPort(PrepareArrival));
    const int8_t nation = Read<int8_t>([] { return static_cast<int8_t>(gTowns[kPortTown].nation); });

    SCOPED_TRACE("received: the greeting clip on the portrait as the greeting is spoken");
    ASSERT_NO_FATAL_FAILURE(Choose(SB_GOVERNOR));
    ASSERT_TRUE(WindowOpen("Governor2"));
    EXPECT_EQ(Read<uint8_t>([] { return gGovTalk.state; }), GOV_ADMITTED);
    const std::string clipPath = Read<std::string>([] { return std::string(gGovTalk.clipPath.data()); });
    EXPECT_NE(clipPath.find("neut.smk"), std::string::npos) << clipPath;
    const std::vector<uint8_t> greeting = LastClipFrame(clipPath);
    ASSERT_FALSE(greeting.empty()) << clipPath;
    ASSERT_TRUE(driver.RunFramesUntil([this, &greeting] { return Portrait() == greeting; }, main_loop_run::kMaxFrames));
    {
        LockGuard lock(gGovClipLock);
        EXPECT_EQ(gGovSpeechPath[0], 0) << "the greeting was handed to the speech voice";
    }
    ExpectArea("governor_greeting.bmp", PortraitRect());
    EXPECT_TRUE(Flags_Any(FLAG_NO_SAVE));

    SCOPED_TRACE("no save while the governor receives");
    ASSERT_NO_FATAL_FAILURE(OpenLogbookPage(LOGBOOK_SAVE, "LoadAndSave"));
    EXPECT_EQ(ElementText("LoadAndSave", kSaveMessage), "Vous ne pouvez sauvegarder \xE0 ce moment du jeu.");
    ASSERT_NO_FATAL_FAILURE(CloseLogbook());
    ASSERT_TRUE(WindowOpen("Governor2"));

    SCOPED_TRACE("a present of shares, the reaction, a letter of marque offered");
    ASSERT_NO_FATAL_FAILURE(Click("Governor2", kAudiencePresent));
    ASSERT_TRUE(WindowOpen("TalkWindow2"));
    ASSERT_NO_FATAL_FAILURE(Click("TalkWindow2", kPresentShares));
    ASSERT_TRUE(WindowOpen("ShareWindow2"));
    {
        LockGuard lock(gUiLock);
        Rand_Seed(Test_SeedWithThirdDraw(9, 3, 5));
    }
    ASSERT_NO_FATAL_FAILURE(Click("ShareWindow2", kShareCaptain));
    EXPECT_FALSE(WindowOpen("ShareWindow2"));
    EXPECT_FALSE(WindowOpen("TalkWindow2"));
    EXPECT_EQ(Read<int8_t>([] { return gGovTalk.replyKind; }), GOV_REPLY_LETTER_OF_MARQUE);
    EXPECT_EQ(Read<uint8_t>([] { return gGovTalk.state; }), GOV_ANSWERED);
    ASSERT_TRUE(WindowOpen("ScrollWindow2"));
    const int8_t enemy = Read<int8_t>([] { return gGovTalk.enemyNation; });
    ASSERT_NE(enemy, nation);

    SCOPED_TRACE("the letter accepted: the sides taken, the letter recorded, the court afresh");
    ASSERT_NO_FATAL_FAILURE(Click("Governor2", kAudienceAccept));
    EXPECT_FALSE(WindowOpen("ScrollWindow2"));
    EXPECT_EQ(Read<uint8_t>([] { return gGovTalk.state; }), GOV_FAREWELL);
    EXPECT_NE(Read<uint32_t>([] { return gCampaign.audienceFlags; }) & (1u << PortGovernor().nation), 0u);
    ASSERT_EQ(Read<uint32_t>([] { return gCampaign.letterCount; }), 1u);
    EXPECT_EQ(Read<uint8_t>([] { return gCampaign.letters->value; }), static_cast<uint8_t>(enemy));
    EXPECT_EQ(Read<uint8_t>([] { return gCampaign.letters->town; }), kPortTown);
    EXPECT_EQ(Read<int8_t>([] { return gTowns[kPortTown].attitudeBase; }), 5);
    EXPECT_EQ(Read<int32_t>([] { return gPortCourtExempt; }), 0) << "the court sits at the next arrival";
    EXPECT_EQ(Read<bool>([] {
                  bool marked = false;
                  for (const ShipObject* ship : Port_FleetShips()) marked |= (ship->header.flags & OF_NEW_PRIZE) != 0;
                  return marked;
              }),
              false)
        << "the prizes are the letter's";
    EXPECT_TRUE(Flags_Any(FLAG_NO_SAVE));

    SCOPED_TRACE("the panel closed: saving allowed again");
    ASSERT_NO_FATAL_FAILURE(Click("Governor2", kAudienceFarewell));
    ASSERT_NO_FATAL_FAILURE(Choose(SB_PICTURE));
    ASSERT_TRUE(Until([] { return Test_FindOpenWindow("Governor2") == nullptr; }));
    EXPECT_FALSE(Flags_Any(FLAG_NO_SAVE | FLAG_NO_ADVISOR));

    SCOPED_TRACE("pesos buried here and dug up again");
    const int64_t pesos = FleetAndQuayPesos();
    ASSERT_NO_FATAL_FAILURE(Choose(SB_TREASURE));
    ASSERT_TRUE(WindowOpen("Treasure"));
    ASSERT_NO_FATAL_FAILURE(Click("Treasure", TR_BURY));
    ASSERT_TRUE(WindowOpen("BuryWindow"));
    for (int n = 0; n < kBuriedPesos; ++n) ASSERT_NO_FATAL_FAILURE(Click("BuryWindow", TB_PESO_MORE));
    EXPECT_EQ(ElementText("BuryWindow", TB_PESOS_TO_BURY), std::to_string(kBuriedPesos));
    ASSERT_NO_FATAL_FAILURE(Click("BuryWindow", TB_BURY));
    EXPECT_FALSE(WindowOpen("BuryWindow"));
    EXPECT_EQ(FleetAndQuayPesos(), pesos - kBuriedPesos);
    EXPECT_EQ(Read<uint32_t>([] { return Treasure_FindPlace(kPortTown)->pesosBuried; }), uint32_t{kBuriedPesos});
    ASSERT_NO_FATAL_FAILURE(Click("Treasure", TR_DIG));
    ASSERT_TRUE(WindowOpen("DigWindow"));
    EXPECT_EQ(ElementText("DigWindow", TD_PESOS), std::to_string(kBuriedPesos));
    ASSERT_NO_FATAL_FAILURE(Click("DigWindow", TD_CLOSE));
    EXPECT_EQ(FleetAndQuayPesos(), pesos);
    EXPECT_EQ(Read<TreasureRecord*>([] { return Treasure_FindPlace(kPortTown); }), nullptr);

    SCOPED_TRACE("the map sold");
    ASSERT_NO_FATAL_FAILURE(Click("Treasure", TR_SELL));
    ASSERT_TRUE(WindowOpen("SellWindow"));
    ASSERT_NO_FATAL_FAILURE(ClickMade("SellWindow", TS_TOGGLE_BASE));
    ASSERT_NO_FATAL_FAILURE(Click("SellWindow", TS_SELL));
    EXPECT_FALSE(WindowOpen("SellWindow"));
    EXPECT_EQ(FleetAndQuayPesos(), pesos + kMapValue);
    EXPECT_EQ(Read<uint32_t>([] { return gCampaign.treasureCount; }), 0u);
    ASSERT_NO_FATAL_FAILURE(Choose(SB_PICTURE));

    SCOPED_TRACE("the logbook's letters page shows the letter");
    ASSERT_NO_FATAL_FAILURE(OpenLogbookPage(LOGBOOK_LETTERS, "Letters"));
    EXPECT_EQ(ElementText("Letters", kLettersBody).rfind("Sachez que nous avons accord\xE9 permission", 0), 0u);
    ASSERT_FALSE(driver.RunFrames(4));
    ExpectArea("logbook_letters.bmp", kLogbookPageRect);
    ASSERT_NO_FATAL_FAILURE(CloseLogbook());
}
}  // namespace
