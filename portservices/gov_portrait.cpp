/*
 * Works out the current town's governor's portrait code and builds the paths of the speech files
 * for his greeting, reaction and farewell. Every public call reads the governor-year record of the
 * current town for this year, or an empty record away from a town, and looks at his kind, leader
 * value, nation, flag bit 0, disposition and name. The portrait code comes from the nation,
 * leader, pirate or soldier tables, indexed by a number drawn from the name.
 * GovTalk_PlayPortraitClip turns that code into a clip path, stores it in gGovTalk and starts the
 * clip. Speech paths sit under the speech root in per-nation folders, and the result is an empty
 * string wherever no file applies.
 */
#include "portservices/gov_portrait.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "economy/year_records.h"
#include "engine/core/random.h"
#include "portservices/gov_talk_state.h"
#include "runtime/campaign.h"
#include "runtime/clock.h"
#include "runtime/towns.h"

namespace {
// Each portrait table row holds one code for each index 0..19 that PortraitIndex can return.
constexpr int kPortraitRows = 20;
using PortraitRow = std::array<int8_t, kPortraitRows>;

// By nation 0..4 (British, French, Spanish, Dutch, Danish); a nation past the table takes its last row.
constexpr std::array<PortraitRow, 5> kNationPortraits = {{
    {3, 10, 12, 14, 15, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 30, 12, 26, 19},
    {3, 5, 8, 9, 10, 12, 14, 15, 17, 18, 19, 21, 22, 23, 24, 25, 26, 28, 30, 8},
    {3, 5, 9, 10, 12, 14, 15, 18, 19, 21, 22, 23, 24, 25, 26, 27, 28, 30, 9, 22},
    {8, 3, 5, 8, 9, 10, 12, 14, 15, 17, 18, 19, 21, 22, 23, 24, 25, 26, 28, 30},
    {9, 3, 5, 9, 10, 12, 14, 15, 18, 19, 21, 22, 23, 24, 25, 26, 28, 30, 18, 26},
}};
constexpr PortraitRow kLeaderPortraits = {2, 4, 6, 7, 11, 12, 13, 14, 15, 16, 29, 33, 33, 2, 4, 11, 13, 15, 16, 6};
constexpr std::array<int8_t, 2> kPiratePortraits = {16, 31};   // even n, odd n
constexpr std::array<int8_t, 2> kSoldierPortraits = {25, 32};  // even n, odd n

// Kinds 0..kLastPlainKind are the plain kinds with reaction words; the soldier and pirate kinds
// take their own folders and files.
constexpr uint8_t kKindSoldier = 6;
constexpr uint8_t kKindPirate = 8;
constexpr uint8_t kLastPlainKind = 5;
constexpr int kSpeechNations = 5;

constexpr const char* kSpeechRoot = "Audio\\Speech\\";
constexpr std::array<const char*, kSpeechNations> kGovernorFolders = {
    "ENGLISHGOVERNOR", "FRENCHGOVERNOR", "SPANISHGOVERNOR", "DUTCHGOVERNOR", "DANISHGOVERNOR"};
constexpr std::array<const char*, kSpeechNations> kSoldierFolders = {"ENGLISHSOLDIER", "FRENCHSOLDIER",
                                                                     "SPANISHSOLDIER", "DUTCHSOLDIER", "DANISHSOLDIER"};
// The English soldier's greeting alone lies in a folder of its own.
constexpr const char* kEnglishSoldierGreetingFolder = "ENGSOLDIER";
// The letter for nation n goes in front of every file name in that nation's folder.
constexpr std::array<char, kSpeechNations> kNationLetters = {'e', 'f', 's', 'n', 'd'};
// The reaction words by kind 0..5: coward, proud, warlike, lawful, greedy, dishonest.
constexpr std::array<const char*, 6> kReactionWords = {"cow", "pr", "wa", "la", "gre", "dis"};
// Pirate reaction files of classes 2..6, without and with flag bit 0.
constexpr std::array<const char*, 5> kPirateReactions = {"pir4", "pir5", "pir6", "pir51", "pir61"};
constexpr std::array<const char*, 5> kPirateFlaggedReactions = {"pir2", "pir3", "pir4", "pir5", "pir6"};

bool IsLeader(const GovernorYearRecord& g) { return g.leader >= 1; }
bool HasFlagBit(const GovernorYearRecord& g) { return (g.flags & 1) != 0; }
// Checked before a nation indexes the folder or letter arrays, since they hold only five entries.
bool SpeechNation(const GovernorYearRecord& g) { return g.nation >= 0 && g.nation < kSpeechNations; }

// The governor's name's length plus its first byte, signed, % 10; folded into 0..19.
int PortraitIndex(const GovernorYearRecord& g) {
    const auto length = static_cast<int>(strnlen(g.name, sizeof g.name));
    // The % binds to the first byte alone, so a name "Ana" gives 3 + 65 % 10 = 8, and a name whose
    // first byte is negative can push n below 0, where the clamp makes it 0.
    int n = length + static_cast<int8_t>(g.name[0]) % 10;
    // Only values above 20 are reduced: a 20-character name starting with 'W' gives 20 + 7 = 27,
    // which becomes 7, while a total of exactly 20 is left for the clamp to turn into 19.
    if (n > kPortraitRows) n %= kPortraitRows;
    return std::clamp(n, 0, kPortraitRows - 1);
}

const GovernorYearRecord& CurrentGovernor() {
    // Away from a town the governor is this zero-filled record, so every pick below still has a
    // record to read.
    static const GovernorYearRecord kNobody{};
    const int32_t town = gCampaign.currentTown;
    if (town < 0 || town >= kTownCount) return kNobody;
    return gGovernorYears[static_cast<size_t>(town)][static_cast<size_t>(Econ_YearSlot(gDate.year))];
}

std::string NationPath(const char* folder, int nation, const std::string& rest) {
    // For example, nation 1 with rest "govgr8.wav" gives Audio\Speech\FRENCHGOVERNOR\fgovgr8.wav.
    return std::string(kSpeechRoot) + folder + '\\' + kNationLetters[static_cast<size_t>(nation)] + rest;
}

// The greeting's pair of numbers by disposition.
int GreetingNumber(int disposition, bool second) {
    // A disposition of -6 gives 6, -3 gives 7, 0 gives 8, 4 gives 9 and 6 or more gives 10; the
    // second number is always 5 less, so 4 gives the pair 9 and 4.
    int first = 10;
    if (disposition < -5)
        first = 6;
    else if (disposition < -2)
        first = 7;
    else if (disposition <= 2)
        first = 8;
    else if (disposition <= 5)
        first = 9;
    return second ? first - 5 : first;
}

// 1 when cold (d <= -3), 2 between, 3 when warm (d >= 3).
int GreetingBracket(int disposition) {
    // This uses different bounds from GreetingNumber: -3 here falls in bracket 1, while there it
    // gives 7.
    if (disposition <= -3) return 1;
    return disposition <= 2 ? 2 : 3;
}

bool PlainGovernorGreets(const GovernorYearRecord& g) {
    // Covers plain kinds that are not leaders and have a nation with folders.
    return g.kind <= kLastPlainKind && g.leader <= 0 && SpeechNation(g);
}

std::string SoldierGreeting(const GovernorYearRecord& g) {
    // Only the English greeting switches folders; the file letter is still 'e', and the English
    // soldier's reactions and farewells keep ENGLISHSOLDIER.
    const char* folder = g.nation == 0 ? kEnglishSoldierGreetingFolder : kSoldierFolders[static_cast<size_t>(g.nation)];
    return NationPath(folder, g.nation, "solgr" + std::to_string(GreetingBracket(g.disposition)) + ".wav");
}

std::string PirateGreeting(const GovernorYearRecord& g) {
    // The flag bit adds a "1" after the bracket, so bracket 2 with the bit set gives pirg21.wav.
    const std::string number = std::to_string(GreetingBracket(g.disposition)) + (HasFlagBit(g) ? "1" : "");
    return std::string(kSpeechRoot) + "Pirate\\pirg" + number + ".wav";
}

std::string PirateReaction(const GovernorYearRecord& g, int reactionClass, int reactionValue) {
    // A value of 4 or less plays pir2 whatever the class, even a class outside 2..6.
    if (reactionValue <= 4) return std::string(kSpeechRoot) + "Pirate\\pir2.wav";
    if (reactionClass < 2 || reactionClass > 6) return {};
    // With flag bit 0 set, class 4 plays pir4; without it, class 4 plays pir6.
    const auto& files = HasFlagBit(g) ? kPirateFlaggedReactions : kPirateReactions;
    return std::string(kSpeechRoot) + "Pirate\\" + files[static_cast<size_t>(reactionClass - 2)] + ".wav";
}
}  // namespace

