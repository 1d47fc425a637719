/*
 * Tests the pieces that Port_ComposeInfoText builds for the port's info panel. These cover the tax
 * line, the prize-court warning that a letter of marque brings, the list of moored fleets, the
 * last-visit sentence, the town's history read from per-year biography files, the rumour kept for
 * the visit, home news by date, and the beach summary of the fleet. Every expected text is
 * converted to cp1252 before it is compared. Biography files are held in memory at the demo path
 * for the town and year.
 */
#include "port/port_info_text.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/text.h"
#include "port/port_rumours.h"
#include "tests/port/port_town_fixture.h"
#include "tools/demo_port_picture.h"

namespace {
// The pieces carry cp1252 text, so UTF-8 literals are converted before the comparison.
std::string Cp(const char* utf8) { return Text_ToCp1252(utf8); }

class InfoTextTest : public PortFixture {
protected:
    // Keeps only the text pieces, in the order they were composed.
    static std::vector<std::string> Texts(const std::vector<InfoPiece>& pieces) {
        std::vector<std::string> texts;
        for (const InfoPiece& piece : pieces)
            if (piece.kind == InfoPieceKind::Text) texts.push_back(piece.text);
        return texts;
    }
    static bool HasIcon(const std::vector<InfoPiece>& pieces, int32_t frame) {
        for (const InfoPiece& piece : pieces)
            if (piece.kind == InfoPieceKind::Icon && piece.value == frame) return true;
        return false;
    }
    static bool HasText(const std::vector<InfoPiece>& pieces, const std::string& text) {
        for (const std::string& t : Texts(pieces))
            if (t == text) return true;
        return false;
    }
    // The text pieces that follow the fleets' icon, the tax line last.
    static std::vector<std::string> FleetLines(const std::vector<InfoPiece>& pieces) {
        std::vector<std::string> lines;
        bool after = false;
        for (const InfoPiece& piece : pieces) {
            if (piece.kind == InfoPieceKind::Icon && piece.value == 7) after = true;
            if (after && piece.kind == InfoPieceKind::Text) lines.push_back(piece.text);
        }
        return lines;
    }
    // Stores the bytes in memory under the demo biography path for this town and year, for the
    // composer to read.
    void HoldBiography(int year, std::vector<uint8_t> bytes) {
        File_HoldInMemory(DemoPort_BiographyPath(kTown, year), bytes);
    }
};

TEST_F(InfoTextTest, TaxLineNamesTheDailyTaxOfTheFleet) {
    AddPlayerShip(CLASS_GALLEON);
    AddPlayerShip(CLASS_SLOOP);
    const std::vector<std::string> texts = Texts(Port_ComposeInfoText());
    ASSERT_FALSE(texts.empty());
    // The ending is checked again on its own, including the two spaces after "à", to show where
    // the figure of 40 stands.
    const std::string tail = Cp("à  40 pesos.");
    EXPECT_EQ(texts.back(), Cp("Vous payez les taxes portuaires qui s'élèvent à  40 pesos."));
    EXPECT_EQ(texts.back().substr(texts.back().size() - tail.size()), tail);
}

TEST_F(InfoTextTest, LetterOfTheGovernorsNationWarnsOfTheCourtAndWaivesTheTax) {
    AddPlayerShip(CLASS_GALLEON);
    Governor().nation = kNationFrench;
    LetterOfMarque letter{nullptr, nullptr, kNationFrench, 0, 0, 0};
    Camp_AddLetterOfMarque(&letter);
    const std::vector<InfoPiece> pieces = Port_ComposeInfoText();
    // The letter is a local object, so the campaign's list is cleared before the letter goes out
    // of scope.
    gCampaign.letters = nullptr;
    EXPECT_TRUE(HasText(pieces, Cp("La cour des prises de ce port prélèvera une part de vos profits.")));
    EXPECT_EQ(Texts(pieces).back(), "Votre Lettre de Marque vous dispense des taxes dans ce port. ");
}

TEST_F(InfoTextTest, MooredFleetsGoTwoToALineInWordsThenDigits) {
    AddPlayerShip(CLASS_BRIG);
    AddMooredFleet(kNationBritish, 3);
    AddMooredFleet(kNationSpanish, 1);
    AddMooredFleet(kNationPirate, 12);
    // This fleet belongs to another town and must not be listed.
    AddMooredFleet(kNationDutch, 2, kTown + 1);  // another town's
    const std::vector<std::string> lines = FleetLines(Port_ComposeInfoText());
    ASSERT_EQ(lines.size(), 4u) << "the heading, a full line, a line of one, the tax";
    EXPECT_EQ(lines[0], Cp("Les flottes suivantes sont amarrées ici : "));
    std::vector<std::string> entries;
    // Entries within a line are separated by three tabs. They are collected from both fleet lines
    // and sorted, since the test does not rely on their order.
    for (size_t n : {size_t{1}, size_t{2}}) {
        std::string line = lines[n];
        for (size_t tabs; (tabs = line.find("\t\t\t")) != std::string::npos; line.erase(0, tabs + 3))
            entries.push_back(line.substr(0, tabs));
        if (!line.empty()) entries.push_back(line);
    }
    EXPECT_EQ(lines[2].substr(lines[2].size() - 3), "\t\t\t") << "a single entry keeps its tabs";
    std::sort(entries.begin(), entries.end());
    // Counts of 3 and 1 are written as words, while 12 stays in digits.
    const std::vector<std::string> expected = {"12 navires pirates ", "Trois navires anglais ", "Un navire espagnol "};
    EXPECT_EQ(entries, expected);
}

TEST_F(InfoTextTest, NoFleetListWithoutMooredFleetsOrInATownOfNoSize) {
    AddPlayerShip(CLASS_BRIG);
    std::vector<std::string> lines = FleetLines(Port_ComposeInfoText());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], Cp("Aucune autre flotte n'est actuellement amarrée ici."));
    // A town of size 0 shows no fleet list even when a fleet lies there, leaving only the tax
    // line.
    gTowns[kTown].size = 0;
    AddMooredFleet(kNationBritish, 3);
    lines = FleetLines(Port_ComposeInfoText());
    ASSERT_EQ(lines.size(), 1u) << "only the tax line";
}

