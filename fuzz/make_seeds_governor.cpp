/*
 * Writes seeds for the governor text reader. The reply and title lists are written as the encoder
 * gives them, list 0 gets CRLF line ends, and two hand-written texts add an empty line and a
 * 1500-character line.
 */
#include "fuzz/make_seeds_governor.h"

#include <string>
#include <vector>

#include "fuzz/seed_file.h"
#include "portservices/gov_talk.h"
#include "tools/demo_governor_texts.h"

namespace {
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
}  // namespace

void GovernorSeeds(const std::filesystem::path& corpus) {
    const std::filesystem::path folder = corpus / "gov_texts";
    Seed_Save(folder / "replies.txt", Bytes(GovTalk_EncodeTexts(DemoGovernor_Texts(kGovTextReplies))));
    Seed_Save(folder / "titles.txt", Bytes(GovTalk_EncodeTexts(DemoGovernor_Texts(kGovTextTitles))));
    std::string crlf = GovTalk_EncodeTexts(DemoGovernor_Texts(0));
    // Inserting "\r" at the newline's index moves that newline one place on, so the next search
    // starts at at + 2. For "2\nA" the "\r" goes in at 1, the newline moves to 2, and the search
    // resumes at 3.
    for (size_t at = crlf.find('\n'); at != std::string::npos; at = crlf.find('\n', at + 2)) crlf.insert(at, "\r");
    Seed_Save(folder / "crlf.txt", Bytes(crlf));
    Seed_Save(folder / "empty_line.txt", Bytes("3\nA\n\nB\n"));
    Seed_Save(folder / "long_line.txt", Bytes("2\n" + std::string(1500, 'x') + "\ny"));
}
