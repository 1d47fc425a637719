#pragma once
// The governor's reply to an offer, and the audience's text panel.
#include <cstdint>

// What the governor answers an offer with; the document of a reply shares its number.
enum GovReplyKind : int8_t {
    GOV_REPLY_ARREST = -100,
    GOV_REPLY_NONE = -11,
    GOV_REPLY_WORDS = 0,
    GOV_REPLY_INFORMATION = 1,
    GOV_REPLY_MISSION = 2,
    GOV_REPLY_AMNESTY = 3,
    GOV_REPLY_LETTER_OF_MARQUE = 4,
    GOV_REPLY_ARMS_CONTRACT = 5,
    GOV_REPLY_TREASURE_MAP = 6,
    GOV_REPLY_RUMOUR = 7,
    GOV_REPLY_TRADE_AGREEMENT = 8,
    GOV_REPLY_OFFICE = 9,
    GOV_REPLY_SOLDIERS = 10,
    GOV_REPLY_PROPERTY = 11,
    GOV_REPLY_HONOURS = 12,
    GOV_REPLY_PROMISE = 13,
};

// What each office pays when it is granted: pesos onto the quay, and fame.
struct GovTitlePay {
    int32_t pesos;
    int32_t fame;
};
constexpr int kGovOfficeCount = 20;
extern const GovTitlePay GovTitlePayTable[kGovOfficeCount];

// The element of the audience's text panel, and the id of its one wrapped row.
constexpr int32_t kGovTextPanelElement = 9;
constexpr int32_t kGovTextRowId = 8888;
// How many draws look for a town of the informed kind before the first that qualifies is taken.
constexpr int kGovTownDraws = 256;

// Applies the audience state's reply kind to the campaign.
void GovTalk_GovernorReply();
// With a text: the text panel shows it followed by a line feed (two for a mission reply); the
// audience state's own text is shown unchanged. With null the panel is emptied.
void GovTalk_ShowText(const char* text);
