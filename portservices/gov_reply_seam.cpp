/*
 * Defines both reply functions with empty bodies, so calling them does nothing.
 */
#include "portservices/gov_reply.h"

void GovTalk_GovernorReply() {}
void GovTalk_ShowText(const char*) {}
