#pragma once
// The governor audience's state, saved with the game as one 16,420-byte image.
#include <array>
#include <cstddef>
#include <cstdint>

constexpr size_t kGovTalkStateSize = 16420;
constexpr size_t kGovClipPathSize = 26;
constexpr size_t kGovTalkTextSize = 12288;
constexpr size_t kGovDocumentBodySize = 4096;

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
