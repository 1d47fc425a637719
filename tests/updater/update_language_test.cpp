/*
 * Checks that Upd_Language maps each language number to its window title, program file, key store
 * path, button labels, readme name and messages. Each table row is compared field by field, with
 * SCOPED_TRACE naming the number, so a failure says which language broke.
 */
#include "updater/update_language.h"

#include <gtest/gtest.h>

#include "updater/update_buttons.h"

namespace {
// One expected UpdLanguage per language number; an empty readme means the language writes none.
struct LanguageCase {
    int number;
    const char* title;
    const char* program;
    const char* key;
    const char* install;
    const char* exit;
    const char* readme;
    const char* done;
};

// Numbers 0 and 11 get the same strings as 9, except that they have no readme. Number 10 has its
// own labels but 9's title and success message, and no readme.
const LanguageCase kCases[] = {
    {7, "Salzbrinne Update v6.0", "Salzbrinne.exe", "SOFTWARE\\Greenbarn Works\\Salzbrinne", "Installieren",
     "Verlassen", "ReadMe.rtf", "Salzbrinne Update wurde erfolgreich ausgeführt."},
    {10, "Brinemark Update v6.0", "Brinemark.exe", "SOFTWARE\\Greenbarn Works\\Brinemark", "Instalar", "Salir", "",
     "Brinemark has been successfully updated."},
    {12, "Marebrune Update v6.0", "Marebrune.exe", "SOFTWARE\\Greenbarn Works\\Marebrune", "Installer", "Quitter",
     "Lisezmoi.rtf", "Marebrune a été mis à jour correctement."},
    {16, "Brinemark Aggiornamento v6.0", "Brinemark.exe", "SOFTWARE\\Greenbarn Works\\Brinemark", "Installa", "Esci",
     "ReadMe.rtf", "Brinemark è stato aggiornato con successo."},
    {9, "Brinemark Update v6.0", "Brinemark.exe", "SOFTWARE\\Greenbarn Works\\Brinemark", "Install", "Exit",
     "ReadMe.rtf", "Brinemark has been successfully updated."},
    {0, "Brinemark Update v6.0", "Brinemark.exe", "SOFTWARE\\Greenbarn Works\\Brinemark", "Install", "Exit", "",
     "Brinemark has been successfully updated."},
    {11, "Brinemark Update v6.0", "Brinemark.exe", "SOFTWARE\\Greenbarn Works\\Brinemark", "Install", "Exit", "",
     "Brinemark has been successfully updated."},
};

TEST(UpdLanguage, NamesLabelsAndReadmeByLanguageNumber) {
    for (const LanguageCase& c : kCases) {
        SCOPED_TRACE(c.number);
        UpdLanguage lang = Upd_Language(c.number);
        EXPECT_EQ(lang.title, c.title);
        EXPECT_EQ(lang.programFile, c.program);
        EXPECT_EQ(lang.registryKey, c.key);
        EXPECT_EQ(lang.installLabel, c.install);
        EXPECT_EQ(lang.exitLabel, c.exit);
        EXPECT_EQ(lang.readmeFile, c.readme);
        EXPECT_EQ(lang.updateDone, c.done);
        // The built-in typeface draws every label.
        EXPECT_TRUE(Upd_CanDrawLabel(lang.installLabel));
        EXPECT_TRUE(Upd_CanDrawLabel(lang.exitLabel));
    }
}

TEST(UpdLanguage, MessagesOfEachLanguage) {
    struct MessageCase {
        int number;
        const char* notFound;
        const char* failed;
    };
    // Number 3 appears in no other table and gets the same two messages as 10.
    const MessageCase cases[] = {
        {7,
         "Salzbrinne kann nicht gefunden werden. Bitte vergewissern Sie sich vor dem Starten des "
         "Updates, daß das Spiel ordnungsgemäß installiert wurde.",
         "Während des Update-Prozesses ist ein Fehler aufgetreten. Bitte überprüfen Sie den "
         "verfügbaren Speicherplatz auf der Festplatte."},
        {12,
         "Impossible de trouver Marebrune. Assurez vous qu'il est bien installé avant "
         "d'installer la mise > à jour.",
         "La mise à jour n'a pas pu se dérouler correctement, vérifiez l'espace libre sur le "
         "disque dur."},
        {16,
         "Impossibile localizzare Brinemark. Assicurati che il gioco sia installato correttamente "
         "prima di lanciare l'aggiornamento.",
         "Si è verificato un problema durante l'aggiornamento dei file: controlla lo spazio "
         "disponibile su disco."},
        {10,
         "Unable to find Brinemark, Please make sure the game is installed correctly before "
         "running this update.",
         "There was a problem updating the file, please check disk space."},
        {3,
         "Unable to find Brinemark, Please make sure the game is installed correctly before "
         "running this update.",
         "There was a problem updating the file, please check disk space."},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.number);
        UpdLanguage lang = Upd_Language(c.number);
        EXPECT_EQ(lang.gameNotFound, c.notFound);
        EXPECT_EQ(lang.updateFailed, c.failed);
    }
    // The default language number is 12, the one whose texts the window tests check.
    EXPECT_EQ(kUpdDefaultLanguage, 12);
}
}  // namespace
