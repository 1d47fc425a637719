// The advisor's request slots, queue and playing clip, against the fake clip source.
#include "tests/engine/video/fake_clips.h"

using fake_clips::AdvisorTest;
using fake_clips::gLibrary;

namespace {
// Nine distinct paths, one more than the eight requests the queue holds.
const char* const kPaths[] = {"gfx/ad/cnk/cn1ship.smk", "gfx/ad/cnk/cn2ships.smk", "gfx/ad/qm/qrum.smk",
                              "gfx/ad/fm/fmloy0.smk",   "gfx/ad/sm/smsink.smk",    "gfx/ad/cm/maim.smk",
                              "gfx/ad/cm/mload.smk",    "gfx/ad/qm/qyes.smk",      "gfx/ad/cm/mswab.smk"};

// Scans every slot for one in use whose path equals the given one byte for byte, and returns that
// slot's index or -1.
int32_t SlotOf(const char* path) {
    for (const AdvisorClipSlot& slot : gAdvisorSlots)
        if ((slot.flags & ADVISOR_IN_USE) && std::string(slot.path.data()) == path) return slot.index;
    return -1;
}
}  // namespace

// Trace: kPaths[0] and kPaths[1] take slots 0 and 1, leaving the index on 1. Only kPaths[0] is in
// the library, with one frame, so its first step ends it and frees slot 0. The next search starts
// at 1 and finds slot 2. The six requests after it fill slots 3 to 7 and wrap to slot 0.
TEST_F(AdvisorTest, FreeSlotsAreFoundFromTheRotatingIndexWhichStaysOnTheSlotTaken) {
    gLibrary.clips[kPaths[0]] = {1, 50, 10};
    Request(kPaths[0]);
    Request(kPaths[1]);
    EXPECT_EQ(SlotOf(kPaths[0]), 0);
    EXPECT_EQ(SlotOf(kPaths[1]), 1);
    EXPECT_EQ(gAdvisorNextSlot, 1);
    // The first clip plays its one frame and gives slot 0 back; the search still starts at 1.
    ASSERT_TRUE(Advisor_StartNextClip());
    EXPECT_FALSE(Advisor_StepClip());
    EXPECT_EQ(SlotOf(kPaths[0]), -1);
    Request(kPaths[2]);
    EXPECT_EQ(SlotOf(kPaths[2]), 2);
    for (int i = 3; i < 9; ++i) Request(kPaths[i]);
    // 1..7 taken, the index wrapped round to the freed slot 0.
    EXPECT_EQ(SlotOf(kPaths[7]), 7);
    EXPECT_EQ(SlotOf(kPaths[8]), 0);
    EXPECT_EQ(gAdvisorNextSlot, 0);
}

// Each to-front request goes to the head, ahead of earlier ones, while ordinary requests keep
// their order behind.
TEST_F(AdvisorTest, ToFrontRequestsPlayFirstTheLatestAhead) {
    Request(kPaths[0]);
    Request(kPaths[1]);
    Request(kPaths[2], true);
    Request(kPaths[3], true);
    EXPECT_EQ(Queue(), (std::vector<std::string>{kPaths[3], kPaths[2], kPaths[0], kPaths[1]}));
    for (const AdvisorClipSlot* slot = gAdvisorQueue; slot; slot = slot->next)
        if (slot->next) {
            EXPECT_EQ(slot->next->prev, slot) << "both links kept right";
        }
    PlayAll();
    // None of these paths is in the library, yet every open is recorded, so the open order shows
    // the play order.
    EXPECT_EQ(gLibrary.opened, (std::vector<std::string>{kPaths[3], kPaths[2], kPaths[0], kPaths[1]}));
}

// The playing clip keeps its slot until it closes, so with it and seven waiting a ninth request
// finds no slot. The clip has two frames; the second step, 50 ms on, shows the last one and frees
// the slot.
TEST_F(AdvisorTest, TheQueueHoldsEightRequestsPlayingOneIncluded) {
    for (int i = 0; i < 9; ++i) Request(kPaths[i]);
    EXPECT_EQ(Queue().size(), 8u);
    EXPECT_EQ(SlotOf(kPaths[8]), -1) << "a ninth request while eight wait is dropped";

    gLibrary.clips[kPaths[0]] = {2, 50, 10};
    ASSERT_TRUE(Advisor_StartNextClip());
    Request(kPaths[8]);
    EXPECT_EQ(SlotOf(kPaths[8]), -1) << "one playing and seven waiting fill the pool";
    EXPECT_TRUE(Advisor_StepClip());
    clock.Advance(50);
    EXPECT_FALSE(Advisor_StepClip()) << "the last frame closes the clip";
    Request(kPaths[8]);
    EXPECT_NE(SlotOf(kPaths[8]), -1) << "a slot is free again";
}

