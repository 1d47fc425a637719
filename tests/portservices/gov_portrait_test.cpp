// The governor's portrait code, his speech paths, and the portrait clip stepped as the display
// thread steps it, on fake clips and on clips of our own Smacker writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/files/game_folder.h"
#include "engine/gfx/display_device.h"
#include "engine/platform/surface.h"
#include "engine/video/clip_source.h"
#include "tests/engine/video/written_clips.h"
#include "tests/portservices/gov_portrait_fixture.h"
#include "tests/support/temp_folder.h"

namespace {
// These are kind codes as these tests use them; kLeader goes in the leader field, not the kind.
constexpr uint8_t kNone = 7, kLeader = 1, kSoldier = 6, kPirate = 8, kLawful = 3;

// The fields are in the order the case lists fill them: kind, nation, disposition, leader, flags,
// name. So {kPirate, 5, 0, 0, 1} is a pirate of nation 5 with flags 1.
struct Gov {
    uint8_t kind = kLawful;
    int8_t nation = 0;
    int8_t disposition = 0;
    int8_t leader = 0;
    uint8_t flags = 0;
    std::string name = "x";
};

// The record starts zeroed and at most sizeof name - 1 bytes are copied, so the name stays
// NUL-terminated and a longer one is cut.
GovernorYearRecord Record(const Gov& g) {
    GovernorYearRecord record{};
    std::memcpy(record.name, g.name.data(), std::min(g.name.size(), sizeof record.name - 1));
    record.kind = g.kind;
    record.nation = g.nation;
    record.disposition = g.disposition;
    record.leader = g.leader;
    record.flags = g.flags;
    return record;
}

// A name of the length, its first byte given.
std::string Name(char first, size_t length) { return std::string(1, first) + std::string(length - 1, 'x'); }

// Every speech path the tests expect starts with this prefix and uses backslashes.
std::string Speech(const std::string& rest) { return "Audio\\Speech\\" + rest; }
}  // namespace

// The labels trace n, built from the name's first byte and its length, to the code. A first byte
// above 127 counts negative, and a negative n gives the same 3 as n = 40. The order of checks
// shows too: a leading soldier takes the soldier table, and a leading pirate takes the leader
// table.
TEST_F(GovPortraitTest, PortraitCodesFollowNameKindAndNation) {
    struct Case {
        const char* what;
        Gov governor;
        int8_t code;
    };
    const Case cases[] = {
        {"20 letters from A: n = 25 -> 5", {kLawful, 0, 0, 0, 0, Name('A', 20)}, 18},
        {"15 letters from P: n = 15", {kLawful, 0, 0, 0, 0, Name('P', 15)}, 28},
        {"n = 20 -> 19", {kLawful, 0, 0, 0, 0, Name('P', 20)}, 19},
        {"n = 40 -> 0", {kLawful, 0, 0, 0, 0, Name('P', 40)}, 3},
        {"a first byte above 127 counts negative", {kLawful, 0, 0, 0, 0, Name('\xC9', 10)}, 18},
        {"and a negative n gives 0", {kLawful, 0, 0, 0, 0, Name('\xC9', 2)}, 3},
        {"Spanish", {kLawful, 2, 0, 0, 0, Name('P', 7)}, 18},
        {"Dutch", {kLawful, 3, 0, 0, 0, Name('P', 19)}, 30},
        {"a nation past the table takes its last row", {kLawful, 7, 0, 0, 0, Name('P', 18)}, 18},
        {"a leader", {kLawful, 0, 0, kLeader, 0, Name('P', 15)}, 11},
        {"a leader pirate takes the leader table", {kPirate, 5, 0, kLeader, 0, Name('P', 12)}, 33},
        {"a pirate, odd n", {kPirate, 5, 0, 0, 0, Name('P', 15)}, 31},
        {"a pirate, even n", {kPirate, 5, 0, 0, 0, Name('P', 14)}, 16},
        {"a soldier who leads takes the soldier table", {kSoldier, 0, 0, kLeader, 0, Name('P', 15)}, 32},
        {"a soldier, even n", {kSoldier, 1, 0, 0, 0, Name('P', 4)}, 25},
    };
    for (const Case& c : cases) EXPECT_EQ(GovTalk_PortraitCode(Record(c.governor)), c.code) << c.what;
}

