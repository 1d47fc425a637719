#include "portservices/gov_audience.h"

int GovTalk_ToneHandler(UiEvent*) { return 0; }
int GovTalk_ThreatHandler(UiEvent*) { return 0; }
int GovTalk_BribeHandler(UiEvent*) { return 0; }
int GovTalk_PresentHandler(UiEvent*) { return 0; }
int GovTalk_ShareOfferHandler(UiEvent*) { return 0; }
int GovTalk_GoodsGiftHandler(UiEvent*) { return 0; }
int GovTalk_CannonGiftHandler(UiEvent*) { return 0; }
int GovTalk_ShipGiftHandler(UiEvent*) { return 0; }
