// The governor's documents as the parchment shows them: every title, body and signature in
// Windows-1252, the Commonwealth's wording from 1649 to 1660 only, the enemy a letter names, the
// office's title and a body cut at its capacity.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/text.h"
#include "portservices/gov_documents.h"
#include "portservices/gov_talk.h"
#include "tests/portservices/gov_audience_fixture.h"

namespace {
// The texts as written, in UTF-8; @C the captain, @G the governor, @T the town, @E the enemy, @O
// the office.
struct Expected {
    // The kind written into gGovTalk.documentKind before the parchment opens; a kind may have two
    // rows, one for each wording.
    int8_t kind;
    // True makes the row checked in 1649 and 1660, false in 1648 and 1661, so each row is tried on
    // both edges of its span of years.
    bool commonwealth;
    // Compared after conversion to Windows-1252 only, since no title here holds a mark.
    const char* title;
    // Compared after Filled, with @O becoming "Capitaine du port"; the comparison is exact, so
    // trailing and doubled spaces in these texts must match what is composed.
    const char* body;
    // Filled with an empty office, so a signature's @O would vanish.
    const char* signature;
};
// Kinds 6, 8, 11 and 12 have only a non-Commonwealth row, so they are checked only in 1648 and
// 1661.
constexpr Expected kDocuments[] = {
    {51, false, "LETTRE D'INTRODUCTION",
     "Le porteur de cette lettre est un capitaine et un gentleman digne de foi. Tâchez de lui apporter toute l'aide et "
     "le secours qu'il pourra requérir. Dieu bénisse la couronne.",
     "@G"},
    {51, true, "LETTRE D'INTRODUCTION",
     "Le porteur de cette lettre est un capitaine et un gentleman digne de foi. Tâchez de lui apporter toute l'aide et "
     "le secours qu'il puisse requérir. Dieu bénisse le Lord-protecteur ",
     "@G"},
    {61, false, "LETTRE D'INTRODUCTION",
     "Le porteur de cette lettre est à la fois un ami, un allié et un patriote. Tâchez de lui apporter toute l'aide et "
     "le secours qu'il pourra requérir. Dieu bénisse la couronne.",
     "@G"},
    {61, true, "A tous les bons et loyaux sujets britanniques",
     "Le porteur de cette lettre est à la fois un ami, un allié et un patriote. Tâchez de lui apporter toute l'aide et "
     "le secours qu'il puisse requérir. Dieu bénisse le Lord-protecteur",
     "@G"},
    {71, false, "LETTRE D'INTRODUCTION",
     "Ce capitaine est un noble personnage et un ami cher à mon cœur. Je vous remercie de lui adresser la "
     "considération dont je sais que vous feriez preuve envers ma personne. ",
     "@G"},
    {71, true, "LETTRE D'INTRODUCTION",
     "Ce capitaine est un noble personnage et un ami cher à mon cœur. Je vous remercie de lui adresser la "
     "considération dont je sais que vous feriez preuve envers ma personne. ",
     "@G"},
    {3, false, "AMNISTIE",
     "Le capitaine @C doit être gracié et relâché sur-le-champ sans aucune forme de sanction pour tout meurtre, vol, "
     "acte de piraterie et autres crimes qu'il ait pu commettre.",
     "@G au nom de la couronne."},
    {3, true, "AMNISTIE",
     "Le capitaine @C doit être gracié et relâché sur-le-champ sans aucune forme de sanction pour tout meurtre, vol, "
     "acte de piraterie et autres crimes qu'il ait pu commettre.",
     "@G au nom de la couronne."},
    {4, false, "LETTRE DE MARQUE ET DE REPRESAILLES",
     "Sachez que nous avons accordé permission à notre serviteur @C de harceler nos ennemis, en particulier les @E sur "
     "les sept mers pour la durée des guerres présentes, à condition que le dit marin nous verse un cinquième de la "
     "valeur de chaque prise.",
     "@G au nom de la couronne."},
    {4, true, "LETTRE DE MARQUE ET DE REPRESAILLES",
     "Sachez que nous avons accordé permission à notre serviteur @C de harceler nos ennemis, en particulier les @E sur "
     "les sept mers pour la durée des guerres présentes, à condition que le dit marin nous verse un cinquième de la "
     "valeur de chaque prise.",
     "@G au nom de Harrowby."},
    {5, false, "CONTRAT DE VENTE D'ARMES",
     "Les agents de la couronne fourniront vingt mousquets au bon capitaine @C, pour une modeste somme fixée bien en "
     "deçà des cours commerciaux. Le bon capitaine s'engage par la présente à ne dénoncer aucun terme de ce contrat ",
     "@G au nom des armées coloniales de la couronne"},
    {5, true, "CONTRAT DE VENTE D'ARMES",
     "Les agents de Lord Harrowby fourniront vingt mousquets au bon capitaine @C, pour une modeste somme fixée bien en "
     "deçà des cours commerciaux. Le bon capitaine s'engage par la présente à ne dénoncer aucun terme de ce contrat ",
     "@Gau nom de l'armée du Commonwealth"},
    {6, false, "LA POSITION D'UN FABULEUX TRESOR",
     "Ce document indique l'enplacement d' un trésor enfoui par un grand héros de la confrérie de la côte, qui n'en a "
     "plus l'utilité.",
     "Un présent de la part de @G"},
    {8, false, "ACCORD DE TRANSACTION SPECIALE",
     "Nous, marchands du port de @T, consentons par reconnaissance envers les services rendus à vendre nos "
     "marchandises au porteur de ce document avec un réduction d'un quart du prix.",
     "@G, au nom de tous les marchands de @T"},
    {9, false, "TITRE DE FONCTIONS",
     "Le porteur de ce document est l'unique et mandaté @O et doit recevoir tout le respect et l'assistance dus à ses "
     "fonctions. En attendant d'intégrer ses fonctions, le porteur recevra une somme d'argent pour compenser ses "
     "dépenses et son temps.",
     "@G, par l'autorité de la couronne "},
    {9, true, "TITRE DE FONCTIONS",
     "Le porteur de ce document est l'unique et mandaté @O et doit recevoir tout le respect et l'assistance dus à ses "
     "fonctions. En attendant d'intégrer ses fonctions, le porteur recevra une somme d'argent pour compenser ses "
     "dépenses et son temps.",
     "@G au nom de Harrowby."},
    {10, false, "BILLET DE TRANSFERT",
     "Le présent billet autorise le transfert d'un détachement de soldats entraînés et de leurs armes respectives sous "
     "le commandement du capitaine @C.  Le dit capitaine devra assurer le ravitaillement de ces hommes en vivres et "
     "munitions et sera tenu responsable des actes des hommes placés sous son commandement.",
     "@G au nom des armées coloniales de la couronne"},
    {10, true, "BILLET DE TRANSFERT",
     "Le présent billet autorise le transfert d'un détachement de soldats entraînés et de leurs armes respectives sous "
     "le commandement du capitaine @C.  Le dit capitaine devra assurer le ravitaillement de ces hommes en vivres et "
     "munitions et sera tenu responsable des actes des hommes placés sous son commandement.",
     "@G au nom des armées coloniales de la couronne"},
    {11, false, "TITRE DE PROPRIETE",
     "La présente atteste que son porteur, le capitaine @C est le propriétaire légal d'une ravissante maison rénovée "
     "dans la ville connue à ce jour sous le nom de @T",
     "@G au nom du bureau des titres"},
    {12, false, "HONNEURS DE LA VILLE",
     "La présente atteste que le capitaine @C est déclaré citoyen d'honneur de la ville de @T",
     "@G et jouit de tous les privilèges de cette condition  au nom de tous les habitants"},
};

// Sets the captain's name and a titles table of its own for every test, and puts the shared titles
// back when the test ends.
class DocumentTest : public AudienceTest {
protected:
    // Entry 3 is converted because it holds a non-ASCII letter; entry 5 is plain ASCII, and the
    // other 18 entries stay empty.
    DocumentTest() {
        std::snprintf(gCampaign.captainName, sizeof gCampaign.captainName, "%s", "Tom Hawke");
        savedTitles_ = gGovernorTexts[kGovTextTitles];
        gGovernorTexts[kGovTextTitles].assign(20, "");
        gGovernorTexts[kGovTextTitles][3] = Text_ToCp1252("Gouverneur de l'île de ");
        gGovernorTexts[kGovTextTitles][5] = "Capitaine du port";
    }
    // Restoring keeps the replaced titles from reaching tests that run later against the shared
    // gGovernorTexts.
    ~DocumentTest() override { gGovernorTexts[kGovTextTitles] = savedTitles_; }

