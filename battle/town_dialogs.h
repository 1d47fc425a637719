#pragma once
// The battle screen's town dialogs: the town's envoy and its terms, the surrender summary,
// pressing the captured fighters, releasing the prisoners to leave, and the men left ashore.
struct ClipRect;
struct UiElement;
struct UiEvent;

int Battle_EnvoyHandler(UiEvent* event);
int Battle_TermsGoodsHandler(UiEvent* event);
int Battle_SurrenderSummaryHandler(UiEvent* event);
int Battle_PressMenHandler(UiEvent* event);
int Battle_ReleaseAndLeaveConfirmHandler(UiEvent* event);
int Battle_MenAshoreConfirmHandler(UiEvent* event);
// Windows of the layout that nothing opens: a button or the close box only closes them.
int Battle_OfferTermsHandler(UiEvent* event);
int Battle_ReleaseAndLeaveConfirm2Handler(UiEvent* event);

// Draw routine of the terms' hold gauge: the fleet's load with the tons taken, filled from the
// bottom; empty for a fleet without hold capacity.
void Battle_DrawHoldGauge(UiElement* element, const ClipRect* clip, const ClipRect* rect);

// Tons the terms take in all and tons the fleet still has room for (whole tons).
struct TermsTons {
    float taken = 0.0f;
    float free = 0.0f;
};
TermsTons Battle_TermsTons();

// The land battle opens the dialogs through these: each stops the battle and the land units while
// its dialog is up. The envoy comes only when the town has something to offer (false otherwise);
// the surrender takes the captured counts and draws the ransom per civilian first.
bool Battle_OpenEnvoy();
void Battle_OpenSurrenderSummary();
void Battle_OpenMenAshoreQuestion();