// PickPortrait reads this year's record for the current town. Town 90 has no governor and gives 3,
// the same code as n = 40.
TEST_F(GovPortraitTest, PickPortraitReadsThisYearsGovernorOfTheTown) {
    Governor() = Record({kLawful, 0, 0, 0, 0, Name('A', 20)});
    EXPECT_EQ(GovTalk_PickPortrait(), 18);
    gCampaign.currentTown = 90;  // a beach has no governor
    EXPECT_EQ(GovTalk_PickPortrait(), 3);
}

// Within a nation's folder, the disposition picks a pair of files: the second of a pair is
// numbered k and the first k + 5. So -6 gives gr6 or gr1, and 6 and 100 give gr10 or gr5. Kinds 0
// and 5 share the governor folder, and flags 1 moves a pirate to the 11, 21 and 31 files.
TEST_F(GovPortraitTest, GreetingRowsAsExactBytes) {
    struct Case {
        Gov governor;
        bool second;
        const char* path;
    };
    const Case cases[] = {
        {{kLawful, 0, -6}, false, "ENGLISHGOVERNOR\\egovgr6.wav"},
        {{kLawful, 0, -6}, true, "ENGLISHGOVERNOR\\egovgr1.wav"},
        {{kLawful, 1, -5}, false, "FRENCHGOVERNOR\\fgovgr7.wav"},
        {{kLawful, 2, -3}, true, "SPANISHGOVERNOR\\sgovgr2.wav"},
        {{kLawful, 3, -2}, false, "DUTCHGOVERNOR\\ngovgr8.wav"},
        {{0, 4, 2}, true, "DANISHGOVERNOR\\dgovgr3.wav"},
        {{5, 0, 3}, false, "ENGLISHGOVERNOR\\egovgr9.wav"},
        {{kLawful, 0, 5}, true, "ENGLISHGOVERNOR\\egovgr4.wav"},
        {{kLawful, 0, 6}, false, "ENGLISHGOVERNOR\\egovgr10.wav"},
        {{kLawful, 0, 100}, true, "ENGLISHGOVERNOR\\egovgr5.wav"},
        {{kLawful, 0, 0, kLeader}, false, "Leaders\\lg8.wav"},
        {{kNone, 6, -9, kLeader}, true, "Leaders\\lg1.wav"},
        {{kSoldier, 0, -3}, false, "ENGSOLDIER\\esolgr1.wav"},
        {{kSoldier, 1, -2}, false, "FRENCHSOLDIER\\fsolgr2.wav"},
        {{kSoldier, 2, 3}, true, "SPANISHSOLDIER\\ssolgr3.wav"},
        {{kSoldier, 3, 0, kLeader}, false, "DUTCHSOLDIER\\nsolgr2.wav"},
        {{kSoldier, 4, 2}, false, "DANISHSOLDIER\\dsolgr2.wav"},
        {{kPirate, 5, -3}, false, "Pirate\\pirg1.wav"},
        {{kPirate, 5, 0}, false, "Pirate\\pirg2.wav"},
        {{kPirate, 5, 3}, true, "Pirate\\pirg3.wav"},
        {{kPirate, 5, -4, 0, 1}, false, "Pirate\\pirg11.wav"},
        {{kPirate, 5, 0, 0, 1}, false, "Pirate\\pirg21.wav"},
        {{kPirate, 5, 9, kLeader, 1}, false, "Pirate\\pirg31.wav"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GovTalk_GreetingSpeechOf(Record(c.governor), c.second), Speech(c.path)) << c.path;
    // There is no greeting for no kind, for a governor of nation 5 or 7, or for a soldier of
    // nation 6 or -1.
    const Gov silent[] = {{kNone, 0}, {kLawful, 5}, {kLawful, 7}, {kSoldier, 6}, {kSoldier, -1}};
    for (const Gov& g : silent) EXPECT_EQ(GovTalk_GreetingSpeechOf(Record(g), false), "") << int{g.kind};
}

// Each kind has its own infix after the folder's letter, from cow for kind 0 to dis for kind 5,
// followed by the class number. A pirate without flags renumbers classes 1..6 to 2, 4, 5, 6, 51
// and 61, while with flags 1 class n keeps n.
TEST_F(GovPortraitTest, ReactionRowsAsExactBytes) {
    struct Case {
        Gov governor;
        int reactionClass;
        int value;
        const char* path;
    };
    const Case cases[] = {
        {{0, 0}, 1, 0, "ENGLISHGOVERNOR\\egovcow1.wav"},
        {{1, 1}, 2, 6, "FRENCHGOVERNOR\\fgovpr2.wav"},
        {{2, 2}, 3, 12, "SPANISHGOVERNOR\\sgovwa3.wav"},
        {{3, 3}, 4, 16, "DUTCHGOVERNOR\\ngovla4.wav"},
        {{4, 4}, 5, 19, "DANISHGOVERNOR\\dgovgre5.wav"},
        {{5, 0}, 6, 24, "ENGLISHGOVERNOR\\egovdis6.wav"},
        {{4, 6, 0, kLeader}, 2, 7, "Leaders\\lrgre2.wav"},
        {{1, 0, 0, kLeader}, 6, 23, "Leaders\\lrpr6.wav"},
        {{kSoldier, 0}, 3, 10, "ENGLISHSOLDIER\\esol3.wav"},
        {{kSoldier, 4, 0, kLeader}, 6, 24, "DANISHSOLDIER\\dsol6.wav"},
        {{kPirate, 5}, 1, 4, "Pirate\\pir2.wav"},
        {{kPirate, 5}, 2, 5, "Pirate\\pir4.wav"},
        {{kPirate, 5}, 3, 12, "Pirate\\pir5.wav"},
        {{kPirate, 5}, 4, 16, "Pirate\\pir6.wav"},
        {{kPirate, 5}, 5, 19, "Pirate\\pir51.wav"},
        {{kPirate, 5}, 6, 24, "Pirate\\pir61.wav"},
        {{kPirate, 5, 0, 0, 1}, 2, 5, "Pirate\\pir2.wav"},
        {{kPirate, 5, 0, 0, 1}, 3, 12, "Pirate\\pir3.wav"},
        {{kPirate, 5, 0, 0, 1}, 4, 16, "Pirate\\pir4.wav"},
        {{kPirate, 5, 0, 0, 1}, 5, 19, "Pirate\\pir5.wav"},
        {{kPirate, 5, 0, 0, 1}, 6, 24, "Pirate\\pir6.wav"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GovTalk_ReactionSpeechOf(Record(c.governor), c.reactionClass, c.value), Speech(c.path)) << c.path;
    EXPECT_EQ(GovTalk_ReactionSpeechOf(Record({kNone, 0}), 3, 12), "");
    EXPECT_EQ(GovTalk_ReactionSpeechOf(Record({kLawful, 6}), 3, 12), "") << "nations past Danish have no folder";
    EXPECT_EQ(GovTalk_ReactionSpeechOf(Record({kSoldier, 7}), 3, 12), "");
}

// Brackets split by kind: 0..4 for governors (file = bracket + 1), 5..7 for soldiers, 8..10 for
// leaders and 11..13 for pirates, each range numbering its files from 1. A flagged pirate's
// bracket 12 is gb21. Outside 0..13, or for a nation without a folder, the path is empty.
TEST_F(GovPortraitTest, FarewellRowsAsExactBytes) {
    struct Case {
        Gov governor;
        int bracket;
        const char* path;
    };
    const Case cases[] = {
        {{kLawful, 1}, 0, "FRENCHGOVERNOR\\fgovgb1.wav"},
        {{kLawful, 3}, 2, "DUTCHGOVERNOR\\ngovgb3.wav"},
        {{kLawful, 4}, 4, "DANISHGOVERNOR\\dgovgb5.wav"},
        {{kSoldier, 0}, 5, "ENGLISHSOLDIER\\esolgb1.wav"},
        {{kSoldier, 2}, 7, "SPANISHSOLDIER\\ssolgb3.wav"},
        {{kLawful, 6, 0, kLeader}, 8, "Leaders\\lgb1.wav"},
        {{kLawful, 0, 0, kLeader}, 10, "Leaders\\lgb3.wav"},
        {{kPirate, 5}, 11, "Pirate\\pirgb1.wav"},
        {{kPirate, 5}, 12, "Pirate\\pirgb2.wav"},
        {{kPirate, 5, 0, 0, 1}, 12, "Pirate\\pirgb21.wav"},
        {{kPirate, 5, 0, 0, 1}, 13, "Pirate\\pirgb3.wav"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GovTalk_FarewellSpeechOf(Record(c.governor), c.bracket), Speech(c.path)) << c.path;
    EXPECT_EQ(GovTalk_FarewellSpeechOf(Record({kLawful, 5}), 2), "");
    EXPECT_EQ(GovTalk_FarewellSpeechOf(Record({kSoldier, 7}), 6), "");
    EXPECT_EQ(GovTalk_FarewellSpeechOf(Record({kLawful, 0}), 14), "");
    EXPECT_EQ(GovTalk_FarewellSpeechOf(Record({kLawful, 0}), -1), "");
}

// A lawful governor at disposition 0 makes one draw, whose low bit chooses gr3 or gr8. The next
// draw then matches the replay's second draw, so exactly one was taken. A flagged pirate's
// greeting is fixed and draws nothing.
TEST_F(GovPortraitTest, TheGreetingDrawsOnlyWhenItsPairApplies) {
    Governor() = Record({kLawful, 2, 0});
    Rand_Seed(7);
    const bool odd = (Rand_Next() & 1) != 0;
    const int afterOne = Rand_Next();
    Rand_Seed(7);
    EXPECT_EQ(GovTalk_GreetingSpeech(), Speech(odd ? "SPANISHGOVERNOR\\sgovgr3.wav" : "SPANISHGOVERNOR\\sgovgr8.wav"));
    EXPECT_EQ(Rand_Next(), afterOne);

    Governor() = Record({kPirate, 5, 0, 0, 1});
    Rand_Seed(7);
    EXPECT_EQ(GovTalk_GreetingSpeech(), Speech("Pirate\\pirg21.wav"));
    EXPECT_EQ((Rand_Next() & 1) != 0, odd) << "a pirate's greeting draws nothing";
}

// The path is video/G<code>/g<code><mood>, with the code picked again on each call, so making the
// governor a leader changes 18 to 12. The same path is queued in gGovClipPath.
TEST_F(GovPortraitTest, ThePortraitClipPathIsBuiltFromTheCodePickedAnew) {
    Governor() = Record({kLawful, 0, 0, 0, 0, Name('A', 20)});
    GovTalk_PlayPortraitClip("neut.smk");
    EXPECT_STREQ(gGovTalk.clipPath.data(), "video/G18/g18neut.smk");
    EXPECT_EQ(gGovTalk.portraitCode, 18);
    EXPECT_STREQ(gGovClipPath.data(), "video/G18/g18neut.smk");
    Governor().leader = kLeader;
    GovTalk_PlayPortraitClip("host2.smk");
    EXPECT_STREQ(gGovTalk.clipPath.data(), "video/G12/g12host2.smk");
}

// A path of kGovPathSize characters leaves no room for its NUL and is refused, keeping the
// previous speech path; kGovPathSize - 1 characters fit. A refused clip path leaves the clip queue
// empty.
TEST_F(GovPortraitTest, PathsPastTheirBuffersAreRefused) {
    GovTalk_SetSpeech("Audio\\Speech\\Pirate\\pirg1.wav");
    GovTalk_SetSpeech(std::string(kGovPathSize, 'a').c_str());
    EXPECT_STREQ(gGovSpeechPath.data(), "Audio\\Speech\\Pirate\\pirg1.wav");
    const std::string longest(kGovPathSize - 1, 'b');
    GovTalk_SetSpeech(longest.c_str());
    EXPECT_EQ(std::string(gGovSpeechPath.data()), longest);
    GovTalk_StartPortraitClip(std::string(kGovPathSize, 'c').c_str());
    EXPECT_STREQ(gGovClipPath.data(), "");
}

// The first step opens the clip and empties the queued path but decodes nothing, so the speech
// stays queued. The second step decodes frame 0 (40 + 0) and plays the speech with it; since that
// is the last frame, it also closes the clip and returns false.
TEST_F(GovPortraitTest, AOneFrameClipIsDecodedOnceAndClosedAtTheSameStep) {
    AddClip("video/G3/g3neut.smk", 1, 40);
    GovTalk_StartPortraitClip("video/G3/g3neut.smk");
    GovTalk_SetSpeech("Audio\\Speech\\Pirate\\pirg1.wav");
    EXPECT_TRUE(GovTalk_StepClip()) << "the opening step";
    EXPECT_STREQ(gGovClipPath.data(), "");
    EXPECT_STREQ(gGovSpeechPath.data(), "Audio\\Speech\\Pirate\\pirg1.wav") << "the speech waits for a frame";
    EXPECT_TRUE(FrameIs(0));
    EXPECT_FALSE(GovTalk_StepClip()) << "its only frame ends it";
    EXPECT_TRUE(FrameIs(40));
    EXPECT_STREQ(gGovSpeechPath.data(), "") << "played with the first frame";
    EXPECT_TRUE(fake_clips::gLibrary.live.empty());
    EXPECT_FALSE(GovTalk_StepClip());
    EXPECT_TRUE(FrameIs(40)) << "the last frame stays";
}

// Clip b is queued while a plays and is opened only after a ends: a's last frame is 10 + 2 = 12,
// and b's is 60 + 1 = 61.
TEST_F(GovPortraitTest, FramesComeWhenDueAndANewerClipWaitsForTheEnd) {
    AddClip("a.smk", 3, 10, 50);
    AddClip("b.smk", 2, 60, 50);
    GovTalk_StartPortraitClip("a.smk");
    ASSERT_TRUE(GovTalk_StepClip());
    ASSERT_TRUE(GovTalk_StepClip());
    EXPECT_TRUE(FrameIs(10));
    GovTalk_StartPortraitClip("b.smk");
    EXPECT_TRUE(GovTalk_StepClip()) << "frame 1 not due yet";
    EXPECT_TRUE(FrameIs(10));
    PlayOut();
    EXPECT_TRUE(FrameIs(12));
    EXPECT_EQ(fake_clips::gLibrary.opened, std::vector<std::string>{"a.smk"});
    PlayOut();
    EXPECT_TRUE(FrameIs(61));
    EXPECT_EQ(fake_clips::gLibrary.opened, (std::vector<std::string>{"a.smk", "b.smk"}));
}

// A path not in the library opens nothing: the step ends, the old frame 33 stays, and the speech
// waits for the next clip that shows a frame.
TEST_F(GovPortraitTest, AMissingClipLeavesTheLastFrameAndTheSpeechWaiting) {
    AddClip("here.smk", 1, 90);
    gGovClipFrame.fill(33);
    GovTalk_StartPortraitClip("video/G9/g9jov.smk");
    GovTalk_SetSpeech("Audio\\Speech\\Leaders\\lg1.wav");
    EXPECT_TRUE(GovTalk_StepClip());
    EXPECT_FALSE(GovTalk_StepClip());
    EXPECT_TRUE(FrameIs(33));
    EXPECT_STREQ(gGovSpeechPath.data(), "Audio\\Speech\\Leaders\\lg1.wav");
    GovTalk_StartPortraitClip("here.smk");
    PlayOut();
    EXPECT_TRUE(FrameIs(90));
    EXPECT_STREQ(gGovSpeechPath.data(), "");
}

// Clearing closes the open clip, zeroes the frame and drops both the queued clip and the queued
// speech, so the next step has nothing to do.
TEST_F(GovPortraitTest, ClearingTheFrameClosesTheClipAndDropsWhatWaits) {
    AddClip("a.smk", 5, 10);
    GovTalk_StartPortraitClip("a.smk");
    GovTalk_StepClip();
    GovTalk_StepClip();
    GovTalk_StartPortraitClip("a.smk");
    GovTalk_SetSpeech("s.wav");
    GovTalk_ClearClipFrame();
    EXPECT_TRUE(fake_clips::gLibrary.live.empty());
    EXPECT_TRUE(FrameIs(0));
    EXPECT_STREQ(gGovClipPath.data(), "");
    EXPECT_STREQ(gGovSpeechPath.data(), "");
    EXPECT_FALSE(GovTalk_StepClip());
}

namespace {
// The portrait drawn on an 8-bit back buffer of its own.
class GovPortraitDrawTest : public GovPortraitTest {
protected:
    // The back buffer is 200 by 150, and frame pixels run 1 + i % 199, never 0. So any frame pixel
    // differs from the 0 expected outside, and a shifted copy shows up.
    GovPortraitDrawTest() : back(Surface_Create(200, 150)) {
        gBackBuffer = back;
        for (size_t i = 0; i < gGovClipFrame.size(); ++i) gGovClipFrame[i] = static_cast<uint8_t>(1 + i % 199);
    }
    ~GovPortraitDrawTest() override {
        gBackBuffer = nullptr;
        Surface_Release(back);
    }

    // Whether every pixel of the surface shows the frame inside the rectangle and 0 elsewhere.
    bool ShowsFrameOnlyIn(int32_t left, int32_t top, const ClipRect& shown) const {
        // Rectangles include their right and bottom edges. A pixel inside must be the frame pixel
        // at its offset from the element's top-left corner, and any other pixel must be 0.
        for (int32_t y = 0; y < back->height; ++y)
            for (int32_t x = 0; x < back->width; ++x) {
                const bool inside = x >= shown.left && x <= shown.right && y >= shown.top && y <= shown.bottom;
                const uint8_t want =
                    inside ? gGovClipFrame[static_cast<size_t>((y - top) * kGovClipWidth + x - left)] : 0;
                if (back->memory[static_cast<size_t>(y * back->pitch + x)] != want) return false;
            }
        return true;
    }

    Surface* back;
};
}  // namespace

TEST_F(GovPortraitDrawTest, TheFrameIsCopiedWithinTheElementAndTheSurface) {
    // The element is 160 by 140 from (100, 50), cut to the surface's last column 199 and last row
    // 149.
    const ClipRect element{100, 50, 259, 189};  // runs past the right and bottom edges
    GovTalk_DrawClip(nullptr, nullptr, &element);
    EXPECT_TRUE(ShowsFrameOnlyIn(100, 50, {100, 50, 199, 149}));
}

TEST_F(GovPortraitDrawTest, ASmallerElementOrClipCutsTheFrame) {
    // From (-20, -10) only the part on the surface is drawn, with surface (0, 0) showing frame
    // pixel (20, 10); a clip rectangle then limits the copy further.
    const ClipRect element{-20, -10, 59, 39};
    GovTalk_DrawClip(nullptr, nullptr, &element);
    EXPECT_TRUE(ShowsFrameOnlyIn(-20, -10, {0, 0, 59, 39}));
    back->memory.assign(back->memory.size(), 0);
    const ClipRect clip{10, 5, 30, 20};
    GovTalk_DrawClip(nullptr, &clip, &element);
    EXPECT_TRUE(ShowsFrameOnlyIn(-20, -10, clip));
}

TEST_F(GovPortraitDrawTest, ALockedOutSurfaceDrawsNothing) {
    // A lost surface is not written, and the empty rectangle {0, 0, -1, -1} expects every pixel to
    // still be 0.
    back->lost = true;
    const ClipRect element{0, 0, 159, 139};
    GovTalk_DrawClip(nullptr, nullptr, &element);
    back->lost = false;
    EXPECT_TRUE(ShowsFrameOnlyIn(0, 0, {0, 0, -1, -1}));
}

namespace {
// Clips of our own Smacker writer, read from a game folder through the platform's decoder.
class GovWrittenClipTest : public GovPortraitTest {
protected:
    GovWrittenClipTest() {
        File_SetGameFolder(folder.path());
        // With the source set to null, the platform's decoder reads the clips written into the
        // temporary game folder.
        GovTalk_SetClipSource(nullptr);
    }

    // These are the expected pixels, row by row, of the writer's frame over the clip's height and
    // the narrower of the clip width and the given width.
    static std::vector<uint8_t> FrameOf(int32_t frame, int32_t width) {
        std::vector<uint8_t> pixels;
        for (int32_t y = 0; y < kGovClipHeight; ++y)
            for (int32_t x = 0; x < std::min(width, kGovClipWidth); ++x)
                pixels.push_back(written_clips::ClipPixel(frame, x, y));
        return pixels;
    }
    static std::vector<uint8_t> Frame() { return {gGovClipFrame.begin(), gGovClipFrame.end()}; }

    TempFolder folder;
};
}  // namespace

TEST_F(GovWrittenClipTest, AWrittenClipPlaysToItsLastFrame) {
    folder.write("video/G3/g3neut.smk", Smk_Write(written_clips::MakeClip(160, 140, 3, 5)));
    GovTalk_StartPortraitClip("video/G3/g3neut.smk");
    PlayOut();
    // The last frame shown must be the writer's frame 7.
    EXPECT_EQ(Frame(), FrameOf(7, 160));
}

TEST_F(GovWrittenClipTest, AnOversizedClipShowsItsTopLeft) {
    folder.write("big.smk", Smk_Write(written_clips::MakeClip(320, 280, 1, 2)));
    GovTalk_StartPortraitClip("big.smk");
    PlayOut();
    // A 320 by 280 clip is compared on its top-left 160 columns only.
    EXPECT_EQ(Frame(), FrameOf(2, 160));
}

TEST_F(GovWrittenClipTest, ACutClipEndsLeavingAFrameOfItsOwnOrTheLastOne) {
    const std::vector<uint8_t> whole = Smk_Write(written_clips::MakeClip(160, 140, 3, 0));
    // Each cut file must end showing nothing (all 0, as set before the pass) or a whole frame 0, 1
    // or 2, never a mix.
    for (size_t size : {size_t{10}, size_t{200}, whole.size() / 3, whole.size() / 2, whole.size() - 20}) {
        gGovClipFrame.fill(0);
        folder.write("cut.smk", {whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)});
        GovTalk_StartPortraitClip("cut.smk");
        PlayOut();
        const std::vector<uint8_t> shown = Frame();
        const bool known = shown == std::vector<uint8_t>(shown.size(), 0) || shown == FrameOf(0, 160) ||
                           shown == FrameOf(1, 160) || shown == FrameOf(2, 160);
        EXPECT_TRUE(known) << "cut at " << size;
    }
}