    // The UTF-8 text in Windows-1252 with its names put in.
    static std::string Filled(const char* utf8, const std::string& office) {
        // Conversion comes first so the expected bytes are Windows-1252 like the shown text; the
        // marks are ASCII and are still found afterwards.
        std::string text = Text_ToCp1252(utf8);
        // The governor's name matches what the test writes into Governor().name, and the town's
        // name comes from gTownNames for the fixture's town.
        const std::pair<const char*, std::string> names[] = {{"@C", "Tom Hawke"},
                                                             {"@G", "Jean Ducasse"},
                                                             {"@T", gTownNames[kTown]},
                                                             {"@E", "espagnols"},
                                                             {"@O", office}};
        // Each search resumes just past the inserted name, so a name is never scanned for marks;
        // with an empty office it resumes where the mark was, which now holds the text that
        // followed it.
        for (const auto& [mark, name] : names)
            for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + name.size()))
                text.replace(at, 2, name);
        return text;
    }
    // The parchment opened on the kind: what its three elements show.
    static GovDocument Opened(int8_t kind) {
        // The kind is set before the window opens, and closing first makes each call open the
        // window afresh for that kind.
        gGovTalk.documentKind = kind;
        UiWindow* scroll = Port_Window(PW_GOV_DOCUMENT);
        Ui_CloseWindow(scroll);
        Ui_OpenWindow(scroll, PLACE_LAYOUT);
        // Elements 2, 10 and 4 fill the title, body and signature in that order.
        return {Text(PW_GOV_DOCUMENT, 2), Text(PW_GOV_DOCUMENT, 10), Text(PW_GOV_DOCUMENT, 4)};
    }

