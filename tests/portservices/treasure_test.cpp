// Buried treasure on the demo layout: the records merged by place and bounded, pesos and jewels
// buried from the quay and the fleet, a treasure dug up, maps sold, and the governor's map.
#include <string>
#include <vector>

#include "engine/core/text.h"
#include "engine/ui/ui_lists.h"
#include "engine/ui/ui_slider.h"
#include "portservices/treasure.h"
#include "runtime/beach_table.h"
#include "runtime/goods.h"
#include "runtime/port_save_state.h"
#include "runtime/treasure_list.h"
#include "ships/fleet_campaign.h"
#include "tests/port/port_fixture.h"
#include "tools/demo_treasure.h"

namespace {
// Place numbers from kFirstBeachPlace up name beaches by their index in gBeaches. kBeachPlace is
// therefore the first beach, and kBeachPlace + 3 is one past the three installed here.
constexpr int32_t kBeachPlace = kFirstBeachPlace;

class TreasureTest : public PortTest {
protected:
    // Installs the three beaches, an empty treasure list and a flagship with no pesos or jewels.
    // The destructor clears the list and restores towns, beaches and the default campaign
    // routines, so no test leaks records into the next.
    TreasureTest() {
        Ships_InstallCampaignRoutines();
        savedTowns_ = gTowns;
        savedBeaches_ = gBeaches;
        // By the governor's-map tests, only the first of these beaches can hold that map; the ones
        // marked 95 and 106 never do.
        gBeaches = {BeachEntry{10, 10, 0, 0, 1}, BeachEntry{20, 20, 0, 0, 95}, BeachEntry{30, 30, 0, 0, 106}};
        Treasure_ClearAll();
        flagship->pesos = 0;
        flagship->cargo[kGoodJewels] = 0;
    }
    ~TreasureTest() override {
        Treasure_ClearAll();
        gBeaches = savedBeaches_;
        gTowns = savedTowns_;
        gCampRoutines = Camp_DefaultRoutines();
    }

    // Builds a record with null list links, the form Treasure_AddRecord is given here.
    static TreasureRecord Record(int32_t place, uint32_t pesos, uint32_t jewels, uint32_t pesosLost = 0,
                                 uint32_t jewelsLost = 0) {
        return TreasureRecord{nullptr, nullptr, place, pesos, jewels, pesosLost, jewelsLost};
    }
    // Walks from the head but stops after treasureCount links, so a chain longer than the count,
    // or a ring, cannot run on.
    static std::vector<TreasureRecord*> Records() {
        std::vector<TreasureRecord*> records;
        TreasureRecord* record = gCampaign.treasureHead;
        for (uint32_t i = 0; record && i < gCampaign.treasureCount; ++i, record = record->next)
            records.push_back(record);
        return records;
    }
    // A thousand beaches, each holding a treasure.
    static void FillList() {
        // One beach more than the limit, so every kBeachPlace + k below kTreasureRecordLimit is a
        // valid place.
        gBeaches.assign(kTreasureRecordLimit + 1, BeachEntry{1, 1, 0, 0, 1});
        for (int32_t k = 0; k < static_cast<int32_t>(kTreasureRecordLimit); ++k)
            ASSERT_NE(Treasure_AddRecord(Record(kBeachPlace + k, 1, 0)), nullptr) << k;
    }