TEST_F(InfoTextTest, LastVisitTextByTheVisitDate) {
    struct Case {
        CampaignDate visit;
        const char* text;
    };
    const Case cases[] = {
        {{1620, 4, 3, 5, 0, 0, 1}, "Vous n'êtes encore jamais venu ici."},
        {{1649, 0, 0, 1, 0, 0, 0}, "Vous n'êtes encore jamais venu ici."},
        {{1646, 11, 2, 3, 0, 0, 0}, "Vous n'êtes pas venu ici depuis plusieurs années."},
        {{1649, 11, 2, 3, 0, 0, 0}, "Vous n'avez pas fait escale dans ce port depuis plus d'un an."},
        {{1647, 0, 2, 3, 0, 0, 0}, "Vous n'avez pas fait escale dans ce port depuis plus d'un an."},
        {{1650, 1, 2, 3, 0, 0, 0}, "Vous n'avez pas visité ce port depuis plusieurs mois."},
        {{1650, 3, 2, 3, 0, 0, 0}, "Vous n'êtes pas venu ici depuis plusieurs semaines."},
        {{1650, 4, 2, 3, 0, 0, 0}, "Vous n'êtes pas venu ici depuis plusieurs jours."},
        {{1650, 5, 2, 1, 0, 0, 0}, "Vous n'êtes pas venu ici depuis plusieurs jours."},
    };
    for (const Case& c : cases) {
        gTowns[kTown].lastVisit = c.visit;
        // The month is widened to int because a uint8_t would stream as a character.
        EXPECT_TRUE(HasText(Port_ComposeInfoText(), Cp(c.text))) << c.visit.year << "-" << int{c.visit.month};
    }
}

