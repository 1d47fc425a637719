#pragma once
// The installer's texts and names by its language number (fixed when the program is built):
// 7 German, 10 Spanish button labels with the English texts, 12 French, 16 Italian, any other
// number English. Texts are UTF-8 here and become Windows-1252 on their way to the back-end.
#include <string_view>

struct UpdLanguage {
    std::string_view title;        // window title, also the caption of the result messages
    std::string_view programFile;  // the game program's file name in the game's folder
    std::string_view registryKey;  // the key store key that holds the game's folder
    std::string_view installLabel;
    std::string_view exitLabel;
    std::string_view readmeFile;  // empty: no readme is written
    std::string_view gameNotFound;
    std::string_view updateFailed;
    std::string_view updateDone;
};

// The language number this build carries unless the build names another.
constexpr int kUpdDefaultLanguage = 12;

// The value under the language's key that holds the game's folder.
constexpr std::string_view kUpdFolderValue = "PATH";
// Reported in every language when the key store has no folder for the game.
constexpr std::string_view kUpdNotInstalledText = "You need Brinemark to be installed.";
constexpr std::string_view kUpdNotInstalledCaption = "Error";

UpdLanguage Upd_Language(int number);
