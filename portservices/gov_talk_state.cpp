#include "portservices/gov_talk_state.h"

std::array<uint8_t, kGovTalkStateSize> gGovTalkState{};