    static void Activate(PortWindowId window, int32_t id, int32_t value = 0) {
        Ui_SendEvent(Port_Window(window), Element(window, id), UIEV_ACTIVATED, value);
    }
    static void OpenFromPanel(int32_t button) {
        Ui_CloseWindow(Port_Window(PW_PICTURE));
        OpenPanel(PW_TREASURE);
        Activate(PW_TREASURE, button);
    }
    static bool Hidden(PortWindowId window, int32_t id) { return Flag(window, id, EF_HIDDEN); }
    // Expected French strings are written in UTF-8 here and converted with Text_ToCp1252 to match
    // the window texts.
    static std::string French(const char* utf8) { return Text_ToCp1252(utf8); }

private:
    std::array<TownRecord, kTownCount> savedTowns_;
    std::vector<BeachEntry> savedBeaches_;
};

// A merge adds both the buried and the lost amounts: pesos 100 + 200 = 300, jewels 1 + 2 = 3, lost
// pesos 5 + 0 and lost jewels 0 + 3. It returns the existing head record.
TEST_F(TreasureTest, RecordsOfAPlaceMergeAndTheListStopsAtAThousand) {
    ASSERT_NE(Treasure_AddRecord(Record(12, 100, 1, 5, 0)), nullptr);
    TreasureRecord* merged = Treasure_AddRecord(Record(12, 200, 2, 0, 3));
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(merged, gCampaign.treasureHead);
    EXPECT_EQ(merged->pesosBuried, 300u);
    EXPECT_EQ(merged->jewelsBuried, 3u);
    EXPECT_EQ(merged->pesosLost, 5u);
    EXPECT_EQ(merged->jewelsLost, 3u);

    Treasure_ClearAll();
    FillList();
    // With the list full, place 0 is new and is refused with the count unchanged. kBeachPlace
    // already has a record, so it merges to 1 + 7 = 8 pesos.
    EXPECT_EQ(Treasure_AddRecord(Record(0, 7, 0)), nullptr) << "a new place past 1,000 records";
    EXPECT_EQ(gCampaign.treasureCount, kTreasureRecordLimit);
    ASSERT_NE(Treasure_AddRecord(Record(kBeachPlace, 7, 0)), nullptr) << "a known place still merges";
    EXPECT_EQ(gCampaign.treasureHead->pesosBuried, 8u);
}

// Saved places off the world, or off the beach table, never enter the list.
TEST_F(TreasureTest, APlaceOfNoTownOrBeachIsRefused) {
    // Negative and huge places, 5000 and kBeachPlace + 3 are all refused. The first and last towns
    // and the first and third beaches are accepted.
    for (int32_t place : {-1, INT32_MIN, kBeachPlace + 3, 5000, INT32_MAX}) {
        EXPECT_EQ(Treasure_AddRecord(Record(place, 100, 1)), nullptr) << place;
    }
    EXPECT_EQ(gCampaign.treasureCount, 0u);
    for (int32_t place : {0, kTownCount - 1, kBeachPlace, kBeachPlace + 2})
        EXPECT_NE(Treasure_AddRecord(Record(place, 100, 1)), nullptr) << place;
    EXPECT_EQ(gCampaign.treasureCount, 4u);
}

TEST_F(TreasureTest, AMapSellsForATenthWithAJewelAtAHundredPesos) {
    // A map is worth a tenth of the pesos plus 100 per jewel, lost amounts included: (1000 + 200 +
    // (5 + 1) × 100) / 10 = 180. A record of 9 pesos gives 0.
    EXPECT_EQ(Treasure_MapValue(Record(1, 1000, 5, 200, 1)), 180u);
    EXPECT_EQ(Treasure_MapValue(Record(1, 9, 0)), 0u);
}

TEST_F(TreasureTest, BuryingTakesThePesosFromTheQuayFirstThenTheShips) {
    gDockPool.pesos = 200;
    flagship->pesos = 500;
    OpenFromPanel(TR_BURY);
    ASSERT_TRUE(IsOpen(PW_BURY));
    // The held figure is the quay's 200 plus the flagship's 500.
    EXPECT_EQ(Text(PW_BURY, TB_PESOS_HELD), "700");
    EXPECT_EQ(Text(PW_BURY, TB_PESOS_TO_BURY), "0");
    // The slider sets 299 and one MORE step adds 1, leaving 300 to bury and 400 held.
    Activate(PW_BURY, TB_PESO_SLIDER, 299);
    Activate(PW_BURY, TB_PESO_MORE);
    EXPECT_EQ(Text(PW_BURY, TB_PESOS_HELD), "400");
    EXPECT_EQ(Text(PW_BURY, TB_PESOS_TO_BURY), "300");
    Activate(PW_BURY, TB_BURY);

    EXPECT_FALSE(IsOpen(PW_BURY));
    // The quay's 200 go first and the other 100 come from the flagship. The record lands at the
    // current town.
    EXPECT_EQ(gDockPool.pesos, 0u);
    EXPECT_EQ(flagship->pesos, 400);
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0]->place, kTown);
    EXPECT_EQ(Records()[0]->pesosBuried, 300u);
}