TEST_F(AdvisorTest, ARequestForAClipPlayingOrWaitingChangesNothing) {
    gLibrary.clips[kPaths[0]] = {5, 50, 10};
    Request(kPaths[0]);
    ASSERT_TRUE(Advisor_StartNextClip());
    Request(kPaths[1]);
    int wakes = 0;
    // A static pointer lets the capture-free lambda reach the local count.
    static int* counter;
    counter = &wakes;
    gAdvisorHooks.wakeDisplayThread = [] { ++*counter; };
    // A repeat of the playing path and a to-front repeat of a waiting one are both ignored; the
    // waiting one does not move ahead.
    Request(kPaths[0]);
    Request(kPaths[1], true);
    EXPECT_EQ(Queue(), (std::vector<std::string>{kPaths[1]}));
    EXPECT_EQ(wakes, 0) << "only a request taken wakes the display thread";
    // Paths are compared exactly: another spelling is another clip.
    Request("gfx/ad/cnk/CN2SHIPS.smk");
    EXPECT_EQ(Queue().size(), 2u);
    EXPECT_EQ(wakes, 1);
}

// A null path returns 0 and takes no slot, and neither an empty path nor one of 30 characters is
// taken, while 29 characters fit. With FLAG_NO_ADVISOR set, even a valid request returns 0 and the
// queue keeps its one entry.
TEST_F(AdvisorTest, RequestsThatCannotBeTakenAreDroppedSilently) {
    std::string longest(29, 'a');
    std::string tooLong(30, 'a');
    EXPECT_EQ(Advisor_RequestClip(nullptr, false, false, nullptr, 0), 0);
    Request("");
    Request(tooLong.c_str());
    EXPECT_TRUE(Queue().empty()) << "a path of 30 characters does not fit a slot";
    Request(longest.c_str());
    EXPECT_EQ(Queue(), (std::vector<std::string>{longest}));
    Flags_Set(FLAG_NO_ADVISOR);
    EXPECT_EQ(Advisor_RequestClip(kPaths[0], false, true, nullptr, 0), 0);
    EXPECT_EQ(Queue().size(), 1u);
}

TEST_F(AdvisorTest, TheCallerMarkIsStoredAndATakenSlotStartsClean) {
    Advisor_RequestClip(kPaths[0], false, true, nullptr, 0);
    EXPECT_EQ(gAdvisorSlots[0].flags, ADVISOR_IN_USE | ADVISOR_CALLER_MARK);
    // The clip is missing: its turn ends and the slot goes back to the pool.
    ASSERT_TRUE(Advisor_StartNextClip());
    EXPECT_FALSE(Advisor_StepClip());
    // Points the search back at slot 0, so the next request reuses the slot that held the mark;
    // this shows that taking a slot replaces its old flags and path.
    gAdvisorNextSlot = 0;
    Request(kPaths[1]);
    EXPECT_EQ(gAdvisorSlots[0].flags, ADVISOR_IN_USE);
    EXPECT_STREQ(gAdvisorSlots[0].path.data(), kPaths[1]);
}

namespace {
struct Position {
    int32_t x, y;
};
// Positions for the objectPosition hook, keyed by object pointer; an object with no entry has no
// position.
std::map<const WorldObject*, Position> gPositions;
const WorldObject* gFlagship = nullptr;

// Builds a distinct pointer per id; the hooks here only use it as a map key.
const WorldObject* Object(int id) { return reinterpret_cast<const WorldObject*>(static_cast<uintptr_t>(0x1000 + id)); }

void InstallWorld() {
    // The hooks answer the flagship and object positions from the globals above, so each test sets
    // those as it needs.
    gAdvisorHooks.playerFlagship = [] { return gFlagship; };
    gAdvisorHooks.objectPosition = [](const WorldObject* object, int32_t* x, int32_t* y) {
        auto found = gPositions.find(object);
        if (found == gPositions.end()) return false;
        *x = found->second.x;
        *y = found->second.y;
        return true;
    };
}
}  // namespace