TEST_F(InfoTextTest, HistoryIsTheLatestBiographyNotAfterTheYear) {
    HoldBiography(1630, DemoPort_Biography(kTown, 1630));
    HoldBiography(1660, DemoPort_Biography(kTown, 1660));
    const std::vector<uint8_t> early = DemoPort_Biography(kTown, 1630);
    // The expected history is the 1630 file minus its last two bytes.
    const std::string expected(early.begin(), early.end() - 2);
    std::vector<InfoPiece> pieces = Port_ComposeInfoText();
    EXPECT_TRUE(HasIcon(pieces, 0));
    EXPECT_TRUE(HasText(pieces, expected));
    gDate.year = 1624;
    // Icon 0 marks the history. It is missing for 1624 and for 1629, before the earliest held file
    // of 1630.
    EXPECT_FALSE(HasIcon(Port_ComposeInfoText(), 0)) << "no history before 1625";
    gDate.year = 1629;
    EXPECT_FALSE(HasIcon(Port_ComposeInfoText(), 0)) << "no file until 1630";
}

TEST_F(InfoTextTest, HostileBiographiesGiveTheirTextOrNothing) {
    struct Case {
        std::vector<uint8_t> file;
        std::string text;
    };
    // Every case matches the file minus its last two bytes, and nothing for a file shorter than
    // two bytes. The history icon is shown even when the text is empty.
    const Case cases[] = {
        {{}, ""},
        {{'A'}, ""},
        {{'\r', '\n'}, ""},
        {{'A', 'B', '\r', '\n'}, "AB"},
        {{0, 0xFF, 'x', 0}, std::string("\0\xFF", 2)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Port_BiographyText(c.file), c.text) << c.file.size();
        HoldBiography(1650, c.file);
        const std::vector<InfoPiece> pieces = Port_ComposeInfoText();
        ASSERT_TRUE(HasIcon(pieces, 0)) << c.file.size();
        EXPECT_TRUE(HasText(pieces, c.text)) << c.file.size();
    }
}

TEST_F(InfoTextTest, TheVisitKeepsTheRumourItChose) {
    const std::vector<std::string> first = Texts(Port_ComposeInfoText());
    const PortRumour chosen = Port_Rumour();
    ASSERT_GE(chosen.kind, 0);
    const std::string text = Port_RumourText(chosen.kind, chosen.indexA, chosen.indexB);
    EXPECT_FALSE(text.empty());
    // Composing again neither changes the chosen rumour nor its text.
    for (int n = 0; n < 3; ++n) {
        EXPECT_TRUE(HasText(Port_ComposeInfoText(), text));
        EXPECT_EQ(Port_Rumour().kind, chosen.kind);
        EXPECT_EQ(Port_Rumour().indexA, chosen.indexA);
    }
}

TEST_F(InfoTextTest, ChosenRumoursAlwaysHaveTextForTheTownsGovernor) {
    for (uint8_t kind = 0; kind <= 8; ++kind) {
        Governor().kind = kind;
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            Rand_Seed(seed);
            // Kind −1 is below any chosen kind and clears the choice, so each seed makes the
            // compose pick anew.
            Port_SetRumour({-1, 0, 0});
            Port_ComposeInfoText();
            const PortRumour r = Port_Rumour();
            EXPECT_FALSE(Port_RumourText(r.kind, r.indexA, r.indexB).empty())
                << "kind " << int{kind} << " seed " << seed << " rumour " << r.kind << "/" << r.indexA;
        }
    }
}

