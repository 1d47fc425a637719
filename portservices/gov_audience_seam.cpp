/*
 * Three audience handlers have empty bodies that return 0.
 */
#include "portservices/gov_audience.h"

int GovTalk_AudienceHandler(UiEvent*) { return 0; }
int GovTalk_MessageBoxHandler(UiEvent*) { return 0; }
int GovTalk_DocumentHandler(UiEvent*) { return 0; }
