/*
 * Tests the fixed French news tables: each nation's event list, the month-range rule for when an
 * event holds, and the lookups for governor rumours, nation names and relation phrases. Those
 * lookups return an empty string past the end of their table. The last test covers the port
 * rumour, whose kind lives in gPortRumourSelector and whose two indexes live in the port save
 * state.
 */
#include "economy/news_tables.h"
#include "runtime/port_save_state.h"

#include <gtest/gtest.h>

#include <array>

namespace {
// Sets only the year and month, with months counted from 0 as the cases below use them; the other
// date fields are fixed.
CampaignDate At(uint16_t year, uint8_t month) { return CampaignDate{year, month, 0, 1, 0, 0, 0}; }

TEST(NewsTables, EachNationHasItsOwnListAndTheQuotedEvents) {
    // Nations 0 to 4 have 28, 14, 6, 10 and 4 events, and nation 5 has an empty list.
    const std::array<size_t, 5> lengths{28, 14, 6, 10, 4};
    for (uint32_t nation = 0; nation < 5; ++nation) EXPECT_EQ(News_NationEvents(nation).size(), lengths[nation]);
    EXPECT_TRUE(News_NationEvents(5).empty());
    bool war = false;
    bool plague = false;
    for (const NationNewsEntry& e : News_NationEvents(0)) {
        war |= e.startMonth == 3 && e.startYear == 1642 && e.endMonth == 3 && e.endYear == 1643 &&
               e.text == "Une guerre civile a éclaté en Angleterre !";
        plague |= e.startMonth == 1 && e.startYear == 1665 && e.endMonth == 3 && e.endYear == 1666 &&
                  e.text == "Londres est sinistrée par une vaste épidémie. Les gens y meurent par milliers.";
    }
    EXPECT_TRUE(war);
    EXPECT_TRUE(plague);
    // Start months are checked against an upper bound of 12 and end months against 11.
    for (uint32_t nation = 0; nation < 5; ++nation) {
        for (const NationNewsEntry& e : News_NationEvents(nation)) {
            EXPECT_LE(e.startMonth, 12);
            EXPECT_LE(e.endMonth, 11);
            EXPECT_FALSE(e.text.empty());
        }
    }
}

// Both end months are included, and a range may cross a year. The cases agree with comparing year
// × 12 + month: start month 12 of 1700 equals month 0 of 1701, so that is the first month "next"
// holds.
TEST(NewsTables, AnEventHoldsFromItsStartMonthToItsEndMonthBothIncluded) {
    const NationNewsEntry spring{2, 1650, 4, 1650, "spring"};
    const NationNewsEntry years{3, 1642, 3, 1643, "years"};
    const NationNewsEntry nextYear{12, 1700, 2, 1701, "next"};
    struct Case {
        const NationNewsEntry* entry;
        CampaignDate date;
        bool holds;
    };
    const Case cases[] = {
        {&spring, At(1650, 0), false},  {&spring, At(1650, 2), true},    {&spring, At(1650, 4), true},
        {&spring, At(1650, 5), false},  {&spring, At(1651, 3), false},   {&years, At(1642, 2), false},
        {&years, At(1642, 3), true},    {&years, At(1642, 11), true},    {&years, At(1643, 0), true},
        {&years, At(1643, 3), true},    {&years, At(1643, 4), false},    {&nextYear, At(1700, 11), false},
        {&nextYear, At(1701, 0), true}, {&nextYear, At(1701, 3), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(News_EventHolds(*c.entry, c.date), c.holds)
            << c.entry->text << " " << c.date.year << "/" << int{c.date.month};
    }
}

// Governor rumours run from 1 to 44, nation names from 0 to 4, and relation phrases take a first
// index of 0 or 1 and a second from 0 to 5. Anything past those ranges gives an empty string.
TEST(NewsTables, RumoursNamesAndPhrasesStayWithinTheirTables) {
    EXPECT_EQ(News_GovernorRumour(1),
              "Il se dit que le gouverneur était autrefois un officier militaire, mais qu'il se tient dorénavant à "
              "l'écart des ennuis.");
    EXPECT_FALSE(News_GovernorRumour(44).empty());
    EXPECT_TRUE(News_GovernorRumour(45).empty());
    EXPECT_EQ(News_NationName(0), "l'Angleterre");
    EXPECT_EQ(News_NationName(4), "le Danemark");
    EXPECT_TRUE(News_NationName(5).empty());
    EXPECT_EQ(News_RelationPhrase(0, 0), " est en guerre contre ");
    EXPECT_EQ(News_RelationPhrase(1, 5), " comploterait des actions navales conjointes avec ");
    EXPECT_TRUE(News_RelationPhrase(0, 6).empty());
    EXPECT_TRUE(News_RelationPhrase(2, 0).empty());
}

TEST(PortSaveState, RumourIsTheStateWordsAndTheSelectorIsItsKind) {
    gPortState = PortState{};
    // Port_SetRumour stores the kind in gPortRumourSelector, not in the port state.
    Port_SetRumour({2, 0x01020304, 7});
    EXPECT_EQ(gPortRumourSelector, 2);
    gPortRumourSelector = -1;
    // Port_Rumour reads the kind back from the selector, so setting the selector to -1 shows up as
    // kind -1. The two indexes come from the state.
    const PortRumour rumour = Port_Rumour();
    EXPECT_EQ(rumour.kind, -1);
    EXPECT_EQ(rumour.indexA, 0x01020304);
    EXPECT_EQ(rumour.indexB, 7);
    // Resets the port state so later tests start from the default.
    gPortState = PortState{};
}
}  // namespace