TEST_F(TreasureTest, TheBuryWindowsStepsAndDragsMoveTheAmounts) {
    flagship->pesos = 50;
    OpenFromPanel(TR_BURY);
    UiElement* slider = Element(PW_BURY, TB_PESO_SLIDER);
    ASSERT_NE(slider, nullptr);
    ASSERT_EQ(slider->childCount, 2);
    // The slider's first child draws the pesos track frame, whose width the last test checks
    // against this slider.
    EXPECT_EQ(slider->firstChild->images[0].sprite.frame, kTreasurePesosTrackFrame);
    // BACK at 0 stays at 0, and a slider value above the 50 held is ignored. MORE with nothing
    // held changes nothing, and one BACK step returns a single peso.
    Activate(PW_BURY, TB_PESO_BACK);
    EXPECT_EQ(Text(PW_BURY, TB_PESOS_TO_BURY), "0") << "nothing to give back";
    Activate(PW_BURY, TB_PESO_SLIDER, 51);
    EXPECT_EQ(Text(PW_BURY, TB_PESOS_TO_BURY), "0") << "more than the fleet holds";
    Activate(PW_BURY, TB_PESO_SLIDER, 50);
    EXPECT_EQ(Text(PW_BURY, TB_PESOS_HELD), "0");
    Activate(PW_BURY, TB_PESO_MORE);
    EXPECT_EQ(Text(PW_BURY, TB_PESOS_TO_BURY), "50") << "nothing left to add";
    Activate(PW_BURY, TB_PESO_BACK);
    EXPECT_EQ(Text(PW_BURY, TB_PESOS_HELD), "1");
    EXPECT_EQ(Text(PW_BURY, TB_PESOS_TO_BURY), "49");
    Activate(PW_BURY, TB_CLOSE);
    EXPECT_FALSE(IsOpen(PW_BURY));
    EXPECT_EQ(flagship->pesos, 50) << "closing buries nothing";
    EXPECT_EQ(gCampaign.treasureCount, 0u);
}

// A holder of a fraction of a jewel gives that fraction, never a whole jewel it does not have.
TEST_F(TreasureTest, BuryingJewelsLeavesNoHolderBelowNothing) {
    gDockPool.goods[kGoodJewels] = 1.5f;
    flagship->cargo[kGoodJewels] = 1.5f;
    ShipObject* second = AddShip(CLASS_BRIG);
    second->cargo[kGoodJewels] = 0.25f;
    OpenFromPanel(TR_BURY);
    // The held count truncates the running sum after each holder. The quay's 1.5 gives 1, plus the
    // flagship's 1.5 gives 2.5 → 2, and plus the brig's 0.25 gives 2.25 → 2.
    EXPECT_EQ(Text(PW_BURY, TB_JEWELS_HELD), "2") << "whole jewels, the running sum cut after each holder";
    // Three MORE presses stop at the 2 held.
    for (int n = 0; n < 3; ++n) Activate(PW_BURY, TB_JEWEL_MORE);
    EXPECT_EQ(Text(PW_BURY, TB_JEWELS_TO_BURY), "2");
    Activate(PW_BURY, TB_BURY);
    // The 2.0 jewels are taken in holder order. The quay gives all its 1.5 and the flagship the
    // remaining 0.5, so the brig's 0.25 stays untouched.
    EXPECT_EQ(gDockPool.goods[kGoodJewels], 0.0f) << "the quay gives its whole jewel and its half";
    EXPECT_EQ(flagship->cargo[kGoodJewels], 1.0f);
    EXPECT_EQ(second->cargo[kGoodJewels], 0.25f);
    ASSERT_EQ(gCampaign.treasureCount, 1u);
    EXPECT_EQ(gCampaign.treasureHead->jewelsBuried, 2u);
}

// With the list full, a burial at the current town is a new place and is refused. The window still
// closes, but nothing leaves the flagship.
TEST_F(TreasureTest, AFullListRefusesABurialAtANewPlaceAndTakesNothing) {
    FillList();
    ASSERT_EQ(gCampaign.treasureCount, kTreasureRecordLimit);
    flagship->pesos = 500;
    flagship->cargo[kGoodJewels] = 4;
    OpenFromPanel(TR_BURY);
    Activate(PW_BURY, TB_PESO_SLIDER, 300);
    Activate(PW_BURY, TB_JEWEL_MORE);
    Activate(PW_BURY, TB_BURY);
    EXPECT_FALSE(IsOpen(PW_BURY));
    EXPECT_EQ(flagship->pesos, 500);
    EXPECT_EQ(flagship->cargo[kGoodJewels], 4.0f);
    EXPECT_EQ(gCampaign.treasureCount, kTreasureRecordLimit);
}

