// What the unit pop-ups show: the transfer sliders' bounds (a rowing boat reads the sloop's row),
// the action pop-up's flags and their draws, the building icons, truncated jewels, a layout that
// lacks an element, and hostile counts through every fill.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "battle/battle_banks.h"
#include "battle/popup_fills.h"
#include "engine/core/random.h"
#include "engine/gfx/anim_player.h"
#include "engine/ui/ui_slider.h"
#include "runtime/goods.h"
#include "runtime/tuning.h"
#include "ships/land_objects.h"
#include "ships/ship_orders.h"
#include "ships/ship_popup.h"
#include "tests/battle/battle_handler_fixture.h"
#include "tests/runtime/world_fixture.h"

namespace {
// The pennant bank has 96 entries of 8 frames each. The action pop-up test indexes it as side * 16
// plus an offset, and expects each flag's frame to be its random draw & 7, which needs exactly 8
// frames.
constexpr int32_t kFlagBanks = 96;
constexpr int32_t kFlagFrames = 8;

// positions is the slider's control[2], and the bounds come from Ui_SliderMinimum and
// Ui_SliderMaximum. In every case below, positions is one more than the men being split, for
// example 41 for a frigate's 40 sailors.
struct SliderState {
    int32_t positions;
    int32_t minimum;
    int32_t maximum;
    int32_t value;
};

// Equality and printing let EXPECT_EQ compare whole slider states and report a mismatch field by
// field.
bool operator==(const SliderState& a, const SliderState& b) {
    return a.positions == b.positions && a.minimum == b.minimum && a.maximum == b.maximum && a.value == b.value;
}

std::ostream& operator<<(std::ostream& out, const SliderState& s) {
    return out << "{" << s.positions << ", " << s.minimum << ".." << s.maximum << ", " << s.value << "}";
}

class PopupFillsTest : public BattleHandlerTest {
protected:
    // The fills are installed first. Then the test banks are built and placed into the battle bank
    // table rows: the battle info icons, the pennant flags and the four building icons.
    PopupFillsTest() {
        Battle_InstallPopupFills();
        WorldFixture_Bank(info_, 10, 4, 2, true);
        WorldFixture_Bank(flags_, kFlagBanks, kFlagFrames, 2, true);
        for (AnimBank& bank : icons_) WorldFixture_Bank(bank, 1, 2, 2, true);
        Slot(kBankRowBattleInfo) = &info_;
        Slot(kBankRowPennantFlags) = &flags_;
        for (int i = 0; i < 4; ++i) Slot(kBankRowBuildingIcons + i) = &icons_[static_cast<size_t>(i)];
    }
    // The fills are removed and every row the constructor set is nulled, so no table row is left
    // pointing at this fixture's destroyed banks.
    ~PopupFillsTest() override {
        Battle_RemovePopupFills();
        for (int row : {kBankRowBattleInfo, kBankRowPennantFlags}) Slot(row) = nullptr;
        for (int i = 0; i < 4; ++i) Slot(kBankRowBuildingIcons + i) = nullptr;
    }

    // Returns a reference to the pointer held by a bank table row, so the fixture can plug a bank
    // in or clear it.
    static AnimBank*& Slot(int row) { return *gBattleAnimBanks[static_cast<size_t>(row)].slot; }

    // Two ships lashed together: s of the player's side, p of the given side.
    void Lash(uint8_t sClass, int32_t sSailors, uint8_t pClass, int32_t pSailors, uint8_t pSide = kSidePlayer) {
        s_ = ShipAt(sClass, 10'000, 10'000);
        p_ = ShipAt(pClass, 12'000, 10'000, pSide);
        s_->sailors = sSailors;
        p_->sailors = pSailors;
        // Each ship points at the other, which is where the pop-up fills read the partner's
        // counts.
        s_->partner = p_;
        p_->partner = s_;
    }

    // A missing element yields all -1, so the comparison fails visibly instead of dereferencing
    // null.
    SliderState Slider(int32_t id) const {
        const UiElement* slider = PopupElement(s_, id);
        if (!slider) return {-1, -1, -1, -1};
        return {slider->control[2], Ui_SliderMinimum(slider), Ui_SliderMaximum(slider), slider->value};
    }
    std::string Text(int32_t id) const {
        const UiElement* element = PopupElement(s_, id);
        return element ? std::string(Ui_ElementText(element)) : "(none)";
    }
    // Reads the tuning crew table. The tests call column 0 a class's first threshold and column 1
    // its second.
    static int32_t Row(uint8_t shipClass, size_t which) { return gTuning.crewTable[shipClass][which]; }