int8_t GovTalk_PortraitCode(const GovernorYearRecord& governor) {
    const int n = PortraitIndex(governor);
    // The checks run in this order, so a soldier with a leader value still gets a soldier portrait
    // and a pirate leader gets a leader portrait.
    if (governor.kind == kKindSoldier) return kSoldierPortraits[static_cast<size_t>(n % 2)];
    if (IsLeader(governor)) return kLeaderPortraits[static_cast<size_t>(n)];
    if (governor.kind == kKindPirate) return kPiratePortraits[static_cast<size_t>(n % 2)];
    const auto row = static_cast<size_t>(std::clamp<int>(governor.nation, 0, kSpeechNations - 1));
    // For example, a name index of 8 and nation 1 give kNationPortraits[1][8], which is 17.
    return kNationPortraits[row][static_cast<size_t>(n)];
}

int8_t GovTalk_PickPortrait() { return GovTalk_PortraitCode(CurrentGovernor()); }

void GovTalk_PlayPortraitClip(const char* ending) {
    const int8_t code = GovTalk_PickPortrait();
    std::array<char, kGovClipPathSize> path{};
    // A code of 12 with a given ending builds video/G12/g12 followed by that ending.
    const int length = std::snprintf(path.data(), path.size(), "video/G%d/g%d%s", code, code, ending);
    // A path that fails to format or is cut short changes nothing: no code or path is stored and
    // no clip starts.
    if (length < 0 || static_cast<size_t>(length) >= path.size()) return;
    gGovTalk.portraitCode = code;
    gGovTalk.clipPath = path;
    GovTalk_StartPortraitClip(path.data());
}

