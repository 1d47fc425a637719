/*
 * Checks that after Port_InitTexts, Port_Text returns each port string by its id as Windows-1252
 * bytes, such as \xE9 for é and \xE0 for à. Two long messages are checked only by their opening
 * words. An id at the end of the table gives an empty string.
 */
#include "runtime/port_texts.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// The entries keep their places and their Windows-1252 bytes, the misspelt fruit stores included.
TEST(PortTexts, EntriesSitInTheirOrderAsWindows1252) {
    Port_InitTexts();
    struct Case {
        PortTextId id;
        const char* text;
    };
    const Case cases[] = {
        {PORT_TEXT_CRUISE, "CROISER"},
        {PORT_TEXT_ANCHOR, "MOUILLER"},
        {PORT_TEXT_TOWN_NAME, "Nom de la ville :"},
        {PORT_TEXT_ABANDON, "Les abandonner"},
        {PORT_TEXT_OPEN_FLEET_SCREEN,
         "Ouvrir l'\xE9"
         "cran Flotte"},
        {PORT_TEXT_EMBARK, "Embarquer"},
        {PORT_TEXT_RATION_STORES, "R\xE9serves de ration"},
        {PORT_TEXT_FRUIT_STORES, "R\xE9srves de fruits"},
        {PORT_TEXT_CATTLE_STORES, "R\xE9serves de b\xE9tail"},
        {PORT_TEXT_CONTINUE_VOYAGE, "CONTINUER LE VOYAGE"},
        {PORT_TEXT_SHIPS_AT_QUAY,
         "Vous avez %d navire(s) \xE0 quai qui ne peuvent pas appareiller, que comptez-vous faire ?"},
        {PORT_TEXT_WEATHER, "M\xE9t\xE9o"},
        {PORT_TEXT_HOSTILE, "Hostile"},
        {PORT_TEXT_FRIENDLY, "Friendly"},
        {PORT_TEXT_VERY_FRIENDLY, "Tr\xE8s amical"},
        {PORT_TEXT_NATIONALITY, "Nationality"},
        {PORT_TEXT_LEAVE, "Laisser"},
        {PORT_TEXT_YOU_HAVE, "Vous avez"},
        {PORT_TEXT_SHIPS_CANNOT_SAIL, "navire(s) au port qui ne peut(peuvent) appareiller."},
    };
    // Streaming c.id names the failing entry's id in the failure message.
    for (const Case& c : cases) EXPECT_EQ(std::string(Port_Text(c.id)), c.text) << c.id;
    // rfind with position 0 returns 0 only when the text begins with the given words.
    EXPECT_EQ(std::string(Port_Text(PORT_TEXT_QUAY_LEFT_BEHIND)).rfind("Vous avez abandonn\xE9 des hommes", 0), 0u);
    EXPECT_EQ(std::string(Port_Text(PORT_TEXT_QUAY_TOO_MUCH)).rfind("Il y a trop d'hommes", 0), 0u);
    EXPECT_STREQ(Port_Text(PORT_TEXT_COUNT), "") << "no entry past the table";
}
}  // namespace