    AnimBank info_;
    AnimBank flags_;
    std::array<AnimBank, 4> icons_;
    ShipObject* s_ = nullptr;
    ShipObject* p_ = nullptr;
};

// Gives the current frame's offset from the animation's first frame, or -1 when nothing is
// playing.
int32_t FrameIndex(const AnimPlayer& player) {
    return player.anim && player.frame ? static_cast<int32_t>(player.frame - player.anim->firstChild) : -1;
}
}  // namespace

// The prize is offered no fewer sailors than its class's second minimum, which it needs to join
// the fleet; the ship keeps its own first minimum.
TEST_F(PopupFillsTest, PrizeCrewSailorSliderOffersWhatSailsThePrizeIntoTheFleet) {
    // Traced for "plenty": min 11 is the brig's second threshold, max 31 is 40 minus the frigate's
    // 9, and value 11 is the mark. With only 6 aboard, fewer than 9, everything pins at 6. In the
    // boat case, the mark of 9 is cut to the maximum of 7.
    struct Case {
        const char* what;
        uint8_t sClass;
        int32_t sailors;
        uint8_t pClass;
        int32_t marked;
        SliderState sailorSlider;
    };
    // Frigate 9 as first threshold; brig 11, galleon 28, sloop 3 as second thresholds.
    const std::array<Case, 4> cases{{
        {"plenty", CLASS_FRIGATE, 40, CLASS_BRIG, 11, {41, 11, 31, 11}},
        {"fewer than both thresholds: bounds swap", CLASS_FRIGATE, 20, CLASS_GALLEON, 0, {21, 11, 20, 11}},
        {"fewer than its own threshold", CLASS_FRIGATE, 6, CLASS_BRIG, 3, {7, 6, 6, 6}},
        {"boat to boat reads the sloop's row", CLASS_ROWING_BOAT, 10, CLASS_ROWING_BOAT, 9, {11, 3, 7, 7}},
    }};
    // Pins the sloop row's second threshold so that the boat cases' bound of 3 is tied to that
    // row.
    ASSERT_EQ(Row(CLASS_SLOOP, 1), 3);
    for (const Case& c : cases) {
        Obj_DestroyAll();
        // The prize is on side 2 and has no sailors of its own.
        Lash(c.sClass, c.sailors, c.pClass, 0, 2);
        s_->troops = 12;
        s_->gunners = 4;
        s_->markedSailors = c.marked;
        s_->markedTroops = 20;
        Ship_OpenPopup(s_, POPUP_TRANSFER_SLIDERS, 0);
        EXPECT_EQ(Slider(5022), c.sailorSlider) << c.what;
        // 12 troops give 13 positions, and the mark of 20 is capped at 12. The texts below still
        // show the raw mark: 12 - 20 = -8 left, and 20 marked.
        EXPECT_EQ(Slider(5027), (SliderState{13, 0, 12, 12})) << c.what;
        EXPECT_EQ(Slider(5032), (SliderState{5, 0, 4, 0})) << c.what;
        // Sailors left is sailors minus the mark, so "plenty" shows 40 - 11 = 29.
        EXPECT_EQ(Text(5020), std::to_string(c.sailors - c.marked)) << c.what;
        EXPECT_EQ(Text(5024), std::to_string(c.marked)) << c.what;
        EXPECT_EQ(Text(5025), "-8") << c.what;
        EXPECT_EQ(Text(5029), "20") << c.what;
    }
}

