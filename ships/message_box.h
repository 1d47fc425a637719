#pragma once
// The text and size of the screens' question and message boxes: one text element, the box as high
// as that text wrapped in it and centred vertically on the screen.
#include <cstdint>
#include <string>

struct UiWindow;

// The question and message boxes: the text's height plus this margin, at least this high.
constexpr int32_t kQuestionBoxMargin = 42;
constexpr int32_t kQuestionBoxMinHeight = 93;

// Writes the text (Windows-1252) into the window's element, to the element's heap buffer when it
// is too long for a layout caption; the element shows its first state again.
void MessageBox_SetText(UiWindow* window, int32_t id, const std::string& text);
// Makes the window as high as the wrapped text of its element textId plus margin, at least
// minHeight, and centres it vertically on the screen.
void MessageBox_FitToText(UiWindow* window, int32_t textId, int32_t margin, int32_t minHeight);
