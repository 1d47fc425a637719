// The scripted fleets' schedule: lines by year, entries by date, its limits and its writer.
#include <gtest/gtest.h>

#include <string>

#include "econ_fixture.h"
#include "economy/script_schedule.h"

namespace {

// Each load writes the given text to the schedule path and reads it back, so a test sees only what
// its own text gives.
class ScheduleTest : public EconFixture {
protected:
    ScheduleTest() { File_CreateFolder("Data/ScriptFleets"); }
    ~ScheduleTest() override { Script_FreeSchedule(); }

    bool load(std::string_view text) {
        writeText(kSchedulePath, text);
        return Script_LoadSchedule(kSchedulePath);
    }
};

void ExpectEntry(const ScheduleEntry& entry, const std::string& name, int day, int month) {
    EXPECT_EQ(entry.name, name);
    EXPECT_EQ(entry.day, day);
    EXPECT_EQ(entry.month, month);
}

TEST_F(ScheduleTest, LinesGiveYearsAndEntriesTheirDates) {
    // Each line is one year row: an entry count, then a quoted name, a day and a month for each
    // entry. A 0 line gives a row whose first entry has an empty name and day and month 255.
    // Months are kept one less than written: 3 becomes 2, 11 becomes 10, 1 becomes 0. Quotes let
    // names hold spaces.
    ASSERT_TRUE(load("0\n2 \"a.bin\" 5 3 \"b.bin\" 20 11\n1 \"long name.bin\" 1 1\n"));
    ASSERT_EQ(gScriptFleetSchedule.size(), 3u);
    ExpectEntry(gScriptFleetSchedule[0].first, "", 255, 255);
    EXPECT_TRUE(gScriptFleetSchedule[0].further.empty());
    ExpectEntry(gScriptFleetSchedule[1].first, "a.bin", 5, 2);
    ASSERT_EQ(gScriptFleetSchedule[1].further.size(), 1u);
    ExpectEntry(gScriptFleetSchedule[1].further[0], "b.bin", 20, 10);
    ExpectEntry(gScriptFleetSchedule[2].first, "long name.bin", 1, 0);
}

TEST_F(ScheduleTest, OnlyTheFirstHundredLinesAreRead) {
    std::string text;
    // 105 lines of one entry each; only rows f0 to f99 are kept.
    for (int line = 0; line < 105; ++line) text += "1 \"f" + std::to_string(line) + "\" 1 1\n";
    ASSERT_TRUE(load(text));
    ASSERT_EQ(gScriptFleetSchedule.size(), 100u);
    EXPECT_EQ(gScriptFleetSchedule[99].first.name, "f99");
}

TEST_F(ScheduleTest, ABadEntryEndsTheScheduleThere) {
    const std::string longName(64, 'n');
    const std::string fitting(63, 'n');
    struct Case {
        std::string text;
        size_t years;
    };
    // Reading stops at the first bad line: rows before it stay and the load still succeeds. A
    // 64-character name, an unclosed quote, a negative or overstated count, a missing field, a
    // count with nothing after it, a leading non-number, day 0 or 32, and month 0, 13 or INT_MIN
    // each end the schedule after row 1. A 63-character name and day 31 of month 12 are accepted,
    // so all three rows load.
    const Case cases[] = {
        {"0\n1 \"" + longName + "\" 1 1\n0\n", 1},
        {"0\n1 \"" + fitting + "\" 1 1\n0\n", 3},
        {"0\n1 \"open.bin 1 1\n", 1},
        {"0\n-1\n0\n", 1},
        {"0\n2 \"a\" 1 1\n", 1},
        {"0\n1 \"a\" 1\n", 1},
        {"0\n1", 1},
        {"0\n1 ", 1},
        {"0\nx 1 \"a\" 1 1\n", 1},
        {"0\n1 \"a\" 31 12\n0\n", 3},
        {"0\n1 \"a\" 0 1\n", 1},
        {"0\n1 \"a\" 32 1\n", 1},
        {"0\n1 \"a\" 1 0\n", 1},
        {"0\n1 \"a\" 1 13\n", 1},
        {"0\n1 \"a\" 1 -2147483648\n", 1},
        {"", 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(load(c.text)) << c.text;
        EXPECT_EQ(gScriptFleetSchedule.size(), c.years) << c.text;
    }
}

TEST_F(ScheduleTest, MissingFileOrPathLeavesTheScheduleEmpty) {
    // A failed load empties the schedule loaded before it, whether the file is missing or the path
    // is null.
    ASSERT_TRUE(load("1 \"a\" 1 1\n"));
    EXPECT_FALSE(Script_LoadSchedule("Data/ScriptFleets/none.txt"));
    EXPECT_TRUE(gScriptFleetSchedule.empty());
    EXPECT_FALSE(Script_LoadSchedule(nullptr));
    EXPECT_TRUE(gScriptFleetSchedule.empty());
}

TEST_F(ScheduleTest, WriterRoundTrip) {
    // Row 0 stays default, so an empty row must also survive writing and reading.
    ScriptFleetSchedule schedule(3);
    schedule[1].first = {"a.bin", 5, 2};
    schedule[1].further = {{"b c.bin", 20, 10}, {"d", 31, 11}};
    schedule[2].first = {"e", 1, 0};
    ASSERT_TRUE(Script_WriteSchedule(kSchedulePath, schedule));
    ASSERT_TRUE(Script_LoadSchedule(kSchedulePath));
    ASSERT_EQ(gScriptFleetSchedule.size(), 3u);
    for (size_t y = 0; y < schedule.size(); ++y) {
        ExpectEntry(gScriptFleetSchedule[y].first, schedule[y].first.name, schedule[y].first.day,
                    schedule[y].first.month);
        ASSERT_EQ(gScriptFleetSchedule[y].further.size(), schedule[y].further.size());
        for (size_t e = 0; e < schedule[y].further.size(); ++e) {
            const ScheduleEntry& want = schedule[y].further[e];
            ExpectEntry(gScriptFleetSchedule[y].further[e], want.name, want.day, want.month);
        }
    }
}

}  // namespace
