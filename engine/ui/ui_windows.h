#pragma once
// The GUI windows of the current screen.

// Draws every open window over the back buffer, front-most last; the number drawn.
int Ui_DrawAllWindows();
