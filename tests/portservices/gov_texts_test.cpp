// The governors' text files: parsed into fixed slots, hostile files included, and loaded from the
// game folder at start-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/game_folder.h"
#include "portservices/gov_talk.h"
#include "tests/support/temp_folder.h"
#include "tools/demo_governor_texts.h"

namespace {
using Texts = std::vector<std::string>;
// Six slots of 8 bytes each. A slot keeps at most 7 characters, as the "bytes past the slot" case
// shows with "0123456".
constexpr GovTextFile kSix = {"", 6, 8};

// Wraps the string's bytes as the unsigned span the parser takes, so tests can pass text with
// embedded zero bytes.
Texts Parse(std::string_view text, const GovTextFile& file = kSix) {
    return GovTalk_ParseTexts({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, file);
}

TEST(GovTextsTest, AnEmptyLineIsAnEmptySlotAndTheNextLineTakesTheNext) {
    // The first line gives the count of texts. Each later line fills the next slot, an empty line
    // leaves its slot empty, and slots past the filled ones stay "".
    EXPECT_EQ(Parse("3\nA\n\nB\n"), (Texts{"A", "", "B", "", "", ""}));
}

TEST(GovTextsTest, HostileFilesFillWhatFitsAndNoMore) {
    const struct {
        std::string_view name;
        std::string_view file;
        Texts texts;
    } cases[] = {
        {"carriage returns dropped", "2\r\nAb\r\nC\rd\r\n", {"Ab", "Cd", "", "", "", ""}},
        {"count above the lines", "5\nA\nB", {"A", "B", "", "", "", ""}},
        {"count of 0", "0\nA\n", {"", "", "", "", "", ""}},
        {"negative count", "-3\nA\n", {"", "", "", "", "", ""}},
        {"no count", "A\nB\n", {"", "", "", "", "", ""}},
        {"count past the end", "  7", {"", "", "", "", "", ""}},
        {"empty file", "", {"", "", "", "", "", ""}},
        {"count beyond 32 bits", "99999999999\nA\n", {"", "", "", "", "", ""}},
        {"lines past the slots", "9\n1\n2\n3\n4\n5\n6\n7\n8\n9\n", {"1", "2", "3", "4", "5", "6"}},
        {"bytes past the slot", "1\n0123456789\n", {"0123456", "", "", "", "", ""}},
        {"the count line's one more character", "2 x\nA\n", {"x", "A", "", "", "", ""}},
        {"a zero byte ends a text", std::string_view("1\nAB\0CD\n", 8), {"AB", "", "", "", "", ""}},
    };
    // A bad count (zero, negative, missing, past the end or over 32 bits) fills nothing. A count
    // above the real lines fills only the lines present, and lines or bytes beyond the slots are
    // dropped.
    for (const auto& c : cases) EXPECT_EQ(Parse(c.file), c.texts) << c.name;
}

TEST(GovTextsTest, TheTablesKeepTheirSlotsAndSizes) {
    EXPECT_EQ(kGovTextFiles[kGovTextReplies].slots, 13);
    EXPECT_EQ(kGovTextFiles[kGovTextReplies].slotSize, 1024);
    EXPECT_EQ(kGovTextFiles[kGovTextTitles].slots, 20);
    EXPECT_EQ(kGovTextFiles[19].slots, 14);
    const std::string reply(2000, 'r');
    // A 1024-byte reply slot cuts a 2000-character line to 1023 characters.
    EXPECT_EQ(Parse("1\n" + reply + "\n", kGovTextFiles[kGovTextReplies])[0], std::string(1023, 'r'));
}

// Five files spell their folder in small letters; the folder is found whatever its case. A missing
// file leaves its table empty.
TEST(GovTextsTest, TheStartUpLoadsEveryTableFromTheGameFolder) {
    TempFolder folder;
    File_SetGameFolder(folder.path());
    ASSERT_TRUE(DemoGovernor_WriteFiles());
    // Only the greetings file is removed, so table 0 must come back as six empty texts while every
    // other table matches the demo texts.
    std::filesystem::remove(folder.path() / "Data/GovernorText/Greets.txt");
    GovTalk_LoadTexts();
    EXPECT_EQ(gGovernorTexts[0], Texts(6));
    for (int t = 1; t < kGovTextTableCount; ++t)
        EXPECT_EQ(gGovernorTexts[static_cast<size_t>(t)], DemoGovernor_Texts(t)) << t;
    EXPECT_EQ(GovTalk_Text(kGovTextTitles, 0), "Gouverneur");
    EXPECT_EQ(GovTalk_Text(kGovTextReplies, 12), DemoGovernor_Texts(kGovTextReplies)[12]);
    // A slot past the table's 13, or a table index at kGovTextTableCount, gives an empty text
    // rather than failing.
    EXPECT_EQ(GovTalk_Text(kGovTextReplies, 13), "");
    EXPECT_EQ(GovTalk_Text(kGovTextTableCount, 0), "");
    // The tables are global and are cleared so later tests do not start with the demo texts.
    gGovernorTexts = {};
}
}  // namespace
