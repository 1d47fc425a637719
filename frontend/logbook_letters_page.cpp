// The logbook's letters page: the documents the captain holds, one at a time, in a fixed order
// (letters of marque, amnesties, property titles, trade agreements, honours and introductions).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "economy/year_records.h"
#include "engine/core/text.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "frontend/logbook.h"
#include "frontend/logbook_pages.h"
#include "runtime/campaign.h"
#include "runtime/campaign_lists.h"
#include "runtime/clock.h"
#include "runtime/towns.h"
#include "runtime/world_hooks.h"

namespace {
// Builds the list of the captain's documents afresh from campaign state at every opening and every
// page turn, then shows one of them. The document shown is chosen by the logbook's page value and
// has a heading, a body and a counter such as "2 / 5". The list runs through the ring of letters
// of marque, then amnesties by bit of audienceValue, property titles and trade agreements by town,
// and finally the keyed records. Previous and next reopen the page through Logbook_Open with the
// neighbouring value, and that opening redraws it. Compose turns each document's kind and three
// numbers into text, with every table index clamped to the table's last row.
enum LetterElement : int32_t {
    LT_HEADING = 1,
    LT_BODY = 2,
    LT_PREVIOUS = 3,
    LT_NEXT = 4,
    LT_COUNTER = 5,
};
// Titles and trade agreements come from the Caribbean's towns only.
constexpr int32_t kDocumentTowns = 80;
// Bits 0 to 4 of audienceValue each stand for an amnesty from the nation at that index of
// kCountries.
constexpr int32_t kAmnestyNations = 5;
// A keyed record whose topic is 12 reads as an honorary citizenship rather than an introduction.
constexpr uint8_t kHonourTopic = 12;
// Every letter of a ring counts, however long a hostile count claims it is.
constexpr uint32_t kMostLetters = 4096;

// Indexed by the letter's issuing nation; an index past the eighth row reads the last one.
constexpr const char* kIssuerAdjectives[] = {"Britannique", "Français",    "Espagnol", "Hollandais",
                                             "Danois",      "Compatriote", "Pirate",   "Local "};
// Indexed by the letter's enemy nation.
constexpr const char* kEnemyPlurals[] = {"anglais", "français",    "espagnols", "hollandais",
                                         "danois",  "compatriote", "pirates",   "locals"};
constexpr const char* kCountries[] = {"l'Angleterre", "la France", "l'Espagne", "la Hollande", "le Danemark"};

// Marque, Amnesty, Property and Trade come from campaign and town state; Keyed comes from
// gKeyedRecords.
enum class DocumentKind { Marque, Amnesty, Property, Trade, Keyed };

struct LogbookDocument {
    DocumentKind kind;
    uint32_t first = 0;   // issuing nation, nation, town, or keyed town
    uint32_t second = 0;  // enemy nation, or keyed topic
    uint32_t third = 0;   // granting town, or keyed variant
};

// Either part may be empty; the honour document has no heading.
struct DocumentText {
    std::string heading;
    std::string body;
};

// A saved index past its table reads the table's last row.
template <size_t N>
std::string Row(const char* const (&table)[N], uint32_t index) {
    // Each row passes through Text_ToCp1252, as do the accented literal passages it is joined
    // with.
    return Text_ToCp1252(table[std::min<size_t>(index, N - 1)]);
}

// An out-of-range town reads the last town name.
std::string TownName(uint32_t town) { return gTownNames[std::min<size_t>(town, gTownNames.size() - 1)]; }

// The stored captain name need not be terminated, so strnlen stops at the field's size.
std::string Captain() { return {gCampaign.captainName, strnlen(gCampaign.captainName, sizeof gCampaign.captainName)}; }

void AddLetters(std::vector<LogbookDocument>& documents) {
    const LetterOfMarque* letter = gCampaign.letters;
    // The ring walk stops at a null link, after letterCount letters capped at kMostLetters, or on
    // returning to the first letter.
    for (uint32_t i = 0; letter && i < std::min(gCampaign.letterCount, kMostLetters); ++i) {
        // A letter's nation, value and town become the issuer, the enemy nation and the granting
        // town.
        documents.push_back({DocumentKind::Marque, letter->nation, letter->value, letter->town});
        letter = letter->next;
        if (letter == gCampaign.letters) break;
    }
}

std::vector<LogbookDocument> CollectDocuments() {
    std::vector<LogbookDocument> documents;
    AddLetters(documents);
    for (int32_t n = 0; n < kAmnestyNations; ++n)
        if (gCampaign.audienceValue & (1 << n)) documents.push_back({DocumentKind::Amnesty, uint32_t(n)});
    for (int32_t t = 0; t < kDocumentTowns; ++t)
        if (gTowns[static_cast<size_t>(t)].promiseFlag == 1) documents.push_back({DocumentKind::Property, uint32_t(t)});
    for (int32_t t = 0; t < kDocumentTowns; ++t)
        if (gTowns[static_cast<size_t>(t)].discount > 0) documents.push_back({DocumentKind::Trade, uint32_t(t)});
    for (const KeyedRecord& record : gKeyedRecords)
        documents.push_back({DocumentKind::Keyed, record.town, record.kind, record.variant});
    return documents;
}

DocumentText LetterOfMarqueText(const LogbookDocument& d) {
    // The heading joins the issuer's adjective to the granting town's name.
    return {Row(kIssuerAdjectives, d.first) + " " + TownName(d.third),
            Text_ToCp1252("Sachez que nous avons accordé permission à notre serviteur ") + Captain() +
                " de harceler nos ennemis, en particulier les " + Row(kEnemyPlurals, d.second) +
                Text_ToCp1252(" sur les sept mers pour la durée des guerres présentes, à condition que le dit "
                              "marin nous verse un cinquième de la valeur de chaque prise.")};
}

DocumentText AmnestyText(const LogbookDocument& d) {
    return {Row(kCountries, d.first) + ":\n\n",
            "Le capitaine " + Captain() +
                Text_ToCp1252(" doit être gracié et relâché sur-le-champ sans aucune forme de sanction pour tout "
                              "meurtre, vol, acte de piraterie et autres crimes qu'il ait pu commettre.")};
}

DocumentText PropertyText(const LogbookDocument& d) {
    return {TownName(d.first) + ":\n\n",
            Text_ToCp1252("La présente atteste que son porteur, le capitaine ") + Captain() +
                Text_ToCp1252(" est le propriétaire légal d'une ravissante maison rénovée dans la ville connue à "
                              "ce jour sous le nom de ") +
                TownName(d.first)};
}

DocumentText TradeText(const LogbookDocument& d) {
    return {TownName(d.first) + ":\n\n",
            "Nous, marchands du port de " + TownName(d.first) +
                Text_ToCp1252(", consentons par reconnaissance envers les services rendus à vendre nos "
                              "marchandises au porteur de ce document avec un réduction d'un quart du prix.")};
}

// The adjective of the nation governing the town this year, as the introduction names its ports.
std::string GovernorNationAdjective(uint32_t town) {
    const size_t row = std::min<size_t>(town, gGovernorYears.size() - 1);
    // The governor table has one row per town and one column per year slot from Econ_YearSlot; a
    // negative nation reads the first adjective.
    const int8_t nation = gGovernorYears[row][static_cast<size_t>(Econ_YearSlot(gDate.year))].nation;
    return gNationAdjectives[std::clamp<size_t>(static_cast<size_t>(std::max<int8_t>(nation, 0)), 0,
                                                gNationAdjectives.size() - 1)];
}

std::string Addressee(uint32_t town, uint32_t variant) {
    // Variant 0 addresses the town's governor, 1 the ports of the governing nation and 2 the
    // town's inhabitants; any other variant adds nothing.
    switch (variant) {
        case 0: return "le gouverneur de " + TownName(town);
        case 1: return GovernorNationAdjective(town) + " ports.";
        case 2: return "les habitants de " + TownName(town);
        default: return {};
    }
}

DocumentText KeyedText(const LogbookDocument& d) {
    if (d.second == kHonourTopic) {
        return {{},
                Text_ToCp1252("La présente atteste que le capitaine ") + Captain() +
                    Text_ToCp1252(" est déclaré citoyen d'honneur de la ville de ") + TownName(d.first) + "."};
    }
    // Without a governorReply hook the topic text is empty, and only the addressee shows.
    const auto reply = gRuntimeHooks.governorReply;
    const std::string topic = reply ? std::string(reply(static_cast<int32_t>(d.second))) : std::string();
    return {"LETTRE D'INTRODUCTION", topic + Addressee(d.first, d.third)};
}

DocumentText Compose(const LogbookDocument& d) {
    switch (d.kind) {
        case DocumentKind::Marque: return LetterOfMarqueText(d);
        case DocumentKind::Amnesty: return AmnestyText(d);
        case DocumentKind::Property: return PropertyText(d);
        case DocumentKind::Trade: return TradeText(d);
        case DocumentKind::Keyed: return KeyedText(d);
    }
    // Reached only for a kind value outside the enum, and gives empty texts.
    return {};
}

void SetPageText(UiWindow* window, int32_t id, const std::string& text) {
    UiElement* element = Ui_FindWindowElement(window, id);
    if (!element) return;
    // The heap text is flagged and allocated with room for the terminator before the text is set.
    element->flags |= EF_HEAP_TEXT;
    Ui_AllocHeapText(element, text.size() + 1);
    Ui_SetElementText(element, text.c_str(), true);
}

// Rebuilds the whole list just to count it, so the count matches what OpenLetters shows.
int32_t DocumentCount() { return static_cast<int32_t>(CollectDocuments().size()); }

// The page value kept within the documents held.
int32_t ShownDocument(int32_t total) { return std::clamp(Logbook_PageValue(), 0, std::max(total - 1, 0)); }

void OpenLetters(UiWindow* window) {
    const std::vector<LogbookDocument> documents = CollectDocuments();
    const int32_t total = static_cast<int32_t>(documents.size());
    // With no documents the page keeps whatever its elements already show.
    if (total == 0) return;
    // Example: a page value of 9 with 4 documents shows the fourth document, with the counter "4 /
    // 4".
    const int32_t shown = ShownDocument(total);
    char counter[32];
    std::snprintf(counter, sizeof counter, "%d %s %d", shown + 1, "/", total);
    SetPageText(window, LT_COUNTER, counter);
    const DocumentText text = Compose(documents[static_cast<size_t>(shown)]);
    SetPageText(window, LT_HEADING, text.heading);
    SetPageText(window, LT_BODY, text.body);
}

void TurnLetter(bool next) {
    // The count is taken again here, so a turn follows any change made since the page opened.
    const int32_t total = DocumentCount();
    const int32_t value = ShownDocument(total);
    // At the last document next stays where it is, and at the first previous does the same; either
    // way the page reopens with that value.
    if (next)
        Logbook_Open(LOGBOOK_LETTERS, value + 1 < total ? value + 1 : value);
    else
        Logbook_Open(LOGBOOK_LETTERS, value > 0 ? value - 1 : value);
}
}  // namespace

int Logbook_LettersHandler(UiEvent* event) {
    if (event->code == UIEV_OPENED) OpenLetters(event->window);
    // The opened and activated checks are separate; activating the previous or next element turns
    // the letter.
    if (event->code == UIEV_ACTIVATED && event->element) {
        if (event->element->id == LT_PREVIOUS) TurnLetter(false);
        if (event->element->id == LT_NEXT) TurnLetter(true);
    }
    return 0;
}
