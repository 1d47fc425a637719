// The governor audience's state: a 16,420-byte block of section 24, each field at its place, its
// state and document kind checked and its texts ended on load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/wire.h"
#include "game/save_game.h"
#include "game/save_layouts.h"
#include "portservices/gov_talk_state.h"
#include "tests/support/fuzz_seed.h"
#include "tests/support/save_world.h"

namespace {
// Text at the start of the audience text, so the block can be found inside a whole save file.
constexpr char kMarker[] = "AUDIENCE-MARK";

// Encodes the state with the save's layout for this block, with no extra options.
std::vector<uint8_t> EncodeAudience(const GovernorTalkState& talk) {
    Writer out;
    Layout_Encode(kSavedGovTalkLayout, &talk, out, {});
    return out.take();
}

// Every text full to its last byte, the marker leading the panel's text.
GovernorTalkState FilledAudience() {
    // Every field gets its own value and every text is filled to its last byte, so a shifted field
    // or a missed terminator shows up in the bytes.
    GovernorTalkState talk;
    talk.state = GOV_ANSWERED;
    talk.clipPath.fill('c');
    talk.portraitCode = 33;
    talk.townIndex = 78;
    talk.documentKind = GOV_DOC_INTRO_GOVERNOR;
    talk.enemyNation = 4;
    talk.text.fill('T');
    std::memcpy(talk.text.data(), kMarker, sizeof kMarker - 1);
    talk.documentBody.fill('B');
    talk.choiceTerm = -5;
    talk.fameTerm = 7;
    talk.infamyTerm = -128;
    talk.replyKind = -100;
    talk.level = 19;
    return talk;
}

TEST(GovTalkSave, EachFieldSitsAtItsPlaceAndTheBytesAreTheRecords) {
    EXPECT_TRUE(Layout_CoversRecord(kSavedGovTalkLayout));
    // The 16,420 bytes run as: state at 0, 26 bytes of clip path, portrait 27, town 28, document
    // kind 29, enemy nation 30, 12,288 bytes of text from 31, 4,096 bytes of document body from
    // 12,319, then the four signed terms and the level in 16,415 to 16,419.
    EXPECT_EQ(kSavedGovTalkLayout.size, 16420u);
    const GovernorTalkState talk = FilledAudience();
    const std::vector<uint8_t> image = EncodeAudience(talk);
    ASSERT_EQ(image.size(), 16420u);
    // The encoded image matches the struct's bytes in memory.
    EXPECT_EQ(std::memcmp(image.data(), &talk, sizeof talk), 0);
    struct Byte {
        size_t offset;
        uint8_t value;
    };
    // Signed fields are stored as two's complement: -5 is 0xFB, -128 is 0x80 and -100 is 0x9C.
    for (const Byte& b : {Byte{0, 2}, Byte{1, 'c'}, Byte{26, 'c'}, Byte{27, 33}, Byte{28, 78}, Byte{29, 71},
                          Byte{30, 4}, Byte{31, 'A'}, Byte{12318, 'T'}, Byte{12319, 'B'}, Byte{16414, 'B'},
                          Byte{16415, 0xFB}, Byte{16416, 7}, Byte{16417, 0x80}, Byte{16418, 0x9C}, Byte{16419, 19}})
        EXPECT_EQ(image[b.offset], b.value) << b.offset;
}

class GovTalkSaveTest : public SaveTest {
protected:
    // Clears the global audience so the next test starts with none.
    ~GovTalkSaveTest() override { gGovTalk = GovernorTalkState{}; }

    // Builds the saved world, puts the filled audience in it and writes slot 6, returning the
    // file's bytes.
    std::vector<uint8_t> SavedWithAudience() {
        BuildSaveWorld();
        gGovTalk = FilledAudience();
        EXPECT_EQ(Save_Write(Save_SlotPath(6), "Gouverneur", "Audience"), 0);
        return folder.read("SavedGames/06.sav");
    }
    // The offset of the audience block in the file, found by the marker its text starts with.
    static size_t BlockAt(const std::vector<uint8_t>& save) {
        const auto found = std::search(save.begin(), save.end(), kMarker, kMarker + sizeof kMarker - 1);
        // The marker sits 31 bytes into the block, where the text begins.
        return static_cast<size_t>(found - save.begin()) - 31;
    }
    // Clears the global audience before loading, so every field checked after a load comes from
    // the file.
    int32_t ReadBack(const std::vector<uint8_t>& save) {
        folder.write("SavedGames/07.sav", save);
        gGovTalk = GovernorTalkState{};
        return Save_Read(Save_SlotPath(7));
    }
};

TEST_F(GovTalkSaveTest, AnAudienceSurvivesALoadWithEveryTextEndedInItsBuffer) {
    const std::vector<uint8_t> save = SavedWithAudience();
    SeedFuzzCorpus(save, "governor_audience.sav");
    ASSERT_EQ(ReadBack(save), 0);
    GovernorTalkState expected = FilledAudience();
    // On load each text's last byte is made a terminator, so the expected state differs from the
    // saved one in just those three bytes.
    expected.clipPath.back() = '\0';
    expected.text.back() = '\0';
    expected.documentBody.back() = '\0';
    EXPECT_EQ(EncodeAudience(gGovTalk), EncodeAudience(expected));
}

TEST_F(GovTalkSaveTest, AStateOrDocumentKindOutsideItsTableRefusesTheFile) {
    const std::vector<uint8_t> save = SavedWithAudience();
    const size_t block = BlockAt(save);
    ASSERT_EQ(save[block + 29], GOV_DOC_INTRO_GOVERNOR);
    struct Case {
        size_t offset;
        uint8_t value;
        bool loads;
        const char* seed;
    };
    // Each value that loads is paired with a nearby value that is refused: states up to 4 load;
    // document kinds 13, 31 and 156 (-100 as a byte) load, while 14, 72 and 128 are refused.
    for (const Case& c : {Case{0, 4, true, nullptr}, Case{0, 5, false, "governor_audience_bad_state.sav"},
                          Case{29, 13, true, nullptr}, Case{29, 14, false, "governor_audience_bad_kind.sav"},
                          Case{29, 31, true, nullptr}, Case{29, 72, false, nullptr},
                          Case{29, static_cast<uint8_t>(-100), true, nullptr}, Case{29, 0x80, false, nullptr}}) {
        // Gives each case its own trace number, e.g. kind 14 at offset 29 gives 14,029.
        SCOPED_TRACE(c.offset + 1000 * c.value);
        std::vector<uint8_t> patched = save;
        patched[block + c.offset] = c.value;
        if (c.seed) SeedFuzzCorpus(patched, c.seed);
        EXPECT_EQ(ReadBack(patched) == 0, c.loads);
    }
}
}  // namespace
