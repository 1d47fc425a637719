/*
 * Composes and shows the parchment a governor hands over. CurrentNames gathers the captain's name,
 * the name of this year's governor of the current town, the town's name, and whether that governor
 * signs for the Commonwealth. Compose then picks the title, body and signature for the document
 * kind, converting the French texts from UTF-8 to Windows-1252 while appending the names as
 * stored. The document window composes from gGovTalk.documentKind when it opens, copies the body
 * into the shared state and sets its three text elements. A kind with no text leaves the window's
 * texts unchanged.
 */
#include "portservices/gov_documents.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "economy/year_records.h"
#include "engine/core/text.h"
#include "engine/ui/ui_element.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_windows.h"
#include "portservices/gov_audience.h"
#include "portservices/gov_audience_rules.h"
#include "portservices/gov_talk.h"
#include "portservices/gov_talk_state.h"
#include "portservices/service_elements.h"
#include "runtime/campaign.h"
#include "runtime/port_kit.h"
#include "runtime/towns.h"

namespace gov_documents {
enum DocumentElement : int32_t { DOC_TITLE = 2, DOC_SIGNATURE = 4, DOC_BODY = 10 };
// Years, inclusive, in which a British governor signs for the Commonwealth.
constexpr int kCommonwealthFirst = 1649;
constexpr int kCommonwealthLast = 1660;
// Only this office level adds the town's name to the title.
constexpr int kOfficeWithTown = 3;
// Indexed by enemy nation 0 to 4.
constexpr std::array<const char*, 5> kEnemyPlurals = {"anglais", "français", "espagnols", "hollandais", "danois"};
constexpr const char* kIntroduction = "LETTRE D'INTRODUCTION";
constexpr const char* kCrown = " au nom de la couronne.";
constexpr const char* kHarrowby = " au nom de Harrowby.";
constexpr const char* kColonialArmies = " au nom des armées coloniales de la couronne";

// With no governor or town, the names stay empty and commonwealth stays false.
struct Names {
    std::string captain;
    std::string governor;
    std::string town;
    bool commonwealth = false;
};

// Stops at the first NUL or after size bytes, whichever comes first, because the fields may lack a
// terminator.
std::string Bounded(const char* text, size_t size) { return {text, strnlen(text, size)}; }

Names CurrentNames() {
    Names names;
    names.captain = Bounded(gCampaign.captainName, sizeof gCampaign.captainName);
    const GovernorYearRecord* governor = GovTalk_Governor();
    if (governor) {
        names.governor = Bounded(governor->name, sizeof governor->name);
        names.commonwealth = GovTalk_Commonwealth(governor->nation, gDate.year);
    }
    if (GovTalk_Town() >= 0) names.town = gTownNames[static_cast<size_t>(GovTalk_Town())];
    return names;
}

// The texts below are written in UTF-8 and go out in Windows-1252, as the names already are.
GovDocument Utf8(const char* title, const std::string& body, const std::string& signature) {
    // Only the title is converted here, so body and signature must already be in Windows-1252.
    return {Text_ToCp1252(title), body, signature};
}
std::string Cp(const char* utf8) { return Text_ToCp1252(utf8); }

std::string OfficeTitle(const Names& names) {
    // The office title text is chosen by gGovTalk.level.
    std::string office(GovTalk_Text(kGovTextTitles, gGovTalk.level));
    // At level 3, the town name and a trailing apostrophe are appended directly to the title.
    if (gGovTalk.level == kOfficeWithTown) office += names.town + "'";
    return office;
}

// The townsfolk and nation letters change their wording under the Commonwealth, and the nation
// letter also changes its title; any other kind reaching here gets the personal letter.
GovDocument Introduction(int8_t kind, const Names& n) {
    const bool cw = n.commonwealth;
    if (kind == GOV_DOC_INTRO_TOWNSFOLK)
        return Utf8(kIntroduction,
                    Cp(cw ? "Le porteur de cette lettre est un capitaine et un gentleman digne de foi. Tâchez de lui "
                            "apporter toute l'aide et le secours qu'il puisse requérir. Dieu bénisse le "
                            "Lord-protecteur "
                          : "Le porteur de cette lettre est un capitaine et un gentleman digne de foi. Tâchez de lui "
                            "apporter toute l'aide et le secours qu'il pourra requérir. Dieu bénisse la couronne."),
                    n.governor);
    if (kind == GOV_DOC_INTRO_NATION)
        return Utf8(cw ? "A tous les bons et loyaux sujets britanniques" : kIntroduction,
                    Cp(cw ? "Le porteur de cette lettre est à la fois un ami, un allié et un patriote. Tâchez de lui "
                            "apporter toute l'aide et le secours qu'il puisse requérir. Dieu bénisse le "
                            "Lord-protecteur"
                          : "Le porteur de cette lettre est à la fois un ami, un allié et un patriote. Tâchez de lui "
                            "apporter toute l'aide et le secours qu'il pourra requérir. Dieu bénisse la couronne."),
                    n.governor);
    return Utf8(kIntroduction,
                Cp("Ce capitaine est un noble personnage et un ami cher à mon cœur. Je vous remercie de lui adresser "
                   "la considération dont je sais que vous feriez preuve envers ma personne. "),
                n.governor);
}

GovDocument LetterOfMarque(const Names& n) {
    const GovernorYearRecord* governor = GovTalk_Governor();
    // Composing a letter of marque writes the chosen enemy into gGovTalk.enemyNation. Without a
    // governor, the enemy is picked as for a nation outside the table, which gives 2.
    gGovTalk.enemyNation = GovTalk_EnemyNation(governor ? governor->nation : -1);
    // The index is clamped to 0..4 before it selects one of the five plurals.
    const auto enemy = static_cast<size_t>(std::clamp<int8_t>(gGovTalk.enemyNation, 0, 4));
    return Utf8("LETTRE DE MARQUE ET DE REPRESAILLES",
                Cp("Sachez que nous avons accordé permission à notre serviteur ") + n.captain +
                    Cp(" de harceler nos ennemis, en particulier les ") + Cp(kEnemyPlurals[enemy]) +
                    Cp(" sur les sept mers pour la durée des guerres présentes, à condition que le dit marin nous "
                       "verse un cinquième de la valeur de chaque prise."),
                n.governor + (n.commonwealth ? kHarrowby : kCrown));
}

GovDocument ArmsContract(const Names& n) {
    const char* agents = n.commonwealth ? "Les agents de Lord Harrowby fourniront vingt mousquets au bon capitaine "
                                        : "Les agents de la couronne fourniront vingt mousquets au bon capitaine ";
    return Utf8("CONTRAT DE VENTE D'ARMES",
                Cp(agents) + n.captain +
                    Cp(", pour une modeste somme fixée bien en deçà des cours commerciaux. Le bon capitaine "
                       "s'engage par la présente à ne dénoncer aucun terme de ce contrat "),
                n.governor + Cp(n.commonwealth ? "au nom de l'armée du Commonwealth" : kColonialArmies));
}

std::optional<GovDocument> Compose(int8_t kind, const Names& n) {
    switch (kind) {
        case GOV_DOC_INTRO_TOWNSFOLK:
        case GOV_DOC_INTRO_NATION:
        case GOV_DOC_INTRO_GOVERNOR: return Introduction(kind, n);
        case GOV_DOC_AMNESTY:
            return Utf8("AMNISTIE",
                        Cp("Le capitaine ") + n.captain +
                            Cp(" doit être gracié et relâché sur-le-champ sans aucune forme de sanction pour tout "
                               "meurtre, vol, acte de piraterie et autres crimes qu'il ait pu commettre."),
                        n.governor + kCrown);
        case GOV_DOC_LETTER_OF_MARQUE: return LetterOfMarque(n);
        case GOV_DOC_ARMS_CONTRACT: return ArmsContract(n);
        case GOV_DOC_TREASURE_MAP:
            return Utf8("LA POSITION D'UN FABULEUX TRESOR",
                        Cp("Ce document indique l'enplacement d' un trésor enfoui par un grand héros de la confrérie "
                           "de la côte, qui n'en a plus l'utilité."),
                        Cp("Un présent de la part de ") + n.governor);
        case GOV_DOC_TRADE_AGREEMENT:
            return Utf8("ACCORD DE TRANSACTION SPECIALE",
                        Cp("Nous, marchands du port de ") + n.town +
                            Cp(", consentons par reconnaissance envers les services rendus à vendre nos marchandises "
                               "au porteur de ce document avec un réduction d'un quart du prix."),
                        n.governor + ", au nom de tous les marchands de " + n.town);
        case GOV_DOC_OFFICE:
            return Utf8("TITRE DE FONCTIONS",
                        Cp("Le porteur de ce document est l'unique et mandaté ") + OfficeTitle(n) +
                            Cp(" et doit recevoir tout le respect et l'assistance dus à ses fonctions. En attendant "
                               "d'intégrer ses fonctions, le porteur recevra une somme d'argent pour compenser ses "
                               "dépenses et son temps."),
                        n.governor + Cp(n.commonwealth ? kHarrowby : ", par l'autorité de la couronne "));
        case GOV_DOC_TROOP_TRANSFER:
            return Utf8("BILLET DE TRANSFERT",
                        Cp("Le présent billet autorise le transfert d'un détachement de soldats entraînés et de leurs "
                           "armes respectives sous le commandement du capitaine ") +
                            n.captain +
                            Cp(".  Le dit capitaine devra assurer le ravitaillement de ces hommes en vivres et "
                               "munitions et sera tenu responsable des actes des hommes placés sous son "
                               "commandement."),
                        n.governor + Cp(kColonialArmies));
        case GOV_DOC_PROPERTY:
            return Utf8("TITRE DE PROPRIETE",
                        Cp("La présente atteste que son porteur, le capitaine ") + n.captain +
                            Cp(" est le propriétaire légal d'une ravissante maison rénovée dans la ville connue à ce "
                               "jour sous le nom de ") +
                            n.town,
                        n.governor + " au nom du bureau des titres");
        case GOV_DOC_HONOURS:
            return Utf8("HONNEURS DE LA VILLE",
                        Cp("La présente atteste que le capitaine ") + n.captain +
                            Cp(" est déclaré citoyen d'honneur de la ville de ") + n.town,
                        n.governor + Cp(" et jouit de tous les privilèges de cette condition  au nom de tous les "
                                        "habitants"));
        // Any kind not listed yields nullopt, and the document window then keeps whatever texts it
        // had.
        default: return std::nullopt;
    }
}

// The body is kept in the audience state, cut at its capacity.
void ShowDocument(UiWindow* window, const GovDocument& document) {
    auto& body = gGovTalk.documentBody;
    // At most the buffer size minus one is copied before the terminator, so an overlong body is
    // cut; title and signature are shown from the composed strings.
    const size_t length = std::min(document.body.size(), body.size() - 1);
    std::memcpy(body.data(), document.body.data(), length);
    body[length] = '\0';
    Port_SetText(window, DOC_TITLE, document.title.c_str());
    Port_SetText(window, DOC_BODY, body.data());
    Port_SetText(window, DOC_SIGNATURE, document.signature.c_str());
}
}  // namespace gov_documents

bool GovTalk_Commonwealth(int8_t nation, int year) {
    // A British governor in 1655 gives true and in 1661 false; other nations are never
    // Commonwealth.
    return nation == kNationBritish && year >= gov_documents::kCommonwealthFirst &&
           year <= gov_documents::kCommonwealthLast;
}

std::optional<GovDocument> GovTalk_ComposeDocument(int8_t kind) {
    return gov_documents::Compose(kind, gov_documents::CurrentNames());
}

int GovTalk_DocumentHandler(UiEvent* event) {
    // The document is composed from gGovTalk.documentKind at opening, so that kind must be set
    // before the window opens.
    if (event->code == UIEV_OPENED) {
        if (const auto document = GovTalk_ComposeDocument(gGovTalk.documentKind))
            gov_documents::ShowDocument(event->window, *document);
    } else if (event->code == UIEV_CLOSE_REQUEST) {
        Ui_CloseWindow(event->window);
    }
    return 0;
}