private:
    // The titles in place before the constructor replaced them.
    std::vector<std::string> savedTitles_;
};

// Only a British governor gets the Commonwealth wording, from 1649 through 1660 inclusive; the
// years just outside and the other nations inside that span do not.
TEST(GovDocumentYears, TheCommonwealthWordingIsBritainsFrom1649To1660) {
    for (auto [nation, year, commonwealth] : {std::tuple{kNationBritish, 1648, false},
                                              {kNationBritish, 1649, true},
                                              {kNationBritish, 1660, true},
                                              {kNationBritish, 1661, false},
                                              {kNationFrench, 1650, false},
                                              {kNationLocal, 1655, false}})
        EXPECT_EQ(GovTalk_Commonwealth(static_cast<int8_t>(nation), year), commonwealth) << nation << " " << year;
}

// Level 5 makes @O the title at entry 5, "Capitaine du port", for every body checked.
TEST_F(DocumentTest, EveryDocumentShowsItsExactTextsInBothWordings) {
    Governor().nation = kNationBritish;
    gGovTalk.level = 5;
    for (const Expected& e : kDocuments) {
        // A row with commonwealth true runs in 1649 and 1660, one with false in 1648 and 1661.
        const std::array<int, 2> years = e.commonwealth ? std::array{1649, 1660} : std::array{1648, 1661};
        for (int year : years) {
            SCOPED_TRACE(std::to_string(e.kind) + " " + std::to_string(year));
            gDate.year = static_cast<uint16_t>(year);
            // Name and nation are written after each change of year, so every year checked shows
            // the same governor.
            std::snprintf(Governor().name, sizeof Governor().name, "%s", "Jean Ducasse");
            Governor().nation = kNationBritish;
            const GovDocument shown = Opened(e.kind);
            EXPECT_EQ(shown.title, Text_ToCp1252(e.title));
            EXPECT_EQ(shown.body, Filled(e.body, "Capitaine du port"));
            EXPECT_EQ(shown.signature, Filled(e.signature, ""));
            // The composed body is also held NUL-terminated in gGovTalk.documentBody, and it must
            // equal what the body element shows.
            EXPECT_EQ(std::string(gGovTalk.documentBody.data()), shown.body);
        }
    }
}

