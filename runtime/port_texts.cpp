/*
 * Holds the port screen's texts. The first entries are set where the table is defined;
 * Port_InitTexts fills those from PORT_TEXT_EMBARK onward, and Port_Text reads any entry by id.
 */
#include "runtime/port_texts.h"

#include <array>

namespace {

// Entries without an initializer start null until Port_InitTexts runs.
std::array<const char*, PORT_TEXT_COUNT> gPortTexts = {
    "CROISER",
    "MOUILLER",
    "Nom de la ville :",
    "Vous avez abandonn\xE9 des hommes et/ou des marchandises sur le quai. Si vous quittez le port, ils seront "
    "perdus. Il vous faut ouvrir l'\xE9"
    "cran Flotte pour les charger \xE0 bord de vos vaisseaux. Que souhaitez-vous faire ?",
    "Les abandonner",
    "Ouvrir l'\xE9"
    "cran Flotte",
};
}  // namespace

void Port_InitTexts() {
    // Entry i of this list lands at PORT_TEXT_EMBARK + i. Calling the function again rewrites the
    // same pointers.
    constexpr std::array<const char*, PORT_TEXT_COUNT - PORT_TEXT_EMBARK> kFilled = {
        "Embarquer",
        "Il y a trop d'hommes et/ou marchandises sur le quai. Votre flotte ne peut tout embarquer. Que souhaitez-vous "
        "faire ?",
        "R\xE9serves de ration",
        "R\xE9serves de rhum",
        "R\xE9srves de fruits",
        "R\xE9serves de b\xE9tail",
        "CONTINUER LE VOYAGE",
        "Vous avez %d navire(s) \xE0 quai qui ne peuvent pas appareiller, que comptez-vous faire ?",
        "L\xE9gendes de la carte",
        "M\xE9t\xE9o",
        "Tr\xE9sor enfoui",
        "Journal de bord",
        "Hostile",
        "Friendly",
        "Tr\xE8s amical",
        "Garnison",
        "Nationality",
        "Laisser",
        "Vous avez",
        "navire(s) au port qui ne peut(peuvent) appareiller.",
    };
    for (size_t i = 0; i < kFilled.size(); ++i) gPortTexts[PORT_TEXT_EMBARK + i] = kFilled[i];
}

const char* Port_Text(PortTextId id) {
    // An id past the table or a null entry gives an empty string, so callers never get null, even
    // before the table is filled.
    const char* text = id < PORT_TEXT_COUNT ? gPortTexts[id] : nullptr;
    return text ? text : "";
}