// The rows are tried in order and a later match replaces an earlier one.
std::string GovTalk_GreetingSpeechOf(const GovernorYearRecord& governor, bool secondNumber) {
    std::string path;
    const int number = GreetingNumber(governor.disposition, secondNumber);
    // A leader or plain governor sets a base path first; the soldier and pirate checks below can
    // then replace it.
    if (PlainGovernorGreets(governor))
        path = NationPath(kGovernorFolders[static_cast<size_t>(governor.nation)], governor.nation,
                          "govgr" + std::to_string(number) + ".wav");
    else if (IsLeader(governor))
        path = std::string(kSpeechRoot) + "Leaders\\lg" + std::to_string(number) + ".wav";
    if (governor.kind == kKindSoldier && SpeechNation(governor)) path = SoldierGreeting(governor);
    if (governor.kind == kKindPirate) path = PirateGreeting(governor);
    return path;
}

std::string GovTalk_ReactionSpeechOf(const GovernorYearRecord& governor, int reactionClass, int reactionValue) {
    // Pirates are settled first, so the class range check below never applies to them.
    if (governor.kind == kKindPirate) return PirateReaction(governor, reactionClass, reactionValue);
    if (reactionClass < 1 || reactionClass > 6) return {};
    const std::string c = std::to_string(reactionClass);
    if (governor.kind == kKindSoldier)
        return SpeechNation(governor) ? NationPath(kSoldierFolders[static_cast<size_t>(governor.nation)],
                                                   governor.nation, "sol" + c + ".wav")
                                      : std::string{};
    // Any other kind above the plain ones gets no reaction, and the check keeps kReactionWords
    // within its six entries.
    if (governor.kind > kLastPlainKind) return {};
    const std::string word = kReactionWords[governor.kind];
    // Leader files ignore the nation: a leader of kind 2 at class 3 plays Leaders\lrwa3.wav.
    if (IsLeader(governor)) return std::string(kSpeechRoot) + "Leaders\\lr" + word + c + ".wav";
    if (!SpeechNation(governor)) return {};
    // For example, nation 2, kind 4 and class 5 give SPANISHGOVERNOR\sgovgre5.wav.
    return NationPath(kGovernorFolders[static_cast<size_t>(governor.nation)], governor.nation,
                      "gov" + word + c + ".wav");
}

std::string GovTalk_FarewellSpeechOf(const GovernorYearRecord& governor, int bracket) {
    const std::string root = kSpeechRoot;
    // The bracket alone picks the file and the governor's kind is not checked: 8..10 play lgb1..3,
    // 11..13 play pirgb1..3, and bracket 12 with flag bit 0 set plays pirgb21 instead.
    if (bracket >= 8 && bracket <= 10) return root + "Leaders\\lgb" + std::to_string(bracket - 7) + ".wav";
    if (bracket == 12 && HasFlagBit(governor)) return root + "Pirate\\pirgb21.wav";
    if (bracket >= 11 && bracket <= 13) return root + "Pirate\\pirgb" + std::to_string(bracket - 10) + ".wav";
    if (bracket < 0 || bracket > 7 || !SpeechNation(governor)) return {};
    const auto nation = static_cast<size_t>(governor.nation);
    // Brackets 0..4 play govgb1..5 from the governor folder, and 5..7 play solgb1..3 from the
    // soldier folder.
    if (bracket <= 4)
        return NationPath(kGovernorFolders[nation], governor.nation, "govgb" + std::to_string(bracket + 1) + ".wav");
    return NationPath(kSoldierFolders[nation], governor.nation, "solgb" + std::to_string(bracket - 4) + ".wav");
}

std::string GovTalk_GreetingSpeech() {
    const GovernorYearRecord& governor = CurrentGovernor();
    // A random number is drawn only for the governors whose greeting uses the pair, so soldier and
    // pirate greetings leave the generator alone.
    const bool draws = PlainGovernorGreets(governor) || IsLeader(governor);
    return GovTalk_GreetingSpeechOf(governor, draws && (Rand_Next() & 1) != 0);
}

std::string GovTalk_ReactionSpeech(int reactionClass, int reactionValue) {
    return GovTalk_ReactionSpeechOf(CurrentGovernor(), reactionClass, reactionValue);
}

std::string GovTalk_FarewellSpeech(int bracket) { return GovTalk_FarewellSpeechOf(CurrentGovernor(), bracket); }
