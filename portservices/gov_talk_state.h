#pragma once
// The governor audience's state, saved with the game as one 16,420-byte image.
#include <array>
#include <cstddef>
#include <cstdint>

constexpr size_t kGovTalkStateSize = 16420;
constexpr size_t kGovClipPathSize = 26;
constexpr size_t kGovTalkTextSize = 12288;
constexpr size_t kGovDocumentBodySize = 4096;
// The governor kinds, coward to pirate.
constexpr size_t kGovKinds = 9;

// Where an audience stands.
enum GovAudienceState : uint8_t {
    GOV_OPENED = 0,
    GOV_ADMITTED = 1,  // the menu is live
    GOV_ANSWERED = 2,  // the governor has reacted once
    GOV_REFUSED = 3,
    GOV_FAREWELL = 4,
};
constexpr uint8_t kGovAudienceStateCount = 5;

// What the document window shows or the accept button takes: the reply kinds that hand a
// document over, the letters of introduction, and the replies that hand none.
enum GovDocumentKind : int8_t {
    GOV_DOC_ARREST = -100,
    GOV_DOC_NO_REPLY = -11,
    GOV_DOC_NONE = 0,
    GOV_DOC_INFORMATION_ASKED = 1,
    GOV_DOC_MISSION = 2,
    GOV_DOC_AMNESTY = 3,
    GOV_DOC_LETTER_OF_MARQUE = 4,
    GOV_DOC_ARMS_CONTRACT = 5,
    GOV_DOC_TREASURE_MAP = 6,
    GOV_DOC_RUMOUR = 7,
    GOV_DOC_TRADE_AGREEMENT = 8,
    GOV_DOC_OFFICE = 9,
    GOV_DOC_TROOP_TRANSFER = 10,
    GOV_DOC_PROPERTY = 11,
    GOV_DOC_HONOURS = 12,
    GOV_DOC_PROMISE = 13,
    GOV_DOC_INFORMATION = 31,
    GOV_DOC_INTRO_TOWNSFOLK = 51,
    GOV_DOC_INTRO_NATION = 61,
    GOV_DOC_INTRO_GOVERNOR = 71,
};
// Whether a saved byte names one of the kinds above.
bool GovTalk_IsDocumentKind(int8_t kind);

// Every field is a byte or a byte array, so memory holds the saved image's layout exactly.
struct GovernorTalkState {
    uint8_t state = 0;  // GovAudienceState
    std::array<char, kGovClipPathSize> clipPath{};
    int8_t portraitCode = 0;
    uint8_t townIndex = 0;
    int8_t documentKind = 0;  // GovDocumentKind
    int8_t enemyNation = 0;
    std::array<char, kGovTalkTextSize> text{};
    std::array<char, kGovDocumentBodySize> documentBody{};
    int8_t choiceTerm = 0;
    int8_t fameTerm = 0;
    int8_t infamyTerm = 0;
    int8_t replyKind = 0;  // GovReplyKind
    int8_t level = 0;
};
static_assert(sizeof(GovernorTalkState) == kGovTalkStateSize);

extern GovernorTalkState gGovTalk;