// Runs with the governor and level the fixtures leave in place.
TEST_F(DocumentTest, TheBytesAreWindows1252AndTheOfficeOfThreeNamesTheTown) {
    // In Windows-1252, 0xE0 is "à" and 0x9C is "œ", so the first sentence must reach the element
    // as single bytes, not UTF-8 pairs.
    const std::string start =
        "Ce capitaine est un noble personnage et un ami cher \xE0 mon c\x9C"
        "ur. Je vous";
    EXPECT_EQ(Opened(GOV_DOC_INTRO_GOVERNOR).body.substr(0, start.size()), start);
    // Here the governor's name fills @G and 0xE9 is "é".
    EXPECT_EQ(Opened(GOV_DOC_ARMS_CONTRACT).signature,
              "Jean Ducasse au nom des arm\xE9"
              "es coloniales de la couronne");
    // Level 3 picks title entry 3, which ends in "de ", so the expected office is that text, the
    // town's name and an apostrophe.
    gGovTalk.level = 3;
    const std::string office = Text_ToCp1252("Gouverneur de l'île de ") + gTownNames[kTown] + "'";
    EXPECT_NE(Opened(GOV_DOC_OFFICE).body.find(office + " et doit recevoir"), std::string::npos);
    // A French governor's letter names his nearest foe, never France.
    gNationRelations[kNationFrench] = {2, 0, 2, 2, 1};
    EXPECT_NE(Opened(GOV_DOC_LETTER_OF_MARQUE).body.find(" les danois sur"), std::string::npos);
    EXPECT_EQ(gGovTalk.enemyNation, kNationDanish);
}

TEST_F(DocumentTest, KindsWithoutADocumentComposeNothingAndALongBodyIsCut) {
    // Each of these kinds makes GovTalk_ComposeDocument return an empty optional.
    for (int8_t kind : {GOV_DOC_PROMISE, GOV_DOC_INFORMATION, GOV_DOC_NONE, GOV_DOC_MISSION, GOV_DOC_ARREST})
        EXPECT_FALSE(GovTalk_ComposeDocument(kind).has_value()) << +kind;
    // Clearing first means a body left by an earlier open cannot pass the check that follows.
    gGovTalk.documentBody.fill('\0');
    // Opening the parchment on a kind without a document leaves documentBody empty.
    Opened(GOV_DOC_PROMISE);
    EXPECT_EQ(gGovTalk.documentBody[0], '\0');

    gGovTalk.level = 5;
    // A 5000-character office makes the composed body far longer than the buffer.
    gGovernorTexts[kGovTextTitles][5] = std::string(5000, 'o');
    const GovDocument shown = Opened(GOV_DOC_OFFICE);
    // The body keeps the first kGovDocumentBodySize - 1 bytes, leaving room for the terminating
    // NUL checked next.
    EXPECT_EQ(shown.body.size(), kGovDocumentBodySize - 1);
    EXPECT_EQ(gGovTalk.documentBody.back(), '\0');
}
}  // namespace