// Object 1 at (1000, 0) is (2,000 + 0) / 2 = 1,000 away, so a limit of 999 skips it and 1,000
// plays it. Object 3 at (50, 0) is 50 away, past its limit of 10. Skipped clips are never opened.
TEST_F(AdvisorTest, AClipAboutAnObjectOutOfRangeIsSkippedAndTheNextStartsAtOnce) {
    InstallWorld();
    gFlagship = Object(0);
    // Approximate distances from the flagship at the origin: (2 max + min) / 2.
    gPositions = {{Object(0), {0, 0}}, {Object(1), {1000, 0}}, {Object(2), {600, 800}}, {Object(3), {50, 0}}};
    struct Case {
        const char* path;
        const WorldObject* owner;
        uint32_t maxDistance;
        bool plays;
    };
    const Case cases[] = {
        {kPaths[0], Object(1), 999, false},                                    // 1,000 away
        {kPaths[1], Object(1), 1000, true},                                    // exactly at the limit
        {kPaths[2], Object(2), 1099, false},                                   // (1,600 + 600) / 2 = 1,100
        {kPaths[3], Object(3), 10, false},   {kPaths[4], Object(9), 1, true},  // an object without a position
        {kPaths[5], nullptr, 0, true},                                         // no owner: the distance is not read
    };
    for (const Case& c : cases) {
        gLibrary.clips[c.path] = {1, 50, 10};
        // Every clip here has one frame, so each one that plays ends on its first step.
        Advisor_RequestClip(c.path, false, true, c.owner, c.maxDistance);
    }
    PlayAll();
    std::vector<std::string> expected;
    for (const Case& c : cases)
        if (c.plays) expected.emplace_back(c.path);
    EXPECT_EQ(gLibrary.opened, expected);

    // With no flagship the range check is passed over: object 1 is 1,000 away against a limit of
    // 1, yet the clip plays.
    gFlagship = nullptr;
    Advisor_RequestClip(kPaths[0], false, true, Object(1), 1);
    PlayAll();
    EXPECT_EQ(gLibrary.opened.back(), kPaths[0]) << "without a flagship the clip plays";
}

// DropObjectClips removes the waiting requests owned by object 2. ForgetOwner clears the owner on
// object 1's slots but keeps its requests, which then play like ownerless ones.
TEST_F(AdvisorTest, AnObjectsRequestsAreDroppedOrForgottenWithIt) {
    InstallWorld();
    gFlagship = Object(0);
    gPositions = {{Object(0), {0, 0}}, {Object(1), {5000, 0}}};
    Advisor_RequestClip(kPaths[0], false, true, Object(1), 100);
    Advisor_RequestClip(kPaths[1], false, true, Object(2), 100);
    Advisor_RequestClip(kPaths[2], false, true, Object(1), 100);
    Advisor_DropObjectClips(Object(2));
    EXPECT_EQ(Queue(), (std::vector<std::string>{kPaths[0], kPaths[2]}));
    // A destroyed object's requests stay, but nothing reads the object any more.
    gPositions.erase(Object(1));
    Advisor_ForgetOwner(Object(1));
    for (const AdvisorClipSlot& slot : gAdvisorSlots) EXPECT_EQ(slot.owner, nullptr);
    PlayAll();
    EXPECT_EQ(gLibrary.opened, (std::vector<std::string>{kPaths[0], kPaths[2]}));
}

// The three-frame clip already playing runs to its end, while kPaths[1] and kPaths[2] are dropped
// without being opened.
TEST_F(AdvisorTest, SuspendedInputDropsEveryWaitingClipButNotThePlayingOne) {
    gLibrary.clips[kPaths[0]] = {3, 50, 10};
    Request(kPaths[0]);
    ASSERT_TRUE(Advisor_StartNextClip());
    Request(kPaths[1]);
    Request(kPaths[2]);
    Flags_Set(FLAG_INPUT_SUSPENDED);
    PlayAll();
    EXPECT_EQ(gLibrary.opened, (std::vector<std::string>{kPaths[0]}));
    EXPECT_STREQ(gAdvisorLastPath.data(), kPaths[0]) << "the playing clip went on to its end";
    EXPECT_TRUE(Advisor_IsIdle());
    EXPECT_EQ(SlotOf(kPaths[1]), -1) << "dropped slots are back in the pool";
}

// While FLAG_SCREEN_SWITCH is set, StartNextClip returns false and the request stays queued; it
// starts once the flag clears.
TEST_F(AdvisorTest, AScreenSwitchHoldsTheQueue) {
    Request(kPaths[0]);
    Flags_Set(FLAG_SCREEN_SWITCH);
    EXPECT_FALSE(Advisor_StartNextClip());
    EXPECT_EQ(Queue().size(), 1u);
    Flags_Clear(FLAG_SCREEN_SWITCH);
    EXPECT_TRUE(Advisor_StartNextClip());
    EXPECT_EQ(Playing(), kPaths[0]);
}

