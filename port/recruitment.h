#pragma once
// The recruitment panel ("Recruit").
struct UiEvent;

int Recruit_PanelHandler(UiEvent* event);