TEST_F(InfoTextTest, SavedRumoursOffTheirTablesShowNoText) {
    struct Case {
        PortRumour rumour;
        bool shown;
    };
    // These cases mark the edges of each table: tavern talk up to indices 40 and 140, happenings
    // up to 40, governor rumours up to 44, town tales below 3 × kTownCount, and no text at all for
    // kind 4 or a negative kind.
    const Case cases[] = {
        {{kRumourTavernTalk, 0, 0}, true},
        {{kRumourTavernTalk, 40, 140}, true},
        {{kRumourTavernTalk, 41, 0}, false},
        {{kRumourTavernTalk, 0, 141}, false},
        {{kRumourTavernTalk, -1, 3}, false},
        {{kRumourHappening, 40, 0}, true},
        {{kRumourHappening, 41, 0}, false},
        {{kRumourGovernor, 44, 0}, true},
        {{kRumourGovernor, 45, 0}, false},
        {{kRumourGovernor, -5, 0}, false},
        {{kRumourTownTale, 3 * kTownCount - 1, 0}, true},
        {{kRumourTownTale, 3 * kTownCount, 0}, false},
        {{4, 0, 0}, false},
        {{INT32_MIN, 0, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!Port_RumourText(c.rumour.kind, c.rumour.indexA, c.rumour.indexB).empty(), c.shown)
            << c.rumour.kind << "/" << c.rumour.indexA << "/" << c.rumour.indexB;
    }
    // A kept rumour that falls outside its table still shows its icon, and it is not replaced.
    Port_SetRumour({kRumourHappening, 9999, 0});
    const std::vector<InfoPiece> pieces = Port_ComposeInfoText();
    EXPECT_TRUE(HasIcon(pieces, 5));
    EXPECT_EQ(Port_Rumour().indexA, 9999) << "a kept rumour is not chosen again";
}

TEST_F(InfoTextTest, QuotedRumoursStandAtTheHeadOfTheirTables) {
    EXPECT_EQ(Port_RumourText(kRumourTavernTalk, 2, 1),
              Cp("La dernière nouvelle que tout le monde colporte concerne de la sorcellerie."));
    EXPECT_EQ(Port_RumourText(kRumourHappening, 1, 0),
              Cp("Vous rencontrez un homme de votre ville natale et la mélancolie vous gagne une heure ou deux."));
}

TEST_F(InfoTextTest, OnlyTheFiveNationsHaveNews) {
    gTowns[kTown].nation = kNationBritish;
    std::vector<InfoPiece> pieces = Port_ComposeInfoText();
    // Icon 6 marks home news, which the British town has and the pirate town lacks.
    EXPECT_TRUE(HasIcon(pieces, 6));
    gTowns[kTown].nation = kNationPirate;
    pieces = Port_ComposeInfoText();
    EXPECT_FALSE(HasIcon(pieces, 6));
}

TEST_F(InfoTextTest, HomeNewsShowsWithinItsMonths) {
    gTowns[kTown].nation = kNationBritish;
    const std::string war = Cp("Une guerre civile a éclaté en Angleterre !");
    struct Case {
        uint16_t year;
        uint8_t month;
        bool shown;
    };
    // Going by the stored month numbers, the news shows from month 3 of 1642 through month 3 of
    // 1643.
    const Case cases[] = {{1642, 2, false}, {1642, 3, true}, {1643, 3, true}, {1643, 4, false}};
    for (const Case& c : cases) {
        gDate.year = c.year;
        gDate.month = c.month;
        EXPECT_EQ(HasText(Port_ComposeInfoText(), war), c.shown) << c.year << "-" << int{c.month};
    }
}

TEST_F(InfoTextTest, BeachSummarisesTheFleet) {
    // Place 90 gives the beach summary instead of a town's text.
    gCampaign.currentTown = 90;
    ShipObject* ship = AddPlayerShip(CLASS_BRIG);
    ship->sailors = 20;
    ship->troops = 5;
    ship->gunners = 8;
    ship->officers = 2;
    gCampaign.morale = 70;
    gCampaign.standing = 10;
    const std::vector<std::string> texts = Texts(Port_ComposeInfoText());
    EXPECT_EQ(texts[0], "Total de Navires 1");
    // The total crew of 35 is the sum of 20 sailors, 5 troops, 8 gunners and 2 officers.
    EXPECT_EQ(texts[1], "Equipage Total 35");
    EXPECT_EQ(texts[2], "Marins 20  Troupes 5");
    EXPECT_EQ(texts[3], "Canonniers 8  Officiers 2");
    // A morale of 70 gives 70 % volunteers and 30 % pressed men.
    EXPECT_EQ(texts[4], Cp("Volontaires 70 Pour cent   Racolés 30 Pour cent"));
    EXPECT_EQ(texts.back(), Cp("Loyauté 40 Pour cent"));
    // Building the text into a rectangle at the beach returns the fixed height kBeachInfoHeight.
    EXPECT_EQ(Port_BuildInfoText({0, 0, 400, 1199}, 400), kBeachInfoHeight);
}
}  // namespace
