#include "tools/demo_governor_texts.h"

#include <array>

#include "engine/files/game_folder.h"
#include "portservices/gov_talk.h"
#include "runtime/text_scan.h"

namespace {
constexpr std::array<const char*, 20> kTitles = {
    "Gouverneur",     "Vice-roi",      "Capitaine general", "Lieutenant",  "Intendant", "Alcade",
    "Corregidor",     "Commandant",    "Chef du conseil",   "Maire",       "Seigneur",  "Amiral",
    "Marechal",       "Conseiller",    "Chancelier",        "Commissaire", "President", "Juge",
    "Chef de guerre", "Chef de tribu",
};

constexpr std::array<const char*, 13> kReplies = {
    "Je vous remercie, capitaine.",
    "Votre lettre de marque est accordee.",
    "Je ne puis rien pour vous.",
    "Revenez quand vous aurez fait vos preuves.",
    "Le roi vous fait noble.",
    "Voici votre recompense.",
    "Vos prisonniers seront bien gardes.",
    "Cette terre est a vous.",
    "Le traite de commerce est signe.",
    "L'amnistie vous est accordee.",
    "Hors de ma vue !",
    "Gardes ! Arretez cet homme !",
    "Votre mission est accomplie.",
};

std::string Numbered(const char* stem, size_t i) { return std::string(stem) + " " + std::to_string(i + 1) + "."; }
}  // namespace

std::vector<std::string> DemoGovernor_Texts(int table) {
    const GovTextFile& file = kGovTextFiles[static_cast<size_t>(table)];
    std::vector<std::string> lines;
    for (size_t i = 0; i < file.slots; ++i) {
        if (table == kGovTextTitles) {
            lines.emplace_back(kTitles[i]);
        } else if (table == kGovTextReplies) {
            lines.emplace_back(kReplies[i]);
        } else {
            lines.push_back(Numbered("Bienvenue, capitaine, parole", i));
        }
    }
    return lines;
}

bool DemoGovernor_WriteFiles() {
    File_CreateFolder("Data");
    File_CreateFolder("Data/GovernorText");
    for (int t = 0; t < kGovTextTableCount; ++t) {
        const std::vector<std::string> lines = DemoGovernor_Texts(t);
        if (!Econ_WriteText(kGovTextFiles[static_cast<size_t>(t)].path, GovTalk_EncodeTexts(lines))) return false;
    }
    return true;
}
