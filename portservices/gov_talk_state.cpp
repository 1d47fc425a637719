#include "portservices/gov_talk_state.h"

GovernorTalkState gGovTalk;