TEST_F(TreasureTest, TwoBurialsAtAPlaceAreDugUpTogether) {
    flagship->pesos = 1000;
    flagship->cargo[kGoodJewels] = 5;
    // Each pass buries pesos and one jewel at the same town. The two burials merge into one record
    // of 500 pesos and 2 jewels.
    for (int32_t pesos : {300, 200}) {
        OpenFromPanel(TR_BURY);
        Activate(PW_BURY, TB_PESO_SLIDER, pesos);
        Activate(PW_BURY, TB_JEWEL_MORE);
        Activate(PW_BURY, TB_BURY);
    }
    ASSERT_EQ(gCampaign.treasureCount, 1u);
    EXPECT_EQ(flagship->pesos, 500);

    // Digging returns the whole merged amount to the fleet, shows both found elements and removes
    // the record.
    OpenFromPanel(TR_DIG);
    ASSERT_TRUE(IsOpen(PW_DIG));
    EXPECT_EQ(Text(PW_DIG, TD_MESSAGE), French("Trésor retrouvé :\t\t\t\t\t\t\t\t\t  \t  "));
    EXPECT_EQ(Text(PW_DIG, TD_PESOS), "500");
    EXPECT_EQ(Text(PW_DIG, TD_JEWELS), "2");
    EXPECT_FALSE(Hidden(PW_DIG, TD_FOUND_FIRST));
    EXPECT_FALSE(Hidden(PW_DIG, TD_FOUND_SECOND));
    EXPECT_EQ(flagship->pesos, 1000);
    EXPECT_EQ(flagship->cargo[kGoodJewels], 5.0f);
    EXPECT_EQ(gCampaign.treasureCount, 0u);
    Activate(PW_DIG, TD_CLOSE);
    EXPECT_FALSE(IsOpen(PW_DIG));
}

TEST_F(TreasureTest, DiggingWhereNothingOrOnlyTheLostRemains) {
    // With no record at this town, the window shows the no-map message and blank amounts, and
    // hides both found elements.
    OpenFromPanel(TR_DIG);
    EXPECT_EQ(Text(PW_DIG, TD_MESSAGE), "Pas de carte pour cet endroit");
    EXPECT_EQ(Text(PW_DIG, TD_PESOS), " ");
    EXPECT_EQ(Text(PW_DIG, TD_JEWELS), " ");
    EXPECT_TRUE(Hidden(PW_DIG, TD_FOUND_FIRST));
    EXPECT_TRUE(Hidden(PW_DIG, TD_FOUND_SECOND));

    // A record holding only lost amounts still has a map value of (1000 + 5 × 100) / 10 = 150.
    // Digging it finds and pays nothing, and removes it, leaving the other town's record.
    Treasure_AddRecord(Record(kTown, 0, 0, 1000, 5));
    Treasure_AddRecord(Record(kTown + 1, 10, 0));
    EXPECT_EQ(Treasure_MapValue(*Treasure_FindPlace(kTown)), 150u) << "the lost amounts still sell";
    Ui_CloseWindow(Port_Window(PW_DIG));
    OpenFromPanel(TR_DIG);
    EXPECT_EQ(Text(PW_DIG, TD_MESSAGE), French("Aucun trésor retrouvé"));
    EXPECT_TRUE(Hidden(PW_DIG, TD_FOUND_FIRST));
    EXPECT_EQ(flagship->pesos, 0);
    ASSERT_EQ(Records().size(), 1u);
    EXPECT_EQ(Records()[0]->place, kTown + 1);
}

