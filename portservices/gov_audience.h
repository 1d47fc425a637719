#pragma once
// The governor audience ("Governor2") and the windows of its offers, replies and documents.
struct UiEvent;

int GovTalk_AudienceHandler(UiEvent* event);
int GovTalk_MessageBoxHandler(UiEvent* event);
int GovTalk_ToneHandler(UiEvent* event);
int GovTalk_ThreatHandler(UiEvent* event);
int GovTalk_BribeHandler(UiEvent* event);
int GovTalk_PresentHandler(UiEvent* event);
int GovTalk_ShareOfferHandler(UiEvent* event);
int GovTalk_GoodsGiftHandler(UiEvent* event);
int GovTalk_CannonGiftHandler(UiEvent* event);
int GovTalk_ShipGiftHandler(UiEvent* event);
int GovTalk_DocumentHandler(UiEvent* event);
