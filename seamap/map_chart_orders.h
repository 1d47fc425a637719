#pragma once
// The chart's clicks (orders to the fleet by what lies under the mouse, the town information, the
// drag of the zoomed chart) and the zoom buttons.
struct UiEvent;

void Map_ChartLeftPress(UiEvent* event);
void Map_ChartRightPress(UiEvent* event);
void Map_ZoomIn();
void Map_ZoomOut();
// Zoomed: the scroll position from the camera; unzoomed: the camera at 0, 0.
void Map_SyncScrollWithCamera();
