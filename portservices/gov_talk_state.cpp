/*
 * Holds the one audience state saved with the game, and tells whether a saved byte is a known
 * document kind.
 */
#include "portservices/gov_talk_state.h"

GovernorTalkState gGovTalk;

bool GovTalk_IsDocumentKind(int8_t kind) {
    switch (kind) {
        case GOV_DOC_ARREST:
        case GOV_DOC_NO_REPLY:
        case GOV_DOC_INFORMATION:
        case GOV_DOC_INTRO_TOWNSFOLK:
        case GOV_DOC_INTRO_NATION:
        case GOV_DOC_INTRO_GOVERNOR: return true;
        default: return kind >= GOV_DOC_NONE && kind <= GOV_DOC_PROMISE;
    }
}
