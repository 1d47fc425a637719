#pragma once
// The handlers of the battle screen's command windows and dialogs whose contents are still to
// come. Until then each one closes its window when one of its buttons is released or its close box
// asks, giving the battle back if it stood still for the window.
struct UiEvent;

int Battle_OfficerCommandsHandler(UiEvent* event);
int Battle_PirateCommandsHandler(UiEvent* event);
int Battle_OfficerCommands2Handler(UiEvent* event);
int Battle_BuildingAttackHandler(UiEvent* event);
int Battle_OfferTermsHandler(UiEvent* event);
int Battle_TermsGoodsHandler(UiEvent* event);
int Battle_EnvoyHandler(UiEvent* event);
int Battle_SurrenderSummaryHandler(UiEvent* event);
int Battle_MenAshoreConfirmHandler(UiEvent* event);
int Battle_ReleaseAndLeaveConfirmHandler(UiEvent* event);
int Battle_PressMenHandler(UiEvent* event);
int Battle_ReleaseAndLeaveConfirm2Handler(UiEvent* event);
int Battle_TreasureChestHandler(UiEvent* event);
int Battle_SurrenderedHandler(UiEvent* event);
int Battle_PrisonerHandler(UiEvent* event);
int Battle_AttachCannonHandler(UiEvent* event);
