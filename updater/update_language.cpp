/*
 * Builds the installer's texts, file names and key store keys for a language number. Make places
 * its arguments and the chosen message set into UpdLanguage by position. Its argument list must
 * therefore follow the order of UpdLanguage's fields, or texts land in the wrong fields.
 */
#include "updater/update_language.h"

namespace {
// One set of the three result messages; the English set is shared by more than one language
// number.
struct Messages {
    std::string_view gameNotFound;
    std::string_view updateFailed;
    std::string_view updateDone;
};

constexpr Messages kGerman{
    "Salzbrinne kann nicht gefunden werden. Bitte vergewissern Sie sich vor dem Starten des "
    "Updates, daß das Spiel ordnungsgemäß installiert wurde.",
    "Während des Update-Prozesses ist ein Fehler aufgetreten. Bitte überprüfen Sie den "
    "verfügbaren Speicherplatz auf der Festplatte.",
    "Salzbrinne Update wurde erfolgreich ausgeführt."};

constexpr Messages kFrench{
    "Impossible de trouver Marebrune. Assurez vous qu'il est bien installé avant d'installer la "
    "mise > à jour.",
    "La mise à jour n'a pas pu se dérouler correctement, vérifiez l'espace libre sur le disque "
    "dur.",
    "Marebrune a été mis à jour correctement."};

constexpr Messages kItalian{
    "Impossibile localizzare Brinemark. Assicurati che il gioco sia installato correttamente "
    "prima di lanciare l'aggiornamento.",
    "Si è verificato un problema durante l'aggiornamento dei file: controlla lo spazio "
    "disponibile su disco.",
    "Brinemark è stato aggiornato con successo."};

constexpr Messages kEnglish{
    "Unable to find Brinemark, Please make sure the game is installed correctly before running "
    "this update.",
    "There was a problem updating the file, please check disk space.", "Brinemark has been successfully updated."};

constexpr std::string_view kEnglishTitle = "Brinemark Update v6.0";
constexpr std::string_view kBrinemarkProgram = "Brinemark.exe";
// The English, Spanish-labelled and Italian entries all use this program name and this key, so
// they install the same program.
constexpr std::string_view kBrinemarkKey = "SOFTWARE\\Greenbarn Works\\Brinemark";

UpdLanguage Make(std::string_view title, std::string_view program, std::string_view key, std::string_view install,
                 std::string_view exit, std::string_view readme, const Messages& m) {
    return {title, program, key, install, exit, readme, m.gameNotFound, m.updateFailed, m.updateDone};
}
}  // namespace

UpdLanguage Upd_Language(int number) {
    switch (number) {
        case 7:
            return Make("Salzbrinne Update v6.0", "Salzbrinne.exe", "SOFTWARE\\Greenbarn Works\\Salzbrinne",
                        "Installieren", "Verlassen", "ReadMe.rtf", kGerman);
        // Number 10 takes its title, program, key and messages from the English set and writes no
        // readme; only its button labels differ.
        case 10: return Make(kEnglishTitle, kBrinemarkProgram, kBrinemarkKey, "Instalar", "Salir", "", kEnglish);
        case 12:
            return Make("Marebrune Update v6.0", "Marebrune.exe", "SOFTWARE\\Greenbarn Works\\Marebrune", "Installer",
                        "Quitter", "Lisezmoi.rtf", kFrench);
        case 16:
            return Make("Brinemark Aggiornamento v6.0", kBrinemarkProgram, kBrinemarkKey, "Installa", "Esci",
                        "ReadMe.rtf", kItalian);
        default:
            // Any number not listed falls back to English, and among those only 9 writes a readme.
            return Make(kEnglishTitle, kBrinemarkProgram, kBrinemarkKey, "Install", "Exit",
                        number == 9 ? "ReadMe.rtf" : "", kEnglish);
    }
}