TEST_F(TreasureTest, SellingTheSelectedMapsPaysTheQuay) {
    // With no records, the sell window does not open at all.
    OpenFromPanel(TR_SELL);
    EXPECT_FALSE(IsOpen(PW_SELL_MAPS)) << "no map to sell";

    Treasure_AddRecord(Record(kTown, 1000, 5, 200, 1));
    Treasure_AddRecord(Record(kBeachPlace, 50, 0));
    Treasure_AddRecord(Record(kTown + 1, 300, 0));
    gDockPool.pesos = 20;
    OpenFromPanel(TR_SELL);
    ASSERT_TRUE(IsOpen(PW_SELL_MAPS));
    EXPECT_EQ(Text(PW_SELL_MAPS, TS_INSTRUCTION), French("Choisissez les cartes de trésors que vous souhaitez vendre"));
    struct Row {
        size_t k;
        std::string place, pesos, jewels, value;
    };
    const std::string beach = French("Une plage dissimulée");
    // Each row's five texts are place, pesos, jewels, the sell label and the value. The town row
    // shows buried plus lost (1000 + 200, 5 + 1) and 180, while the beach row shows a generic
    // name.
    for (const Row& row : {Row{0, gTownNames[kTown], "1200", "6", "180"}, Row{1, beach, "50", "0", "5"}}) {
        const UiElement* toggle = Element(PW_SELL_MAPS, TS_TOGGLE_BASE + static_cast<int32_t>(row.k));
        ASSERT_NE(toggle, nullptr) << row.k;
        const UiElement* text = toggle->parent->firstChild;
        std::vector<std::string> texts;
        for (int32_t n = 0; n < 5; ++n, text = text->next) texts.emplace_back(Ui_ElementText(text));
        EXPECT_EQ(texts, (std::vector<std::string>{row.place, row.pesos, row.jewels, "Vendre", row.value}));
    }
    // Toggle 0 is pressed once and toggle 1 twice, so only the first map stays selected.
    Activate(PW_SELL_MAPS, TS_TOGGLE_BASE + 0);
    Activate(PW_SELL_MAPS, TS_TOGGLE_BASE + 1);
    Activate(PW_SELL_MAPS, TS_TOGGLE_BASE + 1);
    EXPECT_TRUE(Flag(PW_SELL_MAPS, TS_TOGGLE_BASE + 0, EF_STATE2));
    EXPECT_FALSE(Flag(PW_SELL_MAPS, TS_TOGGLE_BASE + 1, EF_STATE2));
    Activate(PW_SELL_MAPS, TS_SELL);

    EXPECT_FALSE(IsOpen(PW_SELL_MAPS));
    // The quay's 20 pesos plus the sold map's 180 make 200. The other two records remain in the
    // order they were added.
    EXPECT_EQ(gDockPool.pesos, 200u);
    ASSERT_EQ(Records().size(), 2u);
    EXPECT_EQ(Records()[0]->place, kBeachPlace);
    EXPECT_EQ(Records()[1]->place, kTown + 1);
}

TEST_F(TreasureTest, ThePanelSelectsItsItemAndOpensOneWindowAtATime) {
    Ui_CloseWindow(Port_Window(PW_PICTURE));
    OpenPanel(PW_TREASURE);
    EXPECT_EQ(Text(PW_TREASURE, TR_TITLE), French("Trésor"));
    EXPECT_EQ(Text(PW_TREASURE, TR_DIG_LABEL), French("Déterrer un trésor"));
    EXPECT_TRUE(Flag(PW_SIDE_BAR, PORT_ACT_TREASURE, EF_STATE2));
    // A record is needed first, or the sell window would not open.
    Treasure_AddRecord(Record(kTown + 1, 10, 0));
    // Opening a window from the panel closes the one opened before: BURY then SELL leaves only the
    // sell window, and DIG then leaves only the dig window.
    Activate(PW_TREASURE, TR_BURY);
    Activate(PW_TREASURE, TR_SELL);
    EXPECT_FALSE(IsOpen(PW_BURY));
    EXPECT_TRUE(IsOpen(PW_SELL_MAPS));
    Activate(PW_TREASURE, TR_DIG);
    EXPECT_FALSE(IsOpen(PW_SELL_MAPS));
    EXPECT_TRUE(IsOpen(PW_DIG));
}

TEST_F(TreasureTest, TheGovernorsMapPesosFollowTheFameCurve) {
    struct Case {
        uint32_t fame;
        int32_t draw;
        uint32_t pesos;
    };
    // Fames 20000 and 50000 both reach the 99999 ceiling at draw 500. Draw 999, or fame 0, gives
    // nothing.
    for (const Case& c : {Case{20000, 500, 99999}, Case{50000, 500, 99999}, Case{20000, 999, 0}, Case{0, 400, 0}}) {
        EXPECT_EQ(Treasure_MapPesosCurve(c.fame, c.draw), c.pesos) << c.fame << " " << c.draw;
    }
}