// Trace on the fake clock: the first step shows frame 0 at once. The second finds frame 1 due at
// 50 ms, so it waits 1 ms and returns. 49 ms more reaches 50 ms for frame 1. 50 ms more makes
// frame 2 due, which is shown and ends the clip.
TEST_F(AdvisorTest, FramesArePacedByTheClipAndTheLastOneStaysInThePicture) {
    gLibrary.clips[kPaths[0]] = {3, 50, 20};
    Request(kPaths[0]);
    ASSERT_TRUE(Advisor_StartNextClip());
    EXPECT_TRUE(Advisor_StepClip());
    EXPECT_EQ(gAdvisorPicture[0], 20);
    uint32_t before = clock.Ticks();
    EXPECT_TRUE(Advisor_StepClip()) << "frame 1 is not due yet";
    EXPECT_EQ(clock.Ticks(), before + 1) << "a step with no frame due waits a millisecond";
    EXPECT_EQ(gAdvisorPicture[0], 20);
    clock.Advance(49);
    EXPECT_TRUE(Advisor_StepClip());
    EXPECT_EQ(gAdvisorPicture[0], 21);
    clock.Advance(50);
    EXPECT_FALSE(Advisor_StepClip()) << "the last frame ends the clip";
    EXPECT_EQ(gAdvisorPicture[0], 22);
    // The last pixel matches too, so the whole picture holds frame 2.
    EXPECT_EQ(gAdvisorPicture.back(), 22);
    EXPECT_STREQ(gAdvisorLastPath.data(), kPaths[0]);
    EXPECT_TRUE(Advisor_IsIdle());
}

// Frames 5,000 ms apart cannot come within the two-second limit, so only the stall ends this clip.
TEST_F(AdvisorTest, AClipStalledForTwoSecondsIsGivenUp) {
    gLibrary.clips[kPaths[0]] = {4, 5000, 30};
    Request(kPaths[0]);
    ASSERT_TRUE(Advisor_StartNextClip());
    ASSERT_TRUE(Advisor_StepClip());
    clock.Advance(1999);
    EXPECT_TRUE(Advisor_StepClip()) << "1,999 ms; the step's own wait makes it 2,000";
    EXPECT_FALSE(Advisor_StepClip()) << "2,000 ms since the last frame";
    EXPECT_TRUE(Advisor_IsIdle());
    EXPECT_EQ(gAdvisorPicture[0], 30) << "the picture keeps its last frame";
}

// The missing clip still takes its turn: it becomes the playing clip and the last path, leaves the
// picture as it was filled, and the next clip starts after it.
TEST_F(AdvisorTest, AMissingClipEndsItsTurnAndTheNextStarts) {
    gLibrary.clips[kPaths[1]] = {1, 50, 40};
    gAdvisorPicture.fill(7);
    Request(kPaths[0]);
    Request(kPaths[1]);
    ASSERT_TRUE(Advisor_StartNextClip());
    EXPECT_EQ(Playing(), kPaths[0]);
    EXPECT_FALSE(Advisor_StepClip());
    EXPECT_EQ(gAdvisorPicture[0], 7) << "no frame came";
    EXPECT_STREQ(gAdvisorLastPath.data(), kPaths[0]);
    ASSERT_TRUE(Advisor_StartNextClip());
    EXPECT_FALSE(Advisor_StepClip());
    EXPECT_EQ(gAdvisorPicture[0], 40);
}

// A reset without closing empties the queue and clears every other slot's flags, keeping each
// slot's index equal to its position. A closing reset also closes the clip, leaving no live fake
// clip.
TEST_F(AdvisorTest, AResetEmptiesTheQueueAndClosesThePlayingClipOnlyWhenAsked) {
    gLibrary.clips[kPaths[0]] = {3, 50, 10};
    Request(kPaths[0]);
    ASSERT_TRUE(Advisor_StartNextClip());
    Request(kPaths[1]);
    Request(kPaths[2]);
    Advisor_ResetSlots(false);
    EXPECT_TRUE(Queue().empty());
    EXPECT_EQ(Playing(), kPaths[0]) << "a screen init lets the clip play to its end";
    for (const AdvisorClipSlot& slot : gAdvisorSlots) {
        EXPECT_EQ(slot.index, &slot - gAdvisorSlots.data());
        if (&slot != gAdvisorPlaying) {
            EXPECT_EQ(slot.flags, 0);
        }
    }
    Advisor_ResetSlots(true);
    EXPECT_TRUE(Advisor_IsIdle());
    EXPECT_TRUE(gLibrary.live.empty());
}