TEST_F(PopupFillsTest, FriendlySlidersShowWhatThePartnerWillHold) {
    struct Case {
        const char* what;
        uint8_t sClass;
        int32_t sSailors;
        uint8_t pClass;
        int32_t pSailors;
        SliderState sailorSlider;
    };
    // Second thresholds: frigate 17, brig 11, sloop 3.
    const std::array<Case, 3> cases{{
        {"plenty", CLASS_FRIGATE, 40, CLASS_BRIG, 20, {61, 11, 43, 20}},
        {"both below their second thresholds: nothing moves", CLASS_FRIGATE, 10, CLASS_BRIG, 8, {19, 8, 8, 8}},
        {"two boats read the sloop's row", CLASS_ROWING_BOAT, 5, CLASS_ROWING_BOAT, 5, {11, 3, 7, 5}},
    }};
    // Traced for "plenty": 40 + 20 men give 61 positions. min 11 is the brig's second threshold
    // and max 43 is 60 minus the frigate's 17. The friendly value is the partner's 20 plus a mark
    // of 0.
    for (const Case& c : cases) {
        Obj_DestroyAll();
        Lash(c.sClass, c.sSailors, c.pClass, c.pSailors);
        Ship_OpenPopup(s_, POPUP_FRIENDLY_TRANSFER_SLIDERS, 0);
        EXPECT_EQ(Slider(5022), c.sailorSlider) << c.what;
    }
    // Pesos give 50000 + 100 + 1 positions and a value of the partner's 100 plus the mark of 400,
    // which is 500. The ship's text shows 50000 - 400 = 49600.
    s_->pesos = 50'000;
    p_->pesos = 100;
    s_->markedWord = 400;
    s_->cargo[kGoodJewels] = 2.5f;
    p_->cargo[kGoodJewels] = 0.9f;
    Ship_OpenPopup(s_, POPUP_FRIENDLY_TRANSFER_SLIDERS, 0);
    EXPECT_EQ(Slider(5037), (SliderState{50'101, 0, 32767, 500})) << "the bound caps a total past 32767";
    // Jewels are truncated: 2.5 + 0.9 = 3.4 gives a maximum of 3 and 4 positions, and the
    // partner's 0.9 contributes 0 to the value.
    EXPECT_EQ(Slider(5042), (SliderState{4, 0, 3, 0}));
    // Refreshing refills the texts from the current counts.
    Battle_RefreshUnitPopups();
    EXPECT_EQ(Text(5035), "49600");
    EXPECT_EQ(Text(5039), "500");
    EXPECT_EQ(Text(5040), "2");
    EXPECT_EQ(Text(5044), "0") << "0.9 jewels show as 0";
}

TEST_F(PopupFillsTest, ArrowsRebuildTheSlidersThroughTheHandler) {
    Lash(CLASS_FRIGATE, 40, CLASS_BRIG, 0, 2);
    s_->markedSailors = 11;
    Ship_OpenPopup(s_, POPUP_TRANSFER_SLIDERS, 0);
    // Element 5023 raises the prize mark from 11 to 12, and the slider is rebuilt to match.
    SendToPopup(UIEV_ACTIVATED, s_, 5023);
    EXPECT_EQ(s_->markedSailors, 12);
    EXPECT_EQ(Slider(5022).value, 12);
    Obj_DestroyAll();
    Lash(CLASS_FRIGATE, 40, CLASS_BRIG, 20);
    Ship_OpenPopup(s_, POPUP_FRIENDLY_TRANSFER_SLIDERS, 0);
    // Element 5021 lowers the friendly mark from 0 to -1. The friendly value is partner plus mark,
    // so 20 - 1 = 19.
    SendToPopup(UIEV_ACTIVATED, s_, 5021);
    EXPECT_EQ(s_->markedSailors, -1);
    EXPECT_EQ(Slider(5022).value, 19);
}

// A slider move rebuilds the sliders as an arrow does: counts that changed since the pop-up's last
// fill show at once in the positions and bounds.
TEST_F(PopupFillsTest, SliderMovesRebuildTheSlidersThroughTheHandler) {
    Lash(CLASS_FRIGATE, 40, CLASS_BRIG, 0, 2);
    s_->markedSailors = 11;
    Ship_OpenPopup(s_, POPUP_TRANSFER_SLIDERS, 0);
    ASSERT_EQ(Slider(5022), (SliderState{41, 11, 31, 11}));
    // Changed after opening: the move must rebuild the slider from 30 sailors, giving 31 positions
    // and a maximum of 30 - 9 = 21.
    s_->sailors = 30;
    SendToPopup(UIEV_ACTIVATED, s_, 5022, 12);
    EXPECT_EQ(s_->markedSailors, 12);
    EXPECT_EQ(Slider(5022), (SliderState{31, 11, 21, 12}));

    Obj_DestroyAll();
    Lash(CLASS_FRIGATE, 40, CLASS_BRIG, 20);
    s_->troops = 6;
    p_->troops = 2;
    Ship_OpenPopup(s_, POPUP_FRIENDLY_TRANSFER_SLIDERS, 0);
    ASSERT_EQ(Slider(5027), (SliderState{9, 0, 8, 2}));
    // The partner now has 5 troops, so moving to 7 leaves a mark of 7 - 5 = 2, and the rebuild
    // gives 6 + 5 + 1 = 12 positions.
    p_->troops = 5;
    SendToPopup(UIEV_ACTIVATED, s_, 5027, 7);
    EXPECT_EQ(s_->markedTroops, 2) << "the partner's troops come off the slider's value";
    EXPECT_EQ(Slider(5027), (SliderState{12, 0, 11, 7}));
}

TEST_F(PopupFillsTest, ShipLootShowsPartnersPesosAndTruncatedJewels) {
    Lash(CLASS_FRIGATE, 40, CLASS_BRIG, 10, 2);
    p_->pesos = 1234;
    p_->cargo[kGoodJewels] = 0.9f;
    // Looting shows the partner's pesos and its 0.9 jewels truncated to 0, and sets the action
    // icon to info entry 9.
    Ship_OpenPopup(s_, POPUP_LOOTING, 0);
    EXPECT_EQ(Text(5001), "1234");
    EXPECT_EQ(Text(5003), "0");
    EXPECT_EQ(Ship_ActionAnim(s_).anim, &info_.nodes[9]);
}

TEST_F(PopupFillsTest, ActionPopupDrawsEachShownFlagInOrder) {
    Rand_Seed(77);
    // Draws are taken ahead from seed 77 and the seed is reset before opening, so each flag's
    // frame can be matched to its position in the sequence.
    const int32_t first = Rand_Next();
    Rand_Next();  // the partner's flag, whose element the layout lacks
    const int32_t third = Rand_Next();
    const int32_t fourth = Rand_Next();
    const int32_t fifth = Rand_Next();

    Lash(CLASS_FRIGATE, 40, CLASS_BRIG, 10, 2);
    s_->troops = 7;
    p_->gunners = 3;
    p_->troops = 2;
    Rand_Seed(77);
    Ship_OpenPopup(s_, POPUP_BOARDING, 0);
    const AnimPlayer& ownFlag = Ship_PopupFlagAnim(s_);
    // The ship's own flag uses side entry kSidePlayer * 16 + 12, and its frame is the first draw &
    // 7.
    EXPECT_EQ(ownFlag.anim, &flags_.nodes[kSidePlayer * 16 + 12]);
    EXPECT_EQ(FrameIndex(ownFlag), first & 7);
    EXPECT_EQ(PopupElement(s_, 5004)->images[0].anim, &ownFlag);
    EXPECT_EQ(Ship_ActionAnim(s_).anim, &info_.nodes[0]);
    EXPECT_EQ(PopupElement(s_, 5002)->flags & (EF_CENTRE_X | EF_CENTRE_Y), EF_CENTRE_X | EF_CENTRE_Y);
    EXPECT_EQ(Ship_PopupFlagAnim(p_).anim, nullptr) << "the layout has no element 5: skipped";
    // Opening consumed exactly two draws, so the next one is the third.
    EXPECT_EQ(Rand_Next(), third) << "the partner's draw is made all the same";
    EXPECT_EQ(Text(5001), "7");
    // 5003 totals the partner's men: 10 sailors, 3 gunners and 2 troops make 15.
    EXPECT_EQ(Text(5003), "15");

    UiElement* root = s_->popup->root;
    {
        // Elements are added to a live pop-up only while holding gUiLock.
        LockGuard ui(gUiLock);
        UiElement* partnerFlag = Ui_NewChild(root);
        partnerFlag->id = 5005;
    }
    Battle_FillActionPopup(&s_->header, root);
    EXPECT_EQ(Ship_PopupFlagAnim(p_).anim, &flags_.nodes[2 * 16 + 4]);
    EXPECT_EQ(FrameIndex(Ship_PopupFlagAnim(p_)), fifth & 7) << "after the ship's own draw";
    EXPECT_EQ(FrameIndex(ownFlag), first & 7) << "a flag already waving keeps its frame, its draw made: " << fourth;

    Obj_DestroyAll();
    Lash(CLASS_FRIGATE, 40, CLASS_BRIG, 10, 2);
    // With sides 6 and 7 no flag is shown, and the check that follows shows that no draw was made.
    s_->header.side = 6;
    p_->header.side = 7;
    Rand_Seed(77);
    Ship_OpenPopup(s_, POPUP_BOARDING, 0);
    EXPECT_EQ(Ship_PopupFlagAnim(s_).anim, nullptr);
    EXPECT_EQ(Rand_Next(), first) << "no flag shows, nothing is drawn";

    Obj_DestroyAll();
    Lash(CLASS_FRIGATE, 40, CLASS_BRIG, 10, 2);
    s_->partner = nullptr;
    Ship_OpenPopup(s_, POPUP_BOARDING, 0);
    EXPECT_EQ(Text(5003), "e3") << "without a partner 5003 stays as the layout made it";
}

TEST_F(PopupFillsTest, IconPopupsStartTheirIconAndStepIt) {
    struct Case {
        uint8_t kind;
        int32_t icon;
        bool okHidden;
    };
    // Each kind starts info icon entry "icon", and element 5099 is hidden except for grappled.
    const std::array<Case, 4> cases{{{POPUP_TAKING_PRIZE, 5, true},
                                     {POPUP_TRANSFER, 5, true},
                                     {kPopupStopped, 2, true},
                                     {POPUP_GRAPPLED, 4, false}}};
    for (const Case& c : cases) {
        Obj_DestroyAll();
        Lash(CLASS_FRIGATE, 40, CLASS_BRIG, 10);
        Ship_OpenPopup(s_, c.kind, 0);
        const AnimPlayer& player = Ship_ActionAnim(s_);
        EXPECT_EQ(player.anim, &info_.nodes[static_cast<size_t>(c.icon)]) << int{c.kind};
        EXPECT_EQ(PopupElement(s_, 5001)->kinds[0], IMG_ANIM);
        EXPECT_EQ((PopupElement(s_, 5099)->flags & EF_HIDDEN) != 0, c.okHidden) << int{c.kind};
        // A refresh must step the icon's animation, which changes its tick count.
        const int32_t before = player.ticksLeft;
        Battle_RefreshUnitPopups();
        EXPECT_NE(player.ticksLeft, before) << int{c.kind};
    }
}

TEST_F(PopupFillsTest, BuildingIconFollowsPeopleLootStatusAndCountdown) {
    struct Case {
        const char* what;
        BuildingPopupView view;
        BuildingIcon icon;
    };
    // The cases pin the order of the rules. People inside win. Otherwise, positive loot with
    // status 0 gives coins. With status set, a running countdown gives no-plunder and no countdown
    // gives burn. No loot at all gives no-plunder, and negative loot gives burn.
    const std::array<Case, 7> cases{{
        {"town people inside", {50, 0, 3, 2, 1, 0, nullptr}, ICON_PEOPLE_INSIDE},
        {"loot, status 0", {50, 0, 3, 0, 0, 0, nullptr}, ICON_COINS},
        {"second loot only", {0, 8, 1, 0, 0, 0, nullptr}, ICON_COINS},
        {"nothing", {0, 0, 0, 0, 0, 0, nullptr}, ICON_NO_PLUNDER},
        {"loot but status set, countdown running", {50, 0, 0, 0, 1, 30, nullptr}, ICON_NO_PLUNDER},
        {"loot but status set", {50, 0, 0, 0, 1, 0, nullptr}, ICON_BURN},
        {"negative loot", {-5, 0, 0, 0, 0, 0, nullptr}, ICON_BURN},
    }};
    for (const Case& c : cases) EXPECT_EQ(Battle_BuildingIcon(c.view), c.icon) << c.what;
    // The four building icon rows load these files in enum order, which is why icons_ is indexed
    // by BuildingIcon.
    const std::array<const char*, 4> names{"ICON coins", "ICON FPS1", "iconburn", "ICON NO PLUNDER"};
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(std::string(gBattleAnimBanks[kBankRowBuildingIcons + i].path),
                  std::string("Graphics/People/In Building Icons/") + names[i] + ".AnB");
}

TEST_F(PopupFillsTest, BuildingPopupCountsAndIcon) {
    WorldObject* building = Obj_Create(OBJ_BUILDING);
    UnitPopup* slot = nullptr;
    ASSERT_TRUE(Battle_OpenUnitPopup(building, 1, &slot, nullptr, nullptr));
    UiElement* root = slot->root;
    auto element = [root](int32_t id) { return Ui_FindElement(root->firstChild, root->childCount, id, false); };
    AnimPlayer player;
    BuildingPopupView view{40, 7, 3, 2, 0, 0, &player};
    // Filling the root attaches the view's player to element 5002's image, and filling each
    // element sets its own text.
    Battle_FillBuildingFrom(view, root);
    EXPECT_EQ(element(5002)->images[0].anim, &player);
    for (int32_t id : {5001, 5002, 5003}) Battle_FillBuildingFrom(view, element(id));
    EXPECT_EQ(Ui_ElementText(element(5001)), "3") << "pirates while town people are inside";
    EXPECT_EQ(Ui_ElementText(element(5003)), "2");
    EXPECT_EQ(player.anim, &icons_[ICON_PEOPLE_INSIDE].nodes[0]);

    // With nobody inside, 5001 and 5003 switch from the inside counts, 3 and 2, to the loot
    // counts, 40 and 7, and the icon becomes coins.
    view.townPeopleInside = 0;
    player = {};
    for (int32_t id : {5001, 5002, 5003}) Battle_FillBuildingFrom(view, element(id));
    EXPECT_EQ(Ui_ElementText(element(5001)), "40");
    EXPECT_EQ(Ui_ElementText(element(5003)), "7");
    EXPECT_EQ(player.anim, &icons_[ICON_COINS].nodes[0]);

    AnimPlayer idle;
    // An empty view filled into the root is made with no expectation attached.
    Battle_FillBuildingFrom(BuildingPopupView{0, 0, 0, 0, 0, 0, &idle}, element(kPopupRootId));
    EXPECT_EQ(Battle_FillBuildingLootPopup(building, element(5002)), false) << "no land battle yet: no player";
    Battle_CloseUnitPopup(&slot);
}

TEST_F(PopupFillsTest, HostileCountsStaySafe) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr float kHuge = 1e30f;
    struct Case {
        int32_t men;
        int32_t mark;
        float jewels;
        uint8_t shipClass;
    };
    // These cases feed extreme, negative, infinite and NaN values, plus class and side numbers
    // that the tables may not cover, into every count and mark.
    const std::array<Case, 5> cases{{{kMax, kMax, kHuge, 200},
                                     {kMin, kMin, -kHuge, 255},
                                     {-5, 7, std::nanf(""), CLASS_ROWING_BOAT},
                                     {kMax, kMin, std::numeric_limits<float>::infinity(), 7},
                                     {0, -1, -0.5f, CLASS_SLOOP}}};
    for (const Case& c : cases) {
        for (uint8_t kind : {POPUP_TRANSFER_SLIDERS, POPUP_FRIENDLY_TRANSFER_SLIDERS, POPUP_BOARDING, POPUP_LOOTING}) {
            Obj_DestroyAll();
            Lash(CLASS_SLOOP, c.men, CLASS_SLOOP, c.men);
            for (ShipObject* ship : {s_, p_}) {
                ship->shipClass = c.shipClass;
                ship->troops = ship->gunners = ship->pesos = c.men;
                ship->cargo[kGoodJewels] = c.jewels;
                ship->markedSailors = ship->markedTroops = ship->markedGunners = ship->markedWord = c.mark;
                ship->markedAmount = c.jewels;
                ship->header.side = static_cast<uint8_t>(c.shipClass);
            }
            Ship_OpenPopup(s_, kind, 0);
            Battle_RefreshUnitPopups();
            for (int32_t id : {5022, 5027, 5032, 5037, 5042}) {
                const UiElement* slider = PopupElement(s_, id);
                // Only sliders built with two children are checked.
                if (!slider || slider->childCount != 2) continue;
                const SliderState state = Slider(id);
                // Whatever the input, a slider must keep at least one position and a value inside
                // [0, positions).
                EXPECT_GE(state.positions, 1) << id;
                EXPECT_GE(state.value, 0) << id;
                EXPECT_LT(state.value, state.positions) << id;
            }
        }
    }
}