TEST_F(TreasureTest, TheGovernorsMapLiesAtAPlaceThatQualifies) {
    // Only towns 40 and 80 have a size, yet the map must land on town 40 or the first beach, never
    // on town 80.
    for (TownRecord& town : gTowns) town.size = 0;
    gTowns[40].size = 3;
    gTowns[80].size = 3;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Treasure_ClearAll();
        Rand_Seed(seed);
        // Odd seeds use fame 0, which buries 372 to 627 pesos and no jewels. Even seeds use fame
        // 1000, which buries an even number of jewels, at most 16.
        gCampaign.fame = seed % 2 ? 0 : 1000;
        Treasure_AddGovernorMap();
        ASSERT_EQ(gCampaign.treasureCount, 1u) << seed;
        const TreasureRecord& map = *gCampaign.treasureHead;
        EXPECT_TRUE(map.place == 40 || map.place == kBeachPlace) << seed << " " << map.place;
        if (gCampaign.fame == 0) {
            EXPECT_GE(map.pesosBuried, 372u);
            EXPECT_LE(map.pesosBuried, 627u);
            EXPECT_EQ(map.jewelsBuried, 0u);
        } else {
            EXPECT_LE(map.jewelsBuried, 16u);
            EXPECT_EQ(map.jewelsBuried % 2, 0u);
        }
    }
}

// No town of 0 to 78 has people: the beaches hold the map; nothing qualifies at all: no map.
TEST_F(TreasureTest, TheGovernorsMapFallsBackToTheOtherKindThenToNone) {
    for (TownRecord& town : gTowns) town.size = 0;
    // Of these two beaches only the second qualifies, so every seed puts the map at kBeachPlace +
    // 1.
    gBeaches = {BeachEntry{1, 1, 0, 0, 107}, BeachEntry{1, 1, 0, 0, 4}};
    for (uint32_t seed = 1; seed <= 12; ++seed) {
        Treasure_ClearAll();
        Rand_Seed(seed);
        Treasure_AddGovernorMap();
        ASSERT_EQ(gCampaign.treasureCount, 1u) << seed;
        EXPECT_EQ(gCampaign.treasureHead->place, kBeachPlace + 1) << seed;
    }
    // One beach that does not qualify and no town with a size leave no place, so no record is
    // added.
    gBeaches = {BeachEntry{1, 1, 0, 0, 95}};
    Treasure_ClearAll();
    Treasure_AddGovernorMap();
    EXPECT_EQ(gCampaign.treasureCount, 0u);
}

TEST_F(TreasureTest, TheDemoWindowsHoldEveryElementAndTheBankItsFrames) {
    // Element ids that each demo window must contain; the sell window's rows are built at runtime
    // and are not listed.
    const std::vector<std::pair<PortWindowId, std::vector<int32_t>>> windows = {
        {PW_TREASURE, {1, 2, 3, 4, 5, 6, 7, 10}},
        {PW_BURY, {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 20}},
        {PW_DIG, {1, 2, 3, 4, 5, 6}},
        {PW_SELL_MAPS, {2, 3, 13}},
    };
    for (const auto& [window, ids] : windows) {
        ASSERT_NE(Port_Window(window), nullptr) << window;
        for (int32_t id : ids) {
            const UiElement* element = Element(window, id);
            ASSERT_NE(element, nullptr) << window << " lacks " << id;
            // Any element flagged EF_HOLD must carry a non-empty name.
            if (element->flags & EF_HOLD) {
                EXPECT_NE(element->name[0], '\0') << window << " button " << id;
            }
        }
    }
    // The bank has one entry whose frames reach past the jewels track frame. The pesos track frame
    // is exactly as wide as the peso slider, whose edges are inclusive, hence the + 1.
    const auto entries = DemoTreasure_PortBankEntries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].first, kTreasureEntry);
    const std::vector<RleFrameImage>& frames = entries[0].second.rleFrames;
    ASSERT_GT(frames.size(), size_t{kTreasureJewelsTrackFrame});
    const ClipRect slider = Element(PW_BURY, TB_PESO_SLIDER)->rect;
    EXPECT_EQ(frames[kTreasurePesosTrackFrame].width, slider.right - slider.left + 1);
}
}  // namespace
