#pragma once
// The port screen's fleet panel and message window: their handlers and the slots that hold them.
// The victory screen builds the same two windows from its own layout into these slots, so that
// the port's handlers work on them.
struct UiEvent;
struct UiWindow;

extern UiWindow* gPortFleetPanel;
extern UiWindow* gPortMessageWindow;

// The fleet panel's events; the panel's own controls are the port screen's to build.
int FleetMgr_FleetPanelHandler(UiEvent* event);
// A window that only shows what is written into it.
int Port_EmptyHandler(UiEvent* event);
